// The language in the two scenes: the device's, the Chinese script dialog and its stored answer, the fonts
// and sizes the labels take, and the run's cycling.
#include <gtest/gtest.h>

#include "persistence/SaveKeys.h"
#include "platform/core/Settings.h"
#include "tests/support/MenuSceneFixture.h"

namespace corvane::test {
namespace {

// A null path means the label sits on the root itself. The tests use the result without a check,
// so the path must exist in the scene that is running.
cv::UILabel* LabelAt(const char* root, const char* path) {
    cv::Object* o = cv::Object::Find(root);
    o = o && path ? o->FindChild(path) : o;
    return o ? o->GetComponent<cv::UILabel>() : nullptr;
}

class LanguageSceneTest : public MenuSceneTest {
protected:
    // Call this before starting a scene, because the start is where the device's language is
    // turned into the shown one.
    static void Device(const char* language) { cv::Settings::Set("app.language", language); }
};

TEST_F(LanguageSceneTest, ChineseWithoutAChoiceAsksForTheScriptAndTheAnswerHoldsInBothScenes) {
    Device("Chinese");
    MainMenuManager& menu = StartMenu();
    ASSERT_TRUE(Active("DialogSelectFont"));
    // The menu stays locked as long as the script dialog is open.
    EXPECT_FALSE(menu.CanUseMenu());
    EXPECT_EQ(LabelAt("DialogSelectFont", "Label")->font, "chFont");

    menu.SelectTraditional();
    Frame();
    EXPECT_FALSE(Active("DialogSelectFont"));
    EXPECT_EQ(cv::Localization::Language(), "ChineseTraditional");
    EXPECT_EQ(menu.GetFonts().pickupFont, "chFont");
    EXPECT_EQ(SaveDomains::GetString(SaveKeys::ChineseFont, ""), "Traditional");

    // English is set in between so that the next check proves something: the device still says
    // "Chinese", and only the stored "Traditional" can bring ChineseTraditional back without a
    // dialog.
    cv::Localization::SetLanguage("English");
    StartMenu();
    EXPECT_FALSE(Active("DialogSelectFont"));
    EXPECT_EQ(cv::Localization::Language(), "ChineseTraditional");

    // The same reset before the run, which must find the answer given in the menu.
    cv::Localization::SetLanguage("English");
    GameManager& gm = Start();
    EXPECT_EQ(cv::Localization::Language(), "ChineseTraditional");
    EXPECT_EQ(gm.GetFonts().pickupFont, "chFont");
}

// No menu has been opened and no answer stored, so the run must choose by itself. The font could
// not tell the two scripts apart, as both use chFont; the language check does.
TEST_F(LanguageSceneTest, ChineseWithoutAChoiceRunsInSimplified) {
    Device("Chinese");
    GameManager& gm = Start();
    EXPECT_EQ(cv::Localization::Language(), "ChineseSimplified");
    EXPECT_EQ(gm.GetFonts().pickupFont, "chFont");
}

TEST_F(LanguageSceneTest, TheMenuTakesTheDevicesLanguageAndItsFontButKeepsItsOwnFonts) {
    Device("Russian");
    MainMenuManager& menu = StartMenu();
    EXPECT_EQ(cv::Localization::Language(), "Russian");
    EXPECT_EQ(menu.GetFonts().pickupFont, "ruFont");
    // This label has no family of its own, so it follows the language, unlike the game's name
    // below.
    EXPECT_EQ(LabelAt("OptionWindow", "labelMusicRow/labelMusic")->font, "ruFont");
    EXPECT_EQ(menu.GetRefs().labelTooltip->fontSize, 35);
    EXPECT_EQ(LabelAt("Credit", "Game")->font, "DejaVu Serif"); // the game's name keeps its own
    menu.DisplayMessage("x");
    EXPECT_EQ(menu.GetRefs().labelMessage->font, "ruFont");
}

TEST_F(LanguageSceneTest, TheRunsLabelsTakeTheLanguagesFontAndSizesOutsideEnglish) {
    Device("Russian");
    GameManager& gm = Start();
    EXPECT_EQ(cv::Localization::Language(), "Russian");
    EXPECT_EQ(gm.GetRefs().labelShop->font, "ruFont");
    EXPECT_EQ(gm.GetRefs().labelShop->fontSize, 40);
    EXPECT_EQ(LabelAt("HPBar", "Value")->fontSize, 30);
    EXPECT_EQ(LabelAt("Tutorial", "Label")->fontSize, 35);
    // Pickup messages: numbers in the English font, words in the language's.
    gm.DisplayError("NoGold", 1, 0);
    // The label is reached through the last object handed out by the message pool, since the
    // message has no fixed place in the scene.
    EXPECT_EQ(gm.GetLastHandOut(PoolKind::Message)->FindChild("Label")->GetComponent<cv::UILabel>()->font,
              "ruFont");

    // The language has to change before the scene is set up and started again. The earlier gm
    // belongs to the run before this and is not used from here on.
    cv::Settings::Set("app.language", "English");
    SetUp();
    GameManager& english = Start();
    EXPECT_EQ(english.GetRefs().labelShop->fontSize, 30); // the scene's own size
    EXPECT_EQ(english.GetFonts().pickupFont, "enFont");
}

TEST_F(LanguageSceneTest, LanguageChangeStepsThroughAllTwelveAndKeepsTheSmallerSizesInEnglish) {
    GameManager& gm = Start();
    EXPECT_EQ(gm.GetRefs().labelShop->fontSize, 30);
    // The first step goes from index 0 to 1, Japanese. Ten more reach index 11, English, and the
    // one after that wraps to 0, Korean.
    gm.LanguageChange();
    EXPECT_EQ(cv::Localization::Language(), "Japanese");
    EXPECT_EQ(gm.GetFonts().pickupFont, "jaFont");
    EXPECT_EQ(gm.GetRefs().labelShop->fontSize, 40);
    for (int i = 0; i < 10; ++i)
        gm.LanguageChange();
    EXPECT_EQ(cv::Localization::Language(), "English");
    // Cycling into English leaves the shop label at 40; it does not go back to the 30 it had at
    // the start.
    EXPECT_EQ(gm.GetRefs().labelShop->fontSize, 40);
    gm.LanguageChange();
    EXPECT_EQ(cv::Localization::Language(), "Korean");
    EXPECT_EQ(GetField<int>(gm, "numLang"), 0);
}

} // namespace
} // namespace corvane::test
