// The run's state machine under the back key, the tips it closes, the refusals, the charge bar.
#include <functional>

#include "platform/core/Reflection.h"
#include "platform/ui/UISprite.h"
#include "tests/support/RunSceneFixture.h"

namespace corvane::test {
namespace {

class RunControlTest : public RunSceneTest {
protected:
    // A tip as its show operation leaves it: up, and the run paused.
    void ShowPausingTip(GameManager& gm, cv::Object* tip) {
        tip->SetActive(true);
        gm.gameState = GameState::PAUSE;
        cv::Time::SetTimeScale(0);
    }
};

TEST_F(RunControlTest, TheBackKeyClosesOnlyTheTopmostPanelOfItsList) {
    struct Case {
        const char* name;
        std::function<void(GameManager&)> arrange;
        std::function<void(GameManager&)> check;
    };
    const Case cases[] = {
        {"a tip over the pause panel closes alone",
         [this](GameManager& gm) {
             gm.ActivePause();
             ShowPausingTip(gm, gm.objTipAir);
         },
         [](GameManager& gm) {
             EXPECT_FALSE(gm.objTipAir->activeSelf());
             EXPECT_TRUE(gm.objPause->activeSelf());
         }},
        {"the chest tip closes and the key goes on to the pause panel",
         [this](GameManager& gm) {
             gm.ActivePause();
             ShowPausingTip(gm, gm.objTipChest);
         },
         [](GameManager& gm) {
             EXPECT_FALSE(gm.objTipChest->activeSelf());
             EXPECT_FALSE(gm.objPause->activeSelf());
             EXPECT_EQ(gm.gameState, GameState::PLAY);
             EXPECT_EQ(cv::Time::TimeScale(), 1.0f);
         }},
        {"the chest tip alone closes and the same key pauses",
         [this](GameManager& gm) { ShowPausingTip(gm, gm.objTipChest); },
         [](GameManager& gm) {
             EXPECT_FALSE(gm.objTipChest->activeSelf());
             EXPECT_TRUE(gm.objPause->activeSelf());
             EXPECT_EQ(gm.gameState, GameState::PAUSE);
         }},
        {"tips close in their order: the start tutorial before the chest tip",
         [this](GameManager& gm) {
             ShowPausingTip(gm, gm.objTipChest);
             gm.objTutorial->SetActive(true);
         },
         [](GameManager& gm) {
             EXPECT_FALSE(gm.objTutorial->activeSelf());
             EXPECT_TRUE(gm.objTipChest->activeSelf());
             EXPECT_EQ(gm.gameState, GameState::PLAY);
         }},
        {"the shop tip goes to the shop", [this](GameManager& gm) { ShowPausingTip(gm, gm.objTipShop); },
         [](GameManager& gm) {
             EXPECT_FALSE(gm.objTipShop->activeSelf());
             EXPECT_TRUE(gm.objShop->activeSelf());
             EXPECT_EQ(gm.gameState, GameState::SHOP);
             EXPECT_EQ(cv::Time::TimeScale(), 1.0f);
         }},
        {"the options window over the pause panel",
         [](GameManager& gm) {
             gm.ActivePause();
             gm.OpenOption();
         },
         [](GameManager& gm) {
             EXPECT_FALSE(gm.objOptionWindow->activeSelf());
             EXPECT_TRUE(gm.objMainUI->activeSelf());
             EXPECT_TRUE(gm.objPause->activeSelf());
         }},
        {"the options window before a tip",
         [this](GameManager& gm) {
             ShowPausingTip(gm, gm.objTipDeco);
             gm.OpenOption();
         },
         [](GameManager& gm) {
             EXPECT_FALSE(gm.objOptionWindow->activeSelf());
             EXPECT_TRUE(gm.objTipDeco->activeSelf());
         }},
        {"the rebirth dialog over the game-over panel",
         [this](GameManager& gm) {
             gm.gameState = GameState::GAMEOVER;
             gm.objGameover->SetActive(true);
             Seconds(1); // its opening animation is over
             gm.objRebirth->SetActive(true);
         },
         [](GameManager& gm) {
             EXPECT_FALSE(gm.objRebirth->activeSelf());
             EXPECT_TRUE(gm.objGameover->activeSelf());
             EXPECT_FALSE(cv::SceneManager::ChangePending());
         }},
        {"the leave-run confirmation after a game over",
         [](GameManager& gm) {
             gm.gameState = GameState::GAMEOVER;
             gm.objGotoMenu->SetActive(true);
         },
         [](GameManager& gm) {
             EXPECT_FALSE(gm.objGotoMenu->activeSelf());
             EXPECT_EQ(gm.gameState, GameState::PLAY);
         }},
        {"the game-over panel leaves for the menu, saving",
         [this](GameManager& gm) {
             gm.gameState = GameState::GAMEOVER;
             gm.objGameover->SetActive(true);
             gm.resultData.playTime = 77;
             Seconds(1);
         },
         [](GameManager&) {
             EXPECT_TRUE(cv::Log::Contains("MenuScene"));
             EXPECT_GE(EncryptedPlayerPrefs::GetFloat("Slot0_playTime", 0), 77.0f);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        GameManager& gm = StartPlaying();
        c.arrange(gm);
        cv::Input::BeginFrame();
        cv::Input::FeedKey(cv::Key::ESCAPE, true);
        cv::Engine::Frame(1.0 / 60.0);
        c.check(gm);
    }
}

TEST_F(RunControlTest, PauseIsRefusedWhereTheRunCannotStop) {
    struct Case {
        const char* name;
        std::function<void(GameManager&)> arrange;
    };
    const Case cases[] = {
        {"the shop", [](GameManager& gm) { gm.OpenShop(); }},
        {"game over", [](GameManager& gm) { gm.gameState = GameState::GAMEOVER; }},
        {"break time", [](GameManager& gm) { gm.gameState = GameState::BREAKTIME; }},
        {"a cleared stage", [](GameManager& gm) { gm.gameState = GameState::CLEAR; }},
        {"an artifact found", [](GameManager& gm) { gm.isGetArtifact = true; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        GameManager& gm = StartPlaying();
        c.arrange(gm);
        const GameState before = gm.gameState;
        gm.ActivePause();
        cv::Engine::SetApplicationPaused(true);
        EXPECT_EQ(gm.gameState, before);
        EXPECT_FALSE(gm.objPause->activeSelf());
        EXPECT_EQ(cv::Time::TimeScale(), 1.0f);
    }
}

TEST_F(RunControlTest, GoingToTheBackgroundPausesUnlessTheGameOverPanelIsUp) {
    GameManager& gm = StartPlaying();
    cv::Engine::SetApplicationPaused(true);
    EXPECT_EQ(gm.gameState, GameState::PAUSE);
    EXPECT_TRUE(gm.objPause->activeSelf());
    cv::Engine::SetApplicationPaused(false);
    gm.DisablePause();

    gm.objGameover->SetActive(true);
    Seconds(1);
    cv::Engine::SetApplicationPaused(true);
    EXPECT_FALSE(gm.objPause->activeSelf());
}

TEST_F(RunControlTest, TheShopWaitsForTheGameOverPanelToOpenAndForTheDialogsToClose) {
    GameManager& gm = StartPlaying();
    gm.gameState = GameState::GAMEOVER;
    gm.objGameover->SetActive(true); // its opening animation starts
    Frame();
    gm.OpenShop();
    EXPECT_EQ(gm.gameState, GameState::GAMEOVER);
    gm.GotoMainMenu();
    EXPECT_FALSE(cv::Log::Contains("MenuScene"));
    Seconds(1);
    gm.objRebirth->SetActive(true);
    gm.OpenShop();
    EXPECT_FALSE(gm.objShop->activeSelf());
    gm.CancelRebirth();
    gm.OpenShop();
    EXPECT_TRUE(gm.objShop->activeSelf());
    EXPECT_EQ(gm.gameState, GameState::SHOP);
    gm.GotoMainMenu(); // not from the shop
    EXPECT_FALSE(cv::Log::Contains("MenuScene"));
    gm.isChangedGrade = true;
    gm.CloseShop();
    EXPECT_FALSE(gm.isChangedGrade);
    EXPECT_EQ(gm.gameState, GameState::GAMEOVER);

    gm.gameState = GameState::GETARTIFACT;
    gm.OpenShop();
    EXPECT_EQ(gm.gameState, GameState::GETARTIFACT);
}

TEST_F(RunControlTest, TheTooltipTipGoesAtTheNextTouchWithoutStoppingTheRun) {
    GameManager& gm = StartPlaying();
    gm.objTipTooltip->SetActive(true);
    Frames(3);
    EXPECT_TRUE(gm.objTipTooltip->activeSelf());
    Touch({200, 500});
    EXPECT_FALSE(gm.objTipTooltip->activeSelf());
    EXPECT_EQ(gm.gameState, GameState::PLAY);
    // The back key closes it too, and goes no further.
    gm.objTipTooltip->SetActive(true);
    Key(cv::Key::ESCAPE);
    EXPECT_FALSE(gm.objTipTooltip->activeSelf());
    EXPECT_FALSE(gm.objPause->activeSelf());
}

TEST_F(RunControlTest, TheChargeBarFillsToExactlyOneAndFiresOnce) {
    GameManager& gm = StartPlaying();
    gm.timeButtonA = static_cast<float>(cv::Time::GameTime());
    gm.objChargeBar->SetActive(true);
    int fired = 0;
    float lastFill = 0;
    for (int i = 0; i < 150; ++i) { // 2.5 s
        const bool before = gm.bCharge;
        Frame();
        const float fill = gm.sprChargeBar->fillAmount();
        EXPECT_GE(fill, lastFill);
        lastFill = fill;
        if (!before && gm.bCharge) {
            ++fired;
            EXPECT_EQ(fill, 1.0f);
            EXPECT_NEAR(cv::Time::GameTime() - gm.timeButtonA, 1.5, 1.0 / 60.0 + 1e-6);
        }
        if (fill < 1.0f) {
            EXPECT_FALSE(gm.bCharge);
        }
    }
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(gm.sprChargeBar->fillAmount(), 1.0f);

    // A full bar that is not shown fires nothing.
    gm.bCharge = false;
    gm.objChargeBar->SetActive(false);
    Frames(5);
    EXPECT_FALSE(gm.bCharge);
}

TEST_F(RunControlTest, VibrationIsOnlyAskedForWithAStrokeOutsidePauseAndWithTheOptionOn) {
    GameManager& gm = StartPlaying();
    gm.Vibrate(1, 0.1f, true);
    EXPECT_TRUE(gm.IsInvoking("CancelVibration"));
    Seconds(0.2);
    EXPECT_FALSE(gm.IsInvoking("CancelVibration"));
    gm.Vibrate(1, 0.1f, false);
    EXPECT_FALSE(gm.IsInvoking("CancelVibration"));
    EncryptedPlayerPrefs::SetInt("optionVibrate", 0);
    gm.Vibrate(1, 0.1f, true);
    EXPECT_FALSE(gm.IsInvoking("CancelVibration"));
    EncryptedPlayerPrefs::SetInt("optionVibrate", 1);
    gm.ActivePause();
    gm.Vibrate(1, 0.1f, true);
    EXPECT_FALSE(gm.IsInvoking("CancelVibration"));
}

// A stand-in for a scrolling object's controller: counts its speed refreshes.
class SpeedProbe : public cv::Component {
    CV_TYPE(SpeedProbe)
public:
    int refreshed = 0;
    void UpdateSpeed() { ++refreshed; }
};
CV_DESCRIBE(SpeedProbe) { t.Method("UpdateSpeed", &SpeedProbe::UpdateSpeed); }

TEST_F(RunControlTest, TheStageHolderIsClearedOfMonstersAndSceneryAndTheRestKeepsGoing) {
    GameManager& gm = StartPlaying();
    cv::Object* monster = gm.monsterPool.pop();
    cv::Object* deco = gm.decoPool.pop();
    cv::Object* chest = gm.treasurePool.pop();
    for (cv::Object* o : {monster, deco, chest})
        o->SetActive(true);
    auto* probe = monster->AddComponent<SpeedProbe>();
    auto* chestProbe = chest->AddComponent<SpeedProbe>();
    gm.UpdateSpeed();
    EXPECT_EQ(probe->refreshed, 1);
    EXPECT_EQ(chestProbe->refreshed, 1);

    const int monstersIdle = gm.monsterPool.IdleCount();
    gm.DeactiveAll();
    EXPECT_FALSE(monster->activeSelf());
    EXPECT_FALSE(deco->activeSelf());
    EXPECT_TRUE(chest->activeSelf());
    EXPECT_EQ(gm.monsterPool.IdleCount(), monstersIdle + 1);
    gm.DeactiveAll(); // nothing is returned twice
    EXPECT_EQ(gm.monsterPool.IdleCount(), monstersIdle + 1);
}

} // namespace
} // namespace corvane::test
