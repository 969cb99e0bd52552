/*
 * Checks how a locale string becomes a language name, and that a stored setting overrides the
 * language found on the system.
 */
#include <gtest/gtest.h>

#include "platform/core/Settings.h"
#include "platform/core/SystemInfo.h"

namespace {

// Encoding and modifier suffixes do not matter. Chinese depends on the region or script: TW and HK
// give the traditional name, CN and Hans the simplified one, and a bare "zh" plain "Chinese".
// French and the empty string both give "Unknown".
TEST(SystemInfoTest, LocalesMapToTheLanguageNamesOfTheDictionary) {
    struct Case {
        const char* locale;
        const char* language;
    } cases[] = {{"de_DE.UTF-8", "German"},
                 {"ko_KR", "Korean"},
                 {"ja_JP.eucJP", "Japanese"},
                 {"zh_TW.UTF-8", "ChineseTraditional"},
                 {"zh_HK", "ChineseTraditional"},
                 {"zh_CN", "ChineseSimplified"},
                 {"zh-Hans", "ChineseSimplified"},
                 {"zh", "Chinese"},
                 {"pt_BR", "Portuguese"},
                 {"ru_RU.KOI8-R", "Russian"},
                 {"vi_VN", "Vietnamese"},
                 {"es_MX", "Spanish"},
                 {"it_IT@euro", "Italian"},
                 {"tr_TR", "Turkish"},
                 {"en_GB", "English"},
                 {"fr_FR", "Unknown"},
                 {"", "Unknown"}};
    for (const Case& c : cases)
        EXPECT_EQ(cv::LanguageOfLocale(c.locale), c.language) << c.locale;
}

TEST(SystemInfoTest, TheLanguageSettingWins) {
    // Settings are shared by the whole process, so they are cleared before and after, or the
    // override would leak into other tests.
    cv::Settings::Clear();
    cv::Settings::Set("app.language", "Turkish");
    EXPECT_EQ(cv::SystemLanguage(), "Turkish");
    cv::Settings::Clear();
}

} // namespace
