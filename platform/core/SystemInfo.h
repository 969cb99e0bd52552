#pragma once
// What the game asks of the device: its language as the platform names it ("Korean", "Chinese", …).
#include <string>
#include <string_view>

namespace cv {

// The setting "app.language" when present (`--language`), else the locale of the environment (LC_ALL,
// LC_MESSAGES, LANG): "English", "Korean", "Japanese", "ChineseTraditional", "ChineseSimplified",
// "Chinese" (no script given), "Portuguese", "German", "Russian", "Vietnamese", "Spanish", "Italian",
// "Turkish", or "Unknown".
std::string SystemLanguage();

// The same mapping for one locale text such as "de_DE.UTF-8" or "zh_TW".
std::string LanguageOfLocale(std::string_view locale);

} // namespace cv
