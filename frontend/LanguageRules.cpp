/*
 * Answers language questions from fixed tables and the arguments alone, holding no changing state.
 * ForMenu and ForRun both settle the system language "Chinese" by the stored script and pass any
 * other name through Named, which falls back to English. The name found can then be turned into a
 * font field and, for the run, into label sizes.
 */
#include "frontend/LanguageRules.h"

#include <algorithm>

#include "persistence/SaveKeys.h"

namespace corvane {
namespace {

struct LanguageFont {
    const char* language;
    const char* font;
};
// Listed are the languages that need a font other than enFont; FontFieldFor gives enFont to the
// rest, such as German.
constexpr LanguageFont kFonts[] = {{"Korean", "krFont"},
                                   {"Japanese", "jaFont"},
                                   {"ChineseTraditional", "chFont"},
                                   {"ChineseSimplified", "chFont"},
                                   {"Russian", "ruFont"},
                                   {"Vietnamese", "commonFont"},
                                   {"Turkish", "commonFont"}};

constexpr std::string_view kChinese = "Chinese";

} // namespace

const std::array<const char*, LanguageRules::kLanguages>& LanguageRules::CycleOrder() {
    static const std::array<const char*, kLanguages> order = {
        "Korean",  "Japanese", "ChineseTraditional", "ChineseSimplified", "Portuguese",
        "German",  "Russian",  "Vietnamese",         "Spanish",           "Italian",
        "Turkish", "English"};
    return order;
}

const char* LanguageRules::FontFieldFor(std::string_view language) {
    for (const LanguageFont& f : kFonts)
        if (language == f.language)
            return f.font;
    return "enFont";
}

bool LanguageRules::TakesLanguageFont(std::string_view font) {
    static constexpr std::string_view kFields[] = {
        "", "pickupFont", "unicodeFont", "krFont", "enFont", "ruFont", "jaFont", "chFont", "commonFont"};
    for (std::string_view f : kFields)
        if (font == f)
            return true;
    return false;
}

std::string LanguageRules::Named(std::string_view systemLanguage) {
    const auto& order = CycleOrder();
    // The comparison is exact, so a name in other letter case falls back to English.
    for (const char* name : order)
        if (systemLanguage == name)
            return name;
    return "English";
}

LanguageRules::MenuChoice LanguageRules::ForMenu(std::string_view systemLanguage,
                                                 std::string_view chineseFont) {
    // Only the exact name "Chinese" goes on; "ChineseSimplified" as a system language is already a
    // listed name and comes back from Named unchanged.
    if (systemLanguage != kChinese)
        return {Named(systemLanguage), false};
    if (chineseFont.empty())
        return {"", true};
    if (chineseFont == SaveKeys::ChineseFontSimplified)
        return {"ChineseSimplified", false};
    if (chineseFont == SaveKeys::ChineseFontTraditional)
        return {"ChineseTraditional", false};
    return {"", false};
}

std::string LanguageRules::ForRun(std::string_view systemLanguage, std::string_view chineseFont) {
    if (systemLanguage != kChinese)
        return Named(systemLanguage);
    return chineseFont == SaveKeys::ChineseFontTraditional ? "ChineseTraditional" : "ChineseSimplified";
}

int LanguageRules::NextInCycle(int numLang) {
    // With twelve languages, 10 gives 11, while 11, anything above it and any negative number give
    // 0.
    return numLang > kLanguages - 2 || numLang < 0 ? 0 : numLang + 1;
}

LanguageRules::RunSizes LanguageRules::RunSizesFor(std::string_view language) {
    if (language == "English")
        return {};
    return {30, 40, 35};
}

} // namespace corvane
