/*
 * Converts the loosely typed Value to text, number and truth value, and reads one back from text.
 * FormatValue picks the text by the type held, and ValueAsString is the same conversion under
 * another name. ValueAsBool falls back on ValueAsNumber for the numeric types, while
 * ParseValueLiteral tries the narrowest reading first and ends with plain text.
 */
#include "platform/core/Value.h"

#include <charconv>
#include <cmath>

#include "platform/core/Object.h"
#include "platform/core/ParseNumber.h"

namespace cv {

std::string FormatFloatShortest(float f) {
    if (std::isnan(f))
        return "NaN";
    if (std::isinf(f))
        return f > 0 ? "Infinity" : "-Infinity";
    char buf[64];
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, f);
    // to_chars writes no terminating zero, so the string is built from the range up to p.
    return std::string(buf, p);
}

std::string FormatDoubleShortest(double d) {
    if (std::isnan(d))
        return "NaN";
    if (std::isinf(d))
        return d > 0 ? "Infinity" : "-Infinity";
    char buf[64];
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, d);
    return std::string(buf, p);
}

std::string FormatValue(const Value& v) {
    struct Visitor {
        std::string operator()(std::monostate) const { return "none"; }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(int64_t i) const { return std::to_string(i); }
        std::string operator()(float f) const { return FormatFloatShortest(f); }
        std::string operator()(double d) const { return FormatDoubleShortest(d); }
        std::string operator()(const std::string& s) const { return s; }
        // A null object prints the same "none" as an empty value.
        std::string operator()(Object* o) const { return o ? o->name : "none"; }
    };
    return std::visit(Visitor{}, v);
}

// Gives nullopt for an empty value, an object, or text that does not parse. Integers beyond 2^53
// may lose their lowest digits in the double.
std::optional<double> ValueAsNumber(const Value& v) {
    if (auto* b = std::get_if<bool>(&v))
        return *b ? 1.0 : 0.0;
    if (auto* i = std::get_if<int64_t>(&v))
        return static_cast<double>(*i);
    if (auto* f = std::get_if<float>(&v))
        return static_cast<double>(*f);
    if (auto* d = std::get_if<double>(&v))
        return *d;
    if (auto* s = std::get_if<std::string>(&v))
        return ParseExact<double>(*s);
    return std::nullopt;
}

bool ValueAsBool(const Value& v) {
    if (auto* b = std::get_if<bool>(&v))
        return *b;
    // Text is decided here, before the numeric test, so the string "2" is false although the
    // integer 2 is true.
    if (auto* s = std::get_if<std::string>(&v))
        return *s == "true" || *s == "1";
    if (auto* o = std::get_if<Object*>(&v))
        return *o != nullptr;
    auto n = ValueAsNumber(v);
    return n && *n != 0;
}

std::string ValueAsString(const Value& v) { return FormatValue(v); }

Value ParseValueLiteral(std::string_view text) {
    if (text == "true")
        return true;
    if (text == "false")
        return false;
    // Integers are tried before reals so that "5" stays an int64_t and "5.5" becomes a double; "1"
    // is therefore an integer, not a boolean.
    if (std::optional<int64_t> i = ParseExact<int64_t>(text))
        return *i;
    if (std::optional<double> d = ParseExact<double>(text))
        return *d;
    return std::string(text);
}

} // namespace cv
