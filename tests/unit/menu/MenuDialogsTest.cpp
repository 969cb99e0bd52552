// The title's dialogs and notices: the exit dialog and its advert, the delete confirmation's highlight, the
// messages, the backdrop, and the marked calls of the parts not built yet.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/render/SpriteRenderer.h"
#include "platform/res/Texture.h"
#include "platform/services/PageOpener.h"
#include "platform/services/Services.h"
#include "tests/support/MenuSceneFixture.h"

namespace corvane::test {
namespace {

class MenuDialogsTest : public MenuSceneTest {};

// The block is tried in two ways, by touches on the covered buttons and by calling their handlers
// directly, then lifted to show that the buttons work again.
TEST_F(MenuDialogsTest, TheExitDialogBlocksTheOtherTitleButtons) {
    MainMenuManager& menu = StartMenu();
    Tap("ExitButton");
    ASSERT_TRUE(Shown("DialogExit"));
    for (const char* button : {"StartButton", "CreditButton", "OptionButton", "CloudButton",
                               "GamesServiceButton", "ShareButton", "MoreGamesButton"})
        Tap(button); // the dialog's dim takes the touch
    // Direct calls do not pass through the dim, so the handlers themselves must refuse while the
    // exit dialog is open.
    menu.ClickStart();
    menu.ClickCredit();
    menu.OpenOption();
    menu.OpenGamesService();
    menu.OpenCloud();
    menu.ClickShare();
    menu.ClickMoreGames();
    for (const char* screen : {"SlotPanel", "Credit", "OptionPanel", "GamesServicePanel", "CloudPanel"})
        EXPECT_FALSE(Shown(screen)) << screen;
    EXPECT_TRUE(Shown("Menu"));
    // Sharing and the link page open no panel, so their refusal is read from the log and from the
    // page opener's journal instead.
    EXPECT_FALSE(cv::Log::Contains("not built yet: share"));
    EXPECT_FALSE(cv::Log::Contains("not built yet: open links.moreGames"));
    EXPECT_TRUE(cv::PageOpener::Journal().empty());
    Key(cv::Key::RETURN); // "No" is highlighted
    EXPECT_FALSE(Shown("DialogExit"));
    EXPECT_FALSE(cv::Engine::QuitRequested());
    // The same button that was blocked now opens its panel, which shows that the dialog was what
    // held it back.
    Tap("StartButton");
    EXPECT_TRUE(Shown("SlotPanel"));
}

// Both dialogs go through the same steps: open, move to Yes, leave with the back key, open again,
// confirm. The second opening must start on No again, or a quick Return would quit the game or
// delete a save.
TEST_F(MenuDialogsTest, TheExitAndDeleteDialogsOpenWithNoHighlightedEveryTime) {
    // Gives the first slot a saved game, which the delete dialog asks about and which must still
    // be there at the end.
    EncryptedPlayerPrefs::SetString("Slot0_GameState", "continue");
    MainMenuManager& menu = StartMenu();
    const struct {
        const char* dialog;
        std::function<void()> open;
    } cases[] = {{"DialogExit", [&] { Key(cv::Key::ESCAPE); }}, {"DialogNew", [&] {
                                                                     menu.ClickStart();
                                                                     menu.SelectedSlot1();
                                                                     menu.ActiveDeleteConfirm();
                                                                 }}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dialog);
        const std::string yes = std::string(c.dialog) + "/Yes", no = std::string(c.dialog) + "/No";
        c.open();
        ASSERT_TRUE(Shown(c.dialog));
        EXPECT_EQ(ColorOf(no), MainMenuManager::kActiveColor);
        EXPECT_EQ(ColorOf(yes), MainMenuManager::kDisableColor);
        Key(cv::Key::LEFT);
        EXPECT_EQ(ColorOf(yes), MainMenuManager::kActiveColor);
        EXPECT_EQ(ColorOf(no), MainMenuManager::kDisableColor);
        // The dialog is left while Yes is highlighted, so a remembered highlight would show at the
        // next opening.
        Key(cv::Key::ESCAPE);
        EXPECT_FALSE(Shown(c.dialog));
        c.open();
        EXPECT_EQ(ColorOf(no), MainMenuManager::kActiveColor);
        // Return takes the highlighted No. The stored game and the quit flag checked after the
        // loop prove that neither dialog acted.
        Key(cv::Key::RETURN);
        EXPECT_FALSE(Shown(c.dialog));
    }
    EXPECT_EQ(EncryptedPlayerPrefs::GetString("Slot0_GameState", ""), "continue");
    EXPECT_FALSE(cv::Engine::QuitRequested());
}

TEST_F(MenuDialogsTest, TheAdFreeEditionLeavesAtOnceAndTheOtherLeavesThroughItsExitAdvert) {
    // The wait is the time between Yes and the check. The ad-free row waits 0 seconds, so it must
    // quit at once. The last two rows enclose the limit for an offerwall that never answers: still
    // running after 4.5 seconds, gone after 5.5.
    const struct {
        const char* name;
        const char* appId;
        const char* prepare; // the offerwall's answer to preparing the exit banner
        bool video;          // whether the offerwall has the intro video
        const char* show;    // its answer to showing the banner or the video
        double waitSeconds;
        bool quits;
    } cases[] = {
        {"ad-free", "com.quellfen.zor", "success", false, "success", 0, true},
        {"left through the exit banner", "com.quellfen.zorfree", "success", false, "success", 1, true},
        {"the banner closed without leaving", "com.quellfen.zorfree", "success", false, "cancel", 8, false},
        {"the intro video, then left through the banner", "com.quellfen.zorfree", "success", true, "success",
         1, true},
        {"the intro video, then the banner closed", "com.quellfen.zorfree", "success", true, "cancel", 8,
         false},
        {"the advert failed", "com.quellfen.zorfree", "failure", false, "success", 1, true},
        {"no answer: not yet", "org.example.other", "never", false, "success", 4.5, false},
        {"no answer: given up", "org.example.other", "never", false, "success", 5.5, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp is called again for each row, so that a quit request or a journal left by one case
        // cannot decide the next.
        SetUp();
        cv::Settings::Set("app.id", c.appId);
        auto* offerwall = dynamic_cast<cv::LocalOfferwall*>(&cv::Services::GetOfferwall());
        ASSERT_NE(offerwall, nullptr);
        offerwall->Initialize(); // as the boot left it
        // The answers are set before the menu starts, so they are in place whenever it asks. A
        // failed preparation still has to let the player out, as the row "the advert failed"
        // shows.
        offerwall->SetOutcome("PrepareInterstitial", c.prepare);
        offerwall->SetOutcome("HasVideoAd", c.video ? "success" : "failure");
        offerwall->SetOutcome("ShowInterstitial", c.show);
        // One value answers both the banner and the video. In the last video row the video is
        // cancelled too, and the banner must still follow it.
        offerwall->SetOutcome("ShowVideoAd", c.show);
        MainMenuManager& menu = StartMenu();
        menu.ClickExit();
        Tap("DialogExit/Yes");
        // The dialog closes at once in all the rows, also in those where the game goes on running.
        EXPECT_FALSE(Shown("DialogExit"));
        Seconds(c.waitSeconds);
        EXPECT_EQ(cv::Engine::QuitRequested(), c.quits);
        // The search for the banner starts at the video's entry, so it succeeds only if the banner
        // was shown after the video.
        if (c.video) {
            const auto& j = offerwall->Journal();
            const auto video = std::find(j.begin(), j.end(), "Offerwall.ShowVideoAd intro_video");
            ASSERT_NE(video, j.end());
            EXPECT_NE(std::find(video, j.end(), "Offerwall.ShowInterstitial exit_full_banner"), j.end());
        }
    }
}

// The first message starts at 0 seconds and the second at 1. The check at 2.4 seconds is past the
// end of the first message's time but 1.4 into the second's. At 2.6 the second has had 1.6 seconds
// and is gone. A timer left over from the first would have hidden it too early.
TEST_F(MenuDialogsTest, ASecondMessageReplacesTheFirstAndGetsItsFullTime) {
    MainMenuManager& menu = StartMenu();
    menu.DisplayMessage("first");
    Seconds(1);
    menu.DisplayMessage("second");
    EXPECT_EQ(TextOf("Message"), "second");
    Seconds(1.4);
    EXPECT_TRUE(Shown("Message"));
    EXPECT_EQ(TextOf("Message"), "second");
    Seconds(0.2);
    EXPECT_FALSE(Shown("Message"));
}

TEST_F(MenuDialogsTest, TheBackdropIsTheDrawnStageDrainedOfColour) {
    // The drawn number becomes the picture's number, padded to three digits: 7 gives 007 and 12
    // gives 012.
    const std::pair<double, const char*> cases[] = {{1, "bg16_background_001"},
                                                    {7, "bg16_background_007"},
                                                    {10, "bg16_background_010"},
                                                    {12, "bg16_background_012"}};
    for (const auto& [draw, picture] : cases) {
        SCOPED_TRACE(picture);
        SetUp();
        // The title's two colours come first: red, green and blue of each.
        cv::Random::Script({10, 20, 30, 200, 210, 220, draw});
        // The script has to be in place before the menu starts, because the menu takes its draws
        // in a fixed order. One more draw ahead of the stage would shift the numbers and pick
        // another picture.
        MainMenuManager& menu = StartMenu();
        // Both map objects must carry the same picture.
        for (const char* map : {"objMap1", "objMap2"}) {
            auto* renderer = GetField<cv::Object*>(menu, map)->GetComponent<cv::SpriteRenderer>();
            ASSERT_NE(renderer->texture, nullptr) << map;
            EXPECT_EQ(renderer->texture->path, std::string("texture/map_nocolor/") + picture) << map;
        }
        // 210 is the fifth scripted number, the green of the second colour. It confirms that six
        // draws go to the colours before the seventh picks the stage.
        EXPECT_EQ(GetField<int>(menu, "targetColor.g"), 210);
    }
}

TEST_F(MenuDialogsTest, TheButtonsOfThePartsNotBuiltYetReachTheirPortsAndSayWhatWasAsked) {
    // The slot's high score is stored before the menu starts, and 321 must turn up in the posted
    // score below.
    EncryptedPlayerPrefs::SetInt("Slot0_highscore", 321);
    MainMenuManager& menu = StartMenu();
    Frame(); // the games service answers the sign-in
    // Clearing after the sign-in keeps its entries out of the comparison below.
    cv::Services::ClearJournal();
    Tap("GamesServiceButton");
    Tap("GamesServicePanel/Ranking");
    Frames(2);
    Tap("GamesServiceScreen/ServiceWindow/CloseButton"); // the leaderboards cover the menu until closed
    Tap("GamesServicePanel/Achievement");
    Frames(2);
    Tap("GamesServiceScreen/ServiceWindow/CloseButton");
    // The ranking button posts the slot's high score, then opens the leaderboard.
    const std::vector<std::string> expected = {"GamesService.ReportScore Highscore 321",
                                               "GamesService.ShowLeaderboardUI Highscore",
                                               "GamesService.ShowAchievementsUI"};
    // Other services write to the same journal, so the games service's lines are picked out before
    // the exact comparison of content and order.
    std::vector<std::string> games;
    for (const std::string& line : cv::Services::Journal())
        if (line.starts_with("GamesService."))
            games.push_back(line);
    EXPECT_EQ(games, expected);
    Key(cv::Key::ESCAPE);
    // The picker stays up: the buttons reach the cloud save and the menu is left as it was.
    cv::Services::FindLocal("savedGames")->SetOutcome("ShowSelectUI", "never");
    Tap("CloudButton");
    Tap("CloudPanel/Save");
    EXPECT_TRUE(Shown("DialogSaveCloud"));
    Tap("DialogSaveCloud/Accept");
    // Saving asks for a picker that can create a new entry (create=1), while loading further down
    // may choose among existing ones only (create=0). The last journal line is read because the
    // tap has just produced it.
    EXPECT_EQ(cv::Services::Journal().back(),
              "SavedGames.ShowSelectUI Save game progress max=1 create=1 delete=1");
    menu.OpenCloud();
    Tap("CloudPanel/Load");
    EXPECT_EQ(cv::Services::Journal().back(),
              "SavedGames.ShowSelectUI Select saved game to load max=1 create=0 delete=1");
    EXPECT_FALSE(Shown("CloudPanel"));
    Tap("ShareButton");
    // The shared text is the localized sentence, a space and the store link from the settings. It
    // is searched for in the whole journal, so its position does not matter.
    const auto& shared = cv::Services::Journal();
    EXPECT_NE(std::find(shared.begin(), shared.end(),
                        "ShareSheet.Share " + cv::Localization::Get("ShareMent") + " " +
                            cv::Settings::GetString("links.storeAdSupported")),
              shared.end());
    // Options and the title take turns: opening the panel hides the menu, and the back key brings
    // it back.
    Tap("OptionButton");
    EXPECT_TRUE(Shown("OptionPanel"));
    EXPECT_FALSE(Shown("Menu"));
    Key(cv::Key::ESCAPE);
    EXPECT_FALSE(Shown("OptionPanel"));
    EXPECT_TRUE(Shown("Menu"));
}

TEST_F(MenuDialogsTest, ACloudLoadReloadsTheMenuAndAFailureOnlySaysSo) {
    MainMenuManager& menu = StartMenu();
    // The instance id tells a reloaded menu from the old one, even if the new object happened to
    // get the same address.
    const uint64_t first = menu.InstanceId();
    menu.OnLoadingProgress();
    // A failed save must also take down the progress panel that OnLoadingProgress belongs to, or
    // the player would be left behind it.
    menu.OnCloudSaveState(false);
    EXPECT_EQ(TextOf("Message"), cv::Localization::Get("SaveFailed"));
    EXPECT_FALSE(Shown("ProgressPanel"));
    menu.OnCloudLoadState(false);
    EXPECT_EQ(TextOf("Message"), cv::Localization::Get("LoadFailed"));
    // This frame gives a reload the chance to happen. The unchanged id then proves that neither
    // failure asked for one.
    Frame();
    ASSERT_NE(MainMenuManager::Instance(), nullptr);
    EXPECT_EQ(MainMenuManager::Instance()->InstanceId(), first);
    menu.OnCloudLoadState(true);
    // The message is read before the next frame, because the reload then replaces the menu that
    // shows it.
    EXPECT_EQ(TextOf("Message"), cv::Localization::Get("LoadCompleted"));
    Frame();
    EXPECT_EQ(cv::SceneManager::ActiveSceneName(), "MenuScene");
    // After the reload the reference held in menu belongs to the previous scene, so the new menu
    // is fetched through Instance().
    ASSERT_NE(MainMenuManager::Instance(), nullptr);
    EXPECT_NE(MainMenuManager::Instance()->InstanceId(), first);
}

TEST_F(MenuDialogsTest, TheCreditsCloseOnATapAndTheBackKeyWalksBackToTheTitle) {
    MainMenuManager& menu = StartMenu();
    Tap("CreditButton");
    EXPECT_TRUE(Shown("Credit"));
    EXPECT_FALSE(Shown("Menu"));
    Tap("Credit/Frame");
    EXPECT_FALSE(Shown("Credit"));
    EXPECT_TRUE(Shown("Menu"));

    // Opens three layers on top of each other: the slots, the character and the mode.
    menu.ClickStart();
    menu.SelectedSlot1();
    menu.ActiveSelectMode();
    EXPECT_TRUE(Shown("ModePanel"));
    // The screens are listed in the reverse of their opening order. Each press of the back key
    // must close the topmost one, and the title appears after the third.
    const char* const closes[] = {"ModePanel", "CharacterPanel", "SlotPanel"};
    for (const char* screen : closes) {
        Key(cv::Key::ESCAPE);
        EXPECT_FALSE(Shown(screen)) << screen;
    }
    EXPECT_TRUE(Shown("Menu"));
    // With nothing left to close, the back key asks about leaving. Pressed again, it puts that
    // question away instead of answering it.
    Key(cv::Key::ESCAPE);
    EXPECT_TRUE(Shown("DialogExit"));
    Key(cv::Key::ESCAPE);
    EXPECT_FALSE(Shown("DialogExit"));
}

} // namespace
} // namespace corvane::test
