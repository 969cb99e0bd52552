/*
 * Turns an artifact's number and level into one or two whole figures and writes them over the
 * placeholders in its description. Numbers that share a formula share a case.
 */
#include "progression/ArtifactTooltipText.h"

#include <string_view>

namespace corvane::ArtifactTooltipText {
namespace {

void ReplaceAll(std::string& text, std::string_view from, const std::string& to) {
    // The search resumes behind the inserted text, so inserted characters are not scanned again.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

} // namespace

std::string AddDescription(std::string text, int number, int L) {
    // A second of -1 means there is no second figure, and "[%2]" then stays in the text.
    int first = 0, second = -1;
    switch (number) {
    case 1:
    case 13:
    case 20:
        first = 2 * L + 3;
        break;
    case 2:
    case 12:
    case 17:
        first = 3 * L + 7;
        break;
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
    case 9:
    case 10:
    case 14:
        first = 2 * L + 8;
        break;
    case 11:
    case 16:
        first = 2 * L + 3;
        second = 2 * L + 8;
        break;
    case 15:
        // At level 4 the figures are 16 and (4 + 2) / 2 = 3, which is 2.5 rounded up.
        first = 2 * L + 8;
        second = (L + 2) / 2; // the smallest whole number not below 0.5 × (L − 1) + 1
        break;
    case 18:
    case 19:
        first = 4 * L + 16;
        break;
    default:
        return text;
    }
    ReplaceAll(text, "[%1]", std::to_string(first));
    if (second >= 0)
        ReplaceAll(text, "[%2]", std::to_string(second));
    return text;
}

} // namespace corvane::ArtifactTooltipText
