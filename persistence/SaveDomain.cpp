/*
 * Tests stored floats and texts against a key's domain and words that domain for log messages.
 */
#include "persistence/SaveDomain.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Value.h"

namespace corvane {

bool SaveDomain::Holds(float value) const { return std::isfinite(value) && value >= 0 && value <= floatMax; }

bool SaveDomain::Holds(std::string_view text) const {
    // A flag count takes precedence: texts is not consulted when it is set.
    if (flagCount > 0)
        return text.size() == flagCount &&
               std::all_of(text.begin(), text.end(), [](char c) { return c == '0' || c == '1'; });
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

std::string SaveDomain::Describe() const {
    switch (type) {
    case Type::INT:
    case Type::LONG:
        return std::to_string(min) + ".." + std::to_string(max);
    case Type::FLOAT:
        return "0 to " + cv::FormatFloatShortest(floatMax) + ", finite";
    case Type::STRING:
        // Strings leave the switch to be described below, by flag count or by word list.
        break;
    }
    if (flagCount > 0)
        return std::to_string(flagCount) + " flags of 0 and 1";
    std::string words = "one of";
    for (const std::string& text : texts)
        words += text.empty() ? " \"\"" : " " + text;
    return words;
}

} // namespace corvane
