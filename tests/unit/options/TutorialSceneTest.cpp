// The run's tutorials, tips and prompts on a fresh device: shown once and stored at once, pausing and giving
// back the state they found, the prompts of the game-over screen, the rewards, the back key.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/CharacterManager.h"
#include "frontend/Edition.h"
#include "persistence/SaveKeys.h"
#include "platform/core/Settings.h"
#include "platform/services/PageOpener.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "tests/support/RunSceneFixture.h"

namespace corvane::test {
namespace {

// A fresh device but for the start tutorial and the tips the run opens by itself as it plays (the hero's
// purse, the scenery, the angel), so that only the tip a test is about shows.
class TutorialSceneTest : public RunSceneTest {
protected:
    void SetUp() override {
        RunSceneTest::SetUp();
        FreshDevice();
        for (const char* key : {SaveKeys::tutorialStart, SaveKeys::tutorialCharacter, SaveKeys::tutorialItem,
                                SaveKeys::tutorialTipDeco, SaveKeys::tutorialTipChest,
                                SaveKeys::tutorialTipAngel, SaveKeys::tutorialTipAbility})
            EncryptedPlayerPrefs::SetInt(key, 1);
    }
    static bool StoredAsShown(const char* key) { return SaveDomains::GetInt(key, 0) == 1; }
    // The hero falls with the monster level at `level`, and the run is on its game-over screen.
    void GameOverAt(GameManager& gm, int level) {
        SetField<int>(gm, "MonsterLevel", level);
        gm.SetPlayerDeath(true);
        gm.SetState(GameState::GAMEOVER);
    }
};

// A device that has seen nothing.
class StartTutorialTest : public TutorialSceneTest {
protected:
    void SetUp() override {
        TutorialSceneTest::SetUp();
        FreshDevice();
    }
    static bool Speaks() {
        cv::Object* bubble = GetField<cv::Object*>(*CharacterManager::Instance(), "objCharacterDialogue");
        return bubble->activeSelf() && !bubble->FindChild("text")->GetComponent<cv::UILabel>()->text.empty();
    }
};

// Nothing but the scene opens it: once the stage title has played, over a hero still standing.
TEST_F(StartTutorialTest, AFreshDeviceSeesTheStartTutorialAfterTheStageTitleThenTheChargeTip) {
    GameManager& gm = Start();
    Seconds(2.0);
    EXPECT_FALSE(gm.GetRefs().objTutorial->activeSelf());
    EXPECT_FALSE(StoredAsShown(SaveKeys::tutorialStart));
    Seconds(0.6);
    ASSERT_TRUE(gm.GetRefs().objTutorial->activeSelf());
    EXPECT_TRUE(StoredAsShown(SaveKeys::tutorialStart));
    EXPECT_EQ(gm.GetState(), GameState::PAUSE);
    EXPECT_EQ(cv::Time::TimeScale(), 0.0f);
    Seconds(3); // it waits for the player, and the hero with it
    EXPECT_TRUE(gm.GetRefs().objTutorial->activeSelf());
    EXPECT_FALSE(Speaks());

    gm.GetRefs().objTutorial->FindChild("Accept")->GetComponent<cv::UIButton>()->Click();
    EXPECT_FALSE(gm.GetRefs().objTutorial->activeSelf());
    ASSERT_TRUE(gm.GetRefs().objTipCharge->activeSelf());
    EXPECT_TRUE(StoredAsShown(SaveKeys::tutorialTipCharge));
    gm.GetRefs().objTipCharge->FindChild("Accept")->GetComponent<cv::UIButton>()->Click();
    EXPECT_EQ(gm.GetState(), GameState::PLAY);
    EXPECT_EQ(cv::Time::TimeScale(), 1.0f);
    Seconds(0.6);
    EXPECT_TRUE(Speaks()); // the hero's first words
}

TEST_F(StartTutorialTest, ADeviceThatSawItPlaysOnAndTheHeroSpeaksAfterTheStageTitle) {
    EncryptedPlayerPrefs::SetInt(SaveKeys::tutorialStart, 1);
    GameManager& gm = Start();
    Seconds(2.8);
    EXPECT_FALSE(Speaks());
    Seconds(0.4);
    EXPECT_FALSE(gm.GetRefs().objTutorial->activeSelf());
    EXPECT_FALSE(gm.GetRefs().objTipCharge->activeSelf());
    EXPECT_EQ(gm.GetState(), GameState::PLAY);
    EXPECT_TRUE(Speaks());
}

TEST_F(StartTutorialTest, TheStartTutorialIsStoredAtOncePausesAndLeadsToTheChargeTip) {
    GameManager& gm = StartPlaying();
    CharacterManager::Instance()->ActiveTutorialStart();
    EXPECT_TRUE(gm.GetRefs().objTutorial->activeSelf());
    EXPECT_TRUE(StoredAsShown(SaveKeys::tutorialStart));
    EXPECT_EQ(gm.GetState(), GameState::PAUSE);
    EXPECT_EQ(cv::Time::TimeScale(), 0.0f);

    gm.DeactiveTutorialStart();
    EXPECT_FALSE(gm.GetRefs().objTutorial->activeSelf());
    EXPECT_TRUE(gm.GetRefs().objTipCharge->activeSelf());
    EXPECT_EQ(gm.GetState(), GameState::PAUSE);
    gm.DeactiveTutorialTipCharge();
    EXPECT_EQ(gm.GetState(), GameState::PLAY);
    EXPECT_EQ(cv::Time::TimeScale(), 1.0f);

    CharacterManager::Instance()->ActiveTutorialStart(); // once per device
    EXPECT_FALSE(gm.GetRefs().objTutorial->activeSelf());
}

TEST_F(TutorialSceneTest, TheHitHeroSeesThePotionTipButNotWhileTheRunRests) {
    GameManager& gm = StartPlaying();
    gm.SetState(GameState::BREAKTIME);
    gm.ActiveTutorialTipPotion();
    EXPECT_FALSE(gm.GetRefs().objTipPotion->activeSelf());
    EXPECT_FALSE(StoredAsShown(SaveKeys::tutorialTipPotion)); // offered again at the next hit

    gm.SetState(GameState::PLAY);
    CharacterManager* hero = CharacterManager::Instance();
    SetField<int>(*hero, "curHp", 100);
    hero->Hitted(1, false, 0);
    ASSERT_GT(hero->GetCurHP(), 0);
    ASSERT_LT(hero->GetCurHP(), 100);
    EXPECT_TRUE(gm.GetRefs().objTipPotion->activeSelf());
    EXPECT_TRUE(StoredAsShown(SaveKeys::tutorialTipPotion));
}

TEST_F(TutorialSceneTest, TheGameOverScreenShowsViralOneFirstAndGoesBackToItWhenDismissed) {
    GameManager& gm = StartPlaying();
    GameOverAt(gm, 12);
    Frame();
    EXPECT_TRUE(gm.GetRefs().objViral1->activeSelf());
    EXPECT_FALSE(gm.GetRefs().objViral2->activeSelf());
    EXPECT_EQ(gm.GetState(), GameState::PAUSE);

    gm.DeactiveTutorialViral1();
    EXPECT_EQ(gm.GetState(), GameState::GAMEOVER);
    EXPECT_EQ(cv::Time::TimeScale(), 1.0f);
    Frame();
    EXPECT_TRUE(gm.GetRefs().objViral2->activeSelf());
    // The back key closes it as its button would, and the game-over screen is there again.
    Key(cv::Key::ESCAPE);
    EXPECT_FALSE(gm.GetRefs().objViral2->activeSelf());
    EXPECT_EQ(gm.GetState(), GameState::GAMEOVER);
}

TEST_F(TutorialSceneTest, ThePromptsCountTheLevelTheHeroFellAtNotTheLoweredOne) {
    GameManager& gm = StartPlaying();
    SetField<int>(gm, "MonsterLevel", 5);
    gm.SetPlayerDeath(true);
    SetField<int>(gm, "MonsterLevel", 3); // the game over takes two levels off
    gm.SetState(GameState::GAMEOVER);
    Frame();
    EXPECT_TRUE(gm.GetRefs().objViral1->activeSelf());
}

TEST_F(TutorialSceneTest, TheShopTipGoesBackToTheGameOverScreenAndOpensTheShop) {
    GameManager& gm = StartPlaying();
    gm.SetState(GameState::GAMEOVER);
    gm.ActiveTutorialTipShop();
    EXPECT_EQ(gm.GetState(), GameState::PAUSE);
    gm.DeactiveTutorialShop();
    EXPECT_TRUE(gm.IsShopOpen());
    gm.CloseShop();
    EXPECT_EQ(gm.GetState(), GameState::GAMEOVER);
}

TEST_F(TutorialSceneTest, ATipSeenInOneSlotIsNotShownInAnother) {
    GameManager& first = StartPlaying();
    first.ActiveTutorialTipAir();
    first.DeactiveTutorialTipAir();
    Frame();

    EncryptedPlayerPrefs::SetInt(SaveKeys::SlotPos, 2);
    ASSERT_TRUE(cv::SceneManager::LoadSceneImmediate("MainScene"));
    Frame();
    GameManager& second = *GameManager::Instance();
    second.SetState(GameState::PLAY);
    second.ActiveTutorialTipAir();
    EXPECT_FALSE(second.GetRefs().objTipAir->activeSelf());
    EXPECT_EQ(GetField<int>(second, "tutorialTipAir"), 1);
}

TEST_F(TutorialSceneTest, TheTooltipTipGoesAtAnyTouchAndLeavesTheRunAsItWas) {
    GameManager& gm = StartPlaying();
    gm.ActiveTutorialTipTooltip();
    EXPECT_TRUE(gm.GetRefs().objTipTooltip->activeSelf());
    EXPECT_EQ(gm.GetState(), GameState::PLAY);
    EXPECT_EQ(cv::Time::TimeScale(), 1.0f);
    Touch({640, 500});
    EXPECT_FALSE(gm.GetRefs().objTipTooltip->activeSelf());
    EXPECT_EQ(gm.GetState(), GameState::PLAY);
}

TEST_F(TutorialSceneTest, TheSecondPromptGivesThreeGemsAndTheFourthTwoHundredGold) {
    GameManager& gm = StartPlaying();
    CharacterManager* hero = CharacterManager::Instance();
    const int gems = hero->GetGem();
    const int64_t gold = gm.GetHaveGold();
    // Offered from a control during play: the rewards fall at the world's origin and are collected.
    gm.ActiveTutorialViral2();
    gm.AcceptTutorialViral2();
    gm.ActiveTutorialViral4();
    gm.AcceptTutorialViral4();
    EXPECT_EQ(gm.GetState(), GameState::PLAY);
    Seconds(6);
    EXPECT_EQ(hero->GetGem(), gems + 3);
    EXPECT_EQ(gm.GetHaveGold(), gold + 200);
}

// The rating prompt: its Yes opens the edition's store page, an address of the settings; its No opens
// nothing. It does not stop the run.
TEST_F(TutorialSceneTest, TheThirdPromptsYesOpensTheEditionsStorePageAndItsNoNothing) {
    for (const bool yes : {true, false}) {
        SCOPED_TRACE(yes);
        TearDown();
        SetUp();
        cv::PageOpener::ClearJournal();
        GameManager& gm = StartPlaying();
        gm.ActiveTutorialViral3();
        cv::Object* panel = gm.GetRefs().objViral3;
        ASSERT_TRUE(panel->activeSelf());
        EXPECT_EQ(gm.GetState(), GameState::PLAY);
        panel->FindChild(yes ? "Accept" : "Cancel")->GetComponent<cv::UIButton>()->Click();
        EXPECT_FALSE(panel->activeSelf());
        const std::string page =
            cv::Settings::GetString(Edition::AdsWanted() ? "links.storeAdSupported" : "links.storeAdFree");
        ASSERT_FALSE(page.empty());
        EXPECT_EQ(cv::PageOpener::Journal(),
                  yes ? std::vector<std::string>{"open " + page} : std::vector<std::string>{});
    }
    cv::PageOpener::ClearJournal();
}

} // namespace
} // namespace corvane::test
