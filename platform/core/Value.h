#pragma once
// A loosely typed value: what a scenario reads from a field or hands to an operation by name.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace cv {

class Object;

using Value = std::variant<std::monostate, bool, int64_t, float, double, std::string, Object*>;

// Numbers in decimal, floats as their shortest round-trip text, booleans true/false.
std::string FormatValue(const Value& v);
std::string FormatFloatShortest(float f);
std::string FormatDoubleShortest(double d);

std::optional<double> ValueAsNumber(const Value& v);
bool ValueAsBool(const Value& v);
std::string ValueAsString(const Value& v);

// Reads a scenario argument: true/false, an integer, a real number, or text.
Value ParseValueLiteral(std::string_view text);

} // namespace cv
