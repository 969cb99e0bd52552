/*
 * Works out the user's language as an English name. SystemLanguage prefers the "app.language"
 * setting and otherwise passes the first usable locale variable to LanguageOfLocale, which maps
 * the locale's language code through a small table. Chinese is handled apart, because its script
 * or region decides the name.
 */
#include "platform/core/SystemInfo.h"

#include <cctype>
#include <cstdlib>

#include "platform/core/Settings.h"

namespace cv {

std::string LanguageOfLocale(std::string_view locale) {
    std::string lower;
    for (char c : locale) {
        // Drops the encoding and modifier: "de_DE.UTF-8" becomes "de_de", whose language part is
        // "de".
        if (c == '.' || c == '@')
            break;
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    std::string_view tag = lower;
    // Without a separator find_first_of gives npos, and substr then takes the whole tag.
    std::string_view lang = tag.substr(0, tag.find_first_of("_-"));
    if (lang == "zh") {
        if (tag.find("hant") != std::string_view::npos || tag.find("tw") != std::string_view::npos ||
            tag.find("hk") != std::string_view::npos || tag.find("mo") != std::string_view::npos)
            return "ChineseTraditional";
        if (tag.find("hans") != std::string_view::npos || tag.find("cn") != std::string_view::npos ||
            tag.find("sg") != std::string_view::npos)
            return "ChineseSimplified";
        return "Chinese";
    }
    static const std::pair<const char*, const char*> names[] = {
        {"en", "English"}, {"ko", "Korean"},     {"ja", "Japanese"}, {"pt", "Portuguese"}, {"de", "German"},
        {"ru", "Russian"}, {"vi", "Vietnamese"}, {"es", "Spanish"},  {"it", "Italian"},    {"tr", "Turkish"}};
    for (auto& [code, name] : names)
        if (lang == code)
            return name;
    return "Unknown";
}

std::string SystemLanguage() {
    // The setting is returned as written, without going through the mapping.
    if (auto chosen = Settings::Find("app.language"); chosen && !chosen->empty())
        return *chosen;
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(var);
        // "C" and "POSIX" name no language, so the next variable is tried.
        if (value && *value && std::string_view(value) != "C" && std::string_view(value) != "POSIX")
            return LanguageOfLocale(value);
    }
    return "Unknown";
}

} // namespace cv
