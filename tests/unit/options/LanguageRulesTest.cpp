// Which language a scene shows and with which font, the Chinese script choice, the cycling order and the
// run's sizes outside English.
#include <gtest/gtest.h>

#include <string>

#include "frontend/LanguageRules.h"

namespace corvane {
namespace {

// The stored script is empty in these cases, so the device's language alone decides. The menu and
// the run must come to the same language, and the menu must not ask about a script. A language
// outside the supported set falls back to English: "Dutch", "Unknown" and an empty name all end
// with enFont.
TEST(LanguageRulesTest, TheDevicesLanguageChoosesTheLanguageAndItsFont) {
    const struct {
        const char* system;
        const char* language;
        const char* font;
    } cases[] = {{"German", "German", "enFont"},
                 {"Vietnamese", "Vietnamese", "commonFont"},
                 {"Turkish", "Turkish", "commonFont"},
                 {"Dutch", "English", "enFont"},
                 {"Unknown", "English", "enFont"},
                 {"", "English", "enFont"},
                 {"Korean", "Korean", "krFont"},
                 {"Japanese", "Japanese", "jaFont"},
                 {"Russian", "Russian", "ruFont"},
                 {"ChineseTraditional", "ChineseTraditional", "chFont"},
                 {"ChineseSimplified", "ChineseSimplified", "chFont"},
                 {"Portuguese", "Portuguese", "enFont"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.system);
        const LanguageRules::MenuChoice menu = LanguageRules::ForMenu(c.system, "");
        EXPECT_EQ(menu.language, c.language);
        EXPECT_FALSE(menu.askScript);
        EXPECT_EQ(LanguageRules::ForRun(c.system, ""), c.language);
        // The font is looked up by the chosen language, not by the device's: "Dutch" has become
        // "English" by now.
        EXPECT_STREQ(LanguageRules::FontFieldFor(c.language), c.font);
    }
}

// A device that reports plain "Chinese" names no script, so the stored answer decides. Only an
// empty answer makes the menu ask.
TEST(LanguageRulesTest, ChineseWithoutAScriptAsksInTheMenuAndIsSimplifiedInTheRun) {
    const struct {
        const char* stored;
        const char* menu; // empty: the language is left as it is
        bool ask;
        const char* run;
    } cases[] = {{"", "", true, "ChineseSimplified"},
                 {"Traditional", "ChineseTraditional", false, "ChineseTraditional"},
                 {"Simplified", "ChineseSimplified", false, "ChineseSimplified"},
                 {"Klingon", "", false, "ChineseSimplified"}};
    // An unknown answer such as "Klingon" leaves the menu's language alone without asking again,
    // while the run, which has no dialog, still takes Simplified.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("stored \"") + c.stored + "\"");
        const LanguageRules::MenuChoice menu = LanguageRules::ForMenu("Chinese", c.stored);
        EXPECT_EQ(menu.language, c.menu);
        EXPECT_EQ(menu.askScript, c.ask);
        EXPECT_EQ(LanguageRules::ForRun("Chinese", c.stored), c.run);
    }
}

// The argument and the result are indices into CycleOrder. Index 11 is the last, so the step after
// it wraps to 0.
TEST(LanguageRulesTest, TheCycleStartsWithJapaneseAfterKoreanAndComesBackToKoreanAfterEnglish) {
    EXPECT_EQ(LanguageRules::NextInCycle(0), 1);
    EXPECT_STREQ(LanguageRules::CycleOrder()[1], "Japanese");
    EXPECT_EQ(LanguageRules::NextInCycle(10), 11);
    EXPECT_STREQ(LanguageRules::CycleOrder()[11], "English");
    EXPECT_EQ(LanguageRules::NextInCycle(11), 0);
    EXPECT_STREQ(LanguageRules::CycleOrder()[0], "Korean");
}

TEST(LanguageRulesTest, OnlyLabelsWithoutAFamilyOfTheirOwnTakeTheLanguagesFont) {
    for (const char* font : {"", "pickupFont", "enFont", "krFont", "chFont", "commonFont"})
        EXPECT_TRUE(LanguageRules::TakesLanguageFont(font)) << font;
    // The match is exact, down to the case: "enfont" is not one of the known names and counts as a
    // family of the label's own.
    for (const char* font : {"DejaVu Serif", "Noto Sans CJK SC", "enfont"})
        EXPECT_FALSE(LanguageRules::TakesLanguageFont(font)) << font;
}

TEST(LanguageRulesTest, OutsideEnglishTheRunsLabelsTakeTheirSizes) {
    const LanguageRules::RunSizes english = LanguageRules::RunSizesFor("English");
    // Zero stands for no size to set, so in English a label keeps the scene's own size.
    EXPECT_EQ(english.vitals + english.shopAndBoss + english.tooltipAndTutorials, 0);
    const LanguageRules::RunSizes russian = LanguageRules::RunSizesFor("Russian");
    EXPECT_EQ(russian.vitals, 30);
    EXPECT_EQ(russian.shopAndBoss, 40);
    EXPECT_EQ(russian.tooltipAndTutorials, 35);
}

} // namespace
} // namespace corvane
