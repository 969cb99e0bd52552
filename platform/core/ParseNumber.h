#pragma once
// Whole numbers as the platform's integer parsing reads them: optional surrounding white space, an optional
// sign, decimal digits, nothing else, and within the range of T.
#include <charconv>
#include <optional>
#include <string_view>

namespace cv {

inline bool IsParseWhiteSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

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
    if (text.empty())
        return std::nullopt;
    T value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

} // namespace cv
