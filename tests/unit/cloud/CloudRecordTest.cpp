// The cloud record without a store: the exact text of an empty store, where fields sit, the shapes a stored
// text must have to be carried, and every record Parse refuses.
#include <gtest/gtest.h>

#include <locale>
#include <map>
#include <string>
#include <vector>

#include "services/CloudRecord.h"

namespace corvane {
namespace {

// A store of whole numbers, floats and texts by key; anything else reads as the default asked for.
class MapStore : public CloudRecord::Reader {
public:
    // The four readers look a key up with count first, because operator[] alone would insert a
    // missing key and return zero instead of the default asked for.
    int32_t Int(const std::string& k, int32_t d) override { return ints.count(k) ? ints[k] : d; }
    int64_t Long(const std::string& k, int64_t d) override { return longs.count(k) ? longs[k] : d; }
    float Float(const std::string& k, float d) override { return floats.count(k) ? floats[k] : d; }
    std::string Text(const std::string& k, const std::string& d) override {
        return texts.count(k) ? texts[k] : d;
    }
    // One map per type: a key set in the wrong map reads as its default, so a test has to fill the
    // map that matches the reader the record uses for that key.
    std::map<std::string, int32_t> ints;
    std::map<std::string, int64_t> longs;
    std::map<std::string, float> floats;
    std::map<std::string, std::string> texts;
};

// Cuts at each colon and always adds what follows the last one, so n colons give n + 1 parts.
// Empty fields are kept: "a::b" gives "a", "" and "b", and an empty text gives one empty part.
std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t colon; (colon = text.find(':', start)) != std::string::npos; start = colon + 1)
        parts.push_back(text.substr(start, colon - start));
    parts.push_back(text.substr(start));
    return parts;
}

// Swaps one field and joins the record again with its other fields untouched. The index must be
// below the number of fields, since it is not checked, and a value holding a colon would add a
// field.
std::string Replace(std::string record, std::size_t field, const std::string& value) {
    std::vector<std::string> parts = Split(record);
    parts[field] = value;
    std::string joined;
    for (std::size_t i = 0; i < parts.size(); ++i)
        joined += (i ? ":" : "") + parts[i];
    return joined;
}

TEST(CloudRecord, AnEmptyStoreIsTheDefaultsOfThreeSlotsAndSeventeenZeros) {
    MapStore empty;
    const std::string record = CloudRecord::Build(empty);
    // The length follows from the fields: 338 colons, 4 characters of marker, 35 in each slot for
    // its three texts (12 + 3 + 20), and 329 fields of one digit. 338 + 4 + 105 + 329 = 776.
    EXPECT_EQ(record.size(), 776u);
    EXPECT_TRUE(record.starts_with("GPv2:0:0:100000000000:new:00000000000000000000:0:")) << record;
    const std::vector<std::string> fields = Split(record);
    ASSERT_EQ(fields.size(), 339u);
    // The fields outside the slots: the marker is field 0 and the slots take 107 fields each from
    // 1, 108 and 215, which leaves 322 to 338.
    for (std::size_t i = 322; i < 339; ++i)
        EXPECT_EQ(fields[i], "0") << i;
    EXPECT_EQ(fields[48], "1") << "slot 0's monster level starts at 1";
}

TEST(CloudRecord, FieldsSitWhereTheRecordPutsThem) {
    MapStore store;
    // The stage number in a key moves its field: stage 0's retryCount and bCallBoss sit at 84 and
    // 85, and stage 11's bCallBoss 22 further on, at 107, the last field of slot 0.
    store.ints = {{"tutorialTipShop", 1},   {"Slot0_0retryCount", 3},    {"Slot0_0bCallBoss", 1},
                  {"Slot0_11bCallBoss", 1}, {"Slot1_12highscore", 555},  {"Slot0_armor", 2501},
                  {"Slot0_weapon", 2003},   {"Slot0_weaponOption1", 44}, {"Slot2_SelectCharacter", 2}};
    // A value past 32 bits, so a gold amount cut to an int on the way would show.
    store.longs = {{"Slot0_gold", 9'000'000'000'123LL}};
    store.floats = {{"Slot0_playTime", 12345.678f}};
    const std::vector<std::string> f = Split(CloudRecord::Build(store));
    const std::pair<std::size_t, const char*> expected[] = {
        {333, "1"},       {84, "3"},    {85, "1"},
        {107, "1"},       {154, "555"}, {59, "2501"},
        {64, "2003"},     {65, "44"},   {49, "9000000000123"},
        {82, "12345.68"}, {216, "2"},
    };
    for (const auto& [field, value] : expected)
        EXPECT_EQ(f[field], value) << "field " << field;
}

TEST(CloudRecord, AStoredTextOfTheWrongShapeIsWrittenAsItsDefaultSoTheRecordNeverShifts) {
    MapStore store;
    // Two of these hold a colon, and written as they are each would push the later fields along by
    // one. "0101" has no colon but is 4 flags long instead of 20. The plain "continue" shows that
    // a well-formed text is carried.
    store.texts = {{"Slot0_StateStage", "1:0"},
                   {"Slot1_artifact", "0101"},
                   {"Slot2_GameState", "con:tinue"},
                   {"Slot0_GameState", "continue"}};
    const std::vector<std::string> f = Split(CloudRecord::Build(store));
    // Checked before the indexing below, which relies on all the fields being there.
    ASSERT_EQ(f.size(), 339u);
    EXPECT_EQ(f[3], "100000000000");
    EXPECT_EQ(f[4], "continue");
    EXPECT_EQ(f[108 + 4], "00000000000000000000");
    EXPECT_EQ(f[215 + 3], "new");
}

// A device whose numbers are written with a decimal comma.
struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

TEST(CloudRecord, TheFloatIsWrittenWithAPointWhateverTheDevicesNumberFormat) {
    // The locale owns the new facet and deletes it with its last copy. The call returns the locale
    // it replaces, which is put back before the check so that the comma does not reach later
    // tests.
    const std::locale before = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    MapStore store;
    store.floats = {{"Slot0_playTime", 1.5f}};
    const std::string record = CloudRecord::Build(store);
    std::locale::global(before);
    EXPECT_EQ(Split(record)[82], "1.5");
}

TEST(CloudRecord, TheFloatIsWrittenWithAPointAndSevenDigits) {
    EXPECT_EQ(CloudRecord::FormatFloat(12345.678f), "12345.68");
    EXPECT_EQ(CloudRecord::FormatFloat(0.0f), "0");
    EXPECT_EQ(CloudRecord::FormatFloat(1.5f), "1.5");
    // Seven significant digits cannot hold eight whole ones, so the number is rounded and takes an
    // exponent, which Parse must then accept too.
    EXPECT_EQ(CloudRecord::FormatFloat(12345678.0f), "1.234568e+07");
    MapStore empty;
    const auto values = CloudRecord::Parse(Replace(CloudRecord::Build(empty), 82, "1.234568e+07"));
    ASSERT_TRUE(values) << "the exponent form the record writes is read back";
    // Field 82 is value 80, since the marker and slot 0's reserved field before it are not values.
    // The expected number is the rounded one, 12345680, not 12345678.
    EXPECT_FLOAT_EQ(values->at(80).real, 12345680.0f);
}

TEST(CloudRecord, ARecordThatFailsAnyCheckIsRefusedWhole) {
    MapStore empty;
    const std::string good = CloudRecord::Build(empty);
    // The unchanged record has to pass first, or the refusals below could come from something
    // other than the one field each case changes.
    ASSERT_TRUE(CloudRecord::Parse(good));
    struct Case {
        const char* what;
        std::string record;
    };
    // Numeric cases sit just past their limit where there is one: 2147483648 is 2^31,
    // 9223372036854775808 is 2^63, and 1e39 is above the largest float, about 3.4e38.
    const Case cases[] = {
        {"an older marker", Replace(good, 0, "GPv1")},
        {"338 fields", good.substr(0, good.rfind(':'))},
        {"340 fields", good + ":0"},
        {"letters in a number", Replace(good, 50, "12a")},
        {"a plus sign", Replace(good, 50, "+5")},
        {"an empty number", Replace(good, 50, "")},
        {"an int past 32 bits", Replace(good, 50, "2147483648")},
        {"a long past 64 bits", Replace(good, 49, "9223372036854775808")},
        {"a stage string of one flag", Replace(good, 3, "1")},
        {"a stage string with a 2", Replace(good, 3, "200000000000")},
        {"an artifact string of 19", Replace(good, 5, "0000000000000000000")},
        {"a statistic below 0", Replace(good, 55, "-3")},
        {"a statistic above 20", Replace(good, 58, "21")},
        {"an artifact level of 11", Replace(good, 9, "11")},
        {"a worn artifact of 21", Replace(good, 6, "21")},
        {"a hero class of 3", Replace(good, 2, "3")},
        {"101 rebirths", Replace(good, 52, "101")},
        {"a float with a comma", Replace(good, 82, "12,5")},
        {"an infinite float", Replace(good, 82, "inf")},
        {"a float that overflows", Replace(good, 82, "1e39")},
        {"nan", Replace(good, 82, "nan")},
        {"a reserved field that is no number", Replace(good, 1, "x")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Declared anew for each case, so a reason left by the one before cannot pass for this
        // one's.
        std::string why;
        EXPECT_FALSE(CloudRecord::Parse(c.record, &why));
        EXPECT_FALSE(why.empty());
    }
    // The accepted side of the limits: 20 is the highest statistic, and field 50 may be negative
    // although it refuses a plus sign.
    EXPECT_TRUE(CloudRecord::Parse(Replace(good, 55, "20")));
    EXPECT_TRUE(CloudRecord::Parse(Replace(good, 50, "-7")));
}

TEST(CloudRecord, ParsedValuesBuildTheSameRecordAgain) {
    MapStore store;
    // The values differ from their defaults and include a negative int and a long past 32 bits.
    // 83.25 is exact in binary and fits in seven digits, so its text reads back as the same float.
    store.ints = {{"Slot1_SelectCharacter", 2}, {"Slot1_str", 20}, {"Slot2_killTotal", -4}};
    store.longs = {{"Slot1_goldAmount", 5'000'000'000LL}};
    store.floats = {{"Slot1_playTime", 83.25f}};
    store.texts = {{"Slot1_GameState", "continue"}, {"Slot1_artifact", "10000000000000000001"}};
    const std::string record = CloudRecord::Build(store);
    const auto values = CloudRecord::Parse(record);
    ASSERT_TRUE(values);
    // 339 fields less the marker and the reserved field that opens each slot.
    EXPECT_EQ(values->size(), 335u) << "the three reserved fields are not values";
    MapStore copy;
    for (const CloudValue& v : *values) {
        // The field's kind tells which member of the value to read and which map Build will look
        // in. Flag strings are kept as texts, and the kinds not named here go back as 32-bit ints.
        switch (v.field->kind) {
        case CloudField::Kind::LONG:
            copy.longs[v.field->key] = v.number;
            break;
        case CloudField::Kind::FLOAT:
            copy.floats[v.field->key] = v.real;
            break;
        case CloudField::Kind::TEXT:
        case CloudField::Kind::FLAGS:
            copy.texts[v.field->key] = v.text;
            break;
        default:
            copy.ints[v.field->key] = static_cast<int32_t>(v.number);
        }
    }
    // Comparing whole records also covers the fields left at their defaults and the reserved ones,
    // which Build has to write again by itself.
    EXPECT_EQ(CloudRecord::Build(copy), record);
}

} // namespace
} // namespace corvane
