#pragma once
// Numbers read from text. Every reader of a number goes through one of these three, so what a settings
// file, a script, a saved record or a command line accepts is decided here:
// - ParseExact: the whole text is one number in std::from_chars' form: no white space, no '+', a '-' only
//   for signed and floating types; for floating types also a fraction, an exponent, "inf" and "nan". The
//   value must fit in T. Empty text is no number.
// - ParseLeading: the number that starts the text, in the same form; whatever follows it is left alone.
// - ParseDecimal: whole numbers as the platform's integer parsing reads them: ParseExact's form with
//   optional surrounding white space and an optional '+'.
#include <charconv>
#include <optional>
#include <string_view>

namespace cv {

inline bool IsParseWhiteSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

template <class T> std::optional<T> ParseLeading(std::string_view text) {
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc())
        return std::nullopt;
    return value;
}

template <class T> std::optional<T> ParseExact(std::string_view text) {
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

template <class T> std::optional<T> ParseDecimal(std::string_view text) {
    while (!text.empty() && IsParseWhiteSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsParseWhiteSpace(text.back()))
        text.remove_suffix(1);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-')
            return std::nullopt;
    }
    return ParseExact<T>(text);
}

} // namespace cv
