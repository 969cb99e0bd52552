// A cloud record from outside: any bytes through the parser. A record it accepts must carry every value
// inside its field's range and shape, and building a record from those values must give back one the
// parser reads as the same values.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>

#include "services/CloudRecord.h"

namespace {

using corvane::CloudField;
using corvane::CloudRecord;
using corvane::CloudValue;

class Values : public CloudRecord::Reader {
public:
    explicit Values(const std::vector<CloudValue>& values) {
        for (const CloudValue& v : values)
            byKey[v.field->key] = &v;
    }
    int32_t Int(const std::string& k, int32_t d) override { return Has(k) ? int32_t(byKey[k]->number) : d; }
    int64_t Long(const std::string& k, int64_t d) override { return Has(k) ? byKey[k]->number : d; }
    float Float(const std::string& k, float d) override { return Has(k) ? byKey[k]->real : d; }
    std::string Text(const std::string& k, const std::string& d) override {
        return Has(k) ? byKey[k]->text : d;
    }

private:
    bool Has(const std::string& k) const { return byKey.count(k) > 0; }
    std::map<std::string, const CloudValue*> byKey;
};

void Check(bool condition) {
    if (!condition)
        std::abort();
}

void CheckInside(const CloudValue& v) {
    const CloudField& f = *v.field;
    switch (f.kind) {
    case CloudField::Kind::INT:
        Check(v.number >= f.min && v.number <= f.max);
        break;
    case CloudField::Kind::FLOAT:
        Check(std::isfinite(v.real));
        break;
    case CloudField::Kind::FLAGS:
        Check(v.text.size() == f.flagCount && v.text.find_first_not_of("01") == std::string::npos);
        break;
    case CloudField::Kind::TEXT:
        Check(v.text.find(':') == std::string::npos);
        break;
    default:
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string why;
    const auto values = CloudRecord::Parse(text, &why);
    if (!values) {
        Check(!why.empty());
        return 0;
    }
    for (const CloudValue& v : *values)
        CheckInside(v);
    Values store(*values);
    const std::string rebuilt = CloudRecord::Build(store);
    const auto again = CloudRecord::Parse(rebuilt);
    Check(again.has_value() && again->size() == values->size());
    for (std::size_t i = 0; i < values->size(); ++i) {
        const CloudValue& a = (*values)[i];
        const CloudValue& b = (*again)[i];
        Check(a.field == b.field && a.number == b.number && a.text == b.text);
        // Seven digits of a float may round it; written once more, it stays.
        if (a.field->kind == CloudField::Kind::FLOAT)
            Check(CloudRecord::FormatFloat(a.real) == CloudRecord::FormatFloat(b.real));
    }
    return 0;
}
