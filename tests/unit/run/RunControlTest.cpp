// The run's state machine under the back key, the tips it closes, the refusals, the charge bar.
#include <functional>

#include "frontend/OptionManager.h"
#include "frontend/SoundManager.h"
#include "platform/backend/null/NullAudioBackend.h"
#include "platform/core/Reflection.h"
#include "platform/ui/UISprite.h"
#include "tests/support/RunSceneFixture.h"

namespace corvane::test {
namespace {

// Drives a live GameManager through its own calls, through simulated keys, touches and frames, and
// through fields written by name, then reads back the state, the time scale and the active panels.
// StartPlaying brings each run to play before a test arranges its panels. Panels and state are
// separate things here: several tests set just one of them to show which one a rule goes by. The
// table tests call SetUp themselves for every case, so no case inherits panels or state from the
// one before.
class RunControlTest : public RunSceneTest {
protected:
    // A tip as its show operation leaves it: up, and the run paused.
    void ShowPausingTip(GameManager& gm, cv::Object* tip) {
        // All three steps matter to the cases that follow: a tip shown without PAUSE and a stopped
        // clock would let their checks for PLAY and a time scale of 1 pass without the closing
        // having resumed anything.
        tip->SetActive(true);
        gm.SetState(GameState::PAUSE);
        cv::Time::SetTimeScale(0);
    }
};

// Every case gets one escape press and one frame, and is then checked at once, so a key that
// closes too much shows as a lower panel gone and a key that closes too little as the top one
// left.
TEST_F(RunControlTest, TheBackKeyClosesOnlyTheTopmostPanelOfItsList) {
    struct Case {
        const char* name;
        std::function<void(GameManager&)> arrange;
        std::function<void(GameManager&)> check;
    };
    const Case cases[] = {
        {"a tip over the pause panel closes alone",
         [this](GameManager& gm) {
             // The pause comes before the tip, so two reasons to stop are stacked; the key may
             // take away only the upper one.
             gm.ActivePause();
             ShowPausingTip(gm, gm.GetRefs().objTipAir);
         },
         [](GameManager& gm) {
             EXPECT_FALSE(gm.GetRefs().objTipAir->activeSelf());
             EXPECT_TRUE(gm.GetRefs().objPause->activeSelf());
         }},
        {"the chest tip closes and the key goes on to the pause panel",
         [this](GameManager& gm) {
             gm.ActivePause();
             ShowPausingTip(gm, gm.GetRefs().objTipChest);
         },
         [](GameManager& gm) {
             // One press does two things here: it closes the chest tip and then, not being used
             // up, closes the pause panel below, which is why the run is back in PLAY with time
             // running.
             EXPECT_FALSE(gm.GetRefs().objTipChest->activeSelf());
             EXPECT_FALSE(gm.GetRefs().objPause->activeSelf());
             EXPECT_EQ(gm.GetState(), GameState::PLAY);
             EXPECT_EQ(cv::Time::TimeScale(), 1.0f);
         }},
        {"the chest tip alone closes and the same key pauses",
         [this](GameManager& gm) { ShowPausingTip(gm, gm.GetRefs().objTipChest); },
         [](GameManager& gm) {
             EXPECT_FALSE(gm.GetRefs().objTipChest->activeSelf());
             // The run starts and ends in PAUSE, so the state alone would not show that anything
             // happened. The tip being gone and the pause panel being up prove that the key both
             // closed and paused.
             EXPECT_TRUE(gm.GetRefs().objPause->activeSelf());
             EXPECT_EQ(gm.GetState(), GameState::PAUSE);
         }},
        {"tips close in their order: the start tutorial before the chest tip",
         [this](GameManager& gm) {
             ShowPausingTip(gm, gm.GetRefs().objTipChest);
             // The tutorial is only switched on, since the chest tip has already paused the run.
             gm.GetRefs().objTutorial->SetActive(true);
         },
         [](GameManager& gm) {
             EXPECT_FALSE(gm.GetRefs().objTutorial->activeSelf());
             // Closing the tutorial puts the state back to PLAY even though the chest tip still
             // shows. The key stops at the tutorial, so the chest tip needs a press of its own.
             EXPECT_TRUE(gm.GetRefs().objTipChest->activeSelf());
             EXPECT_EQ(gm.GetState(), GameState::PLAY);
         }},
        {"the shop tip goes to the shop",
         [this](GameManager& gm) { ShowPausingTip(gm, gm.GetRefs().objTipShop); },
         [](GameManager& gm) {
             EXPECT_FALSE(gm.GetRefs().objTipShop->activeSelf());
             EXPECT_TRUE(gm.GetRefs().objShop->activeSelf());
             // The closed tip leads on to the shop instead of back to play, and time runs again
             // there: SHOP goes with a time scale of 1, unlike PAUSE.
             EXPECT_EQ(gm.GetState(), GameState::SHOP);
             EXPECT_EQ(cv::Time::TimeScale(), 1.0f);
         }},
        {"the options window over the pause panel",
         [](GameManager& gm) {
             gm.ActivePause();
             gm.OpenOption();
         },
         [](GameManager& gm) {
             EXPECT_FALSE(gm.GetRefs().objOptionWindow->activeSelf());
             // The main UI must be showing once the options window is gone, and the pause panel
             // below must have survived the same press.
             EXPECT_TRUE(gm.GetRefs().objMainUI->activeSelf());
             EXPECT_TRUE(gm.GetRefs().objPause->activeSelf());
         }},
        {"the options window before a tip",
         [this](GameManager& gm) {
             ShowPausingTip(gm, gm.GetRefs().objTipDeco);
             gm.OpenOption();
         },
         [](GameManager& gm) {
             EXPECT_FALSE(gm.GetRefs().objOptionWindow->activeSelf());
             EXPECT_TRUE(gm.GetRefs().objTipDeco->activeSelf());
         }},
        {"the rebirth dialog over the game-over panel",
         [this](GameManager& gm) {
             gm.SetState(GameState::GAMEOVER);
             gm.GetRefs().objGameover->SetActive(true);
             Seconds(1); // its opening animation is over
             gm.GetRefs().objRebirth->SetActive(true);
         },
         [](GameManager& gm) {
             EXPECT_FALSE(gm.GetRefs().objRebirth->activeSelf());
             EXPECT_TRUE(gm.GetRefs().objGameover->activeSelf());
             // No scene change may be waiting: with the rebirth dialog gone, the same press must
             // not go on to the game-over panel, whose answer to the key is to leave for the menu.
             EXPECT_FALSE(cv::SceneManager::ChangePending());
         }},
        {"the leave-run confirmation over the pause panel closes alone and the run stays paused",
         [](GameManager& gm) {
             gm.ActivePause();
             gm.OpenGotoMenu();
         },
         [](GameManager& gm) {
             EXPECT_FALSE(gm.GetRefs().objGotoMenu->activeSelf());
             EXPECT_TRUE(gm.GetRefs().objPause->activeSelf());
             // Cancelling goes back to what lay under the dialog, so the state stays PAUSE and the
             // clock stays at 0.
             EXPECT_EQ(gm.GetState(), GameState::PAUSE);
             EXPECT_EQ(cv::Time::TimeScale(), 0.0f);
         }},
        {"the leave-run confirmation after a game over",
         [](GameManager& gm) {
             gm.SetState(GameState::GAMEOVER);
             gm.GetRefs().objGotoMenu->SetActive(true);
         },
         [](GameManager& gm) {
             EXPECT_FALSE(gm.GetRefs().objGotoMenu->activeSelf());
             // With no pause panel underneath, cancelling sets PLAY, where the case above keeps
             // PAUSE.
             EXPECT_EQ(gm.GetState(), GameState::PLAY);
         }},
        {"the game-over panel leaves for the menu, saving",
         [this](GameManager& gm) {
             gm.SetState(GameState::GAMEOVER);
             gm.GetRefs().objGameover->SetActive(true);
             // A known play time is planted so that the save can be recognised in the store after
             // the scene has gone.
             SetField(gm, "resultData.playTime", 77);
             Seconds(1);
         },
         [](GameManager&) {
             // The run scene has been replaced by now, so the check goes by the scene name and the
             // stored value and leaves gm alone. The time is compared with at least 77, which
             // allows for play time added after it was planted.
             EXPECT_EQ(cv::SceneManager::ActiveSceneName(), "MenuScene");
             EXPECT_GE(EncryptedPlayerPrefs::GetFloat("Slot0_playTime", 0), 77.0f);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework has already run SetUp once before the test body, so the first case is set
        // up twice; SetUp has to bear being repeated.
        SetUp();
        GameManager& gm = StartPlaying();
        c.arrange(gm);
        // The input frame is opened before the key is fed, so the press belongs to the frame that
        // Engine::Frame then runs. Only one step of 1/60 s follows, so check sees the effect of
        // that press and nothing later.
        cv::Input::BeginFrame();
        cv::Input::FeedKey(cv::Key::ESCAPE, true);
        cv::Engine::Frame(1.0 / 60.0);
        c.check(gm);
    }
}

// Both ways into a pause are tried on each case, the direct call and the app going to the
// background, and neither may leave a trace in the state, the panel or the clock.
TEST_F(RunControlTest, PauseIsRefusedWhereTheRunCannotStop) {
    struct Case {
        const char* name;
        std::function<void(GameManager&)> arrange;
    };
    const Case cases[] = {
        {"the shop", [](GameManager& gm) { gm.OpenShop(); }},
        {"game over", [](GameManager& gm) { gm.SetState(GameState::GAMEOVER); }},
        {"break time", [](GameManager& gm) { gm.SetState(GameState::BREAKTIME); }},
        {"a cleared stage", [](GameManager& gm) { gm.SetState(GameState::CLEAR); }},
        {"an artifact found", [](GameManager& gm) { SetField(gm, "isGetArtifact", true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        GameManager& gm = StartPlaying();
        c.arrange(gm);
        // The state is remembered instead of listed per case because OpenShop picks its own, and
        // because the artifact case sets only a flag and no state.
        const GameState before = gm.GetState();
        gm.ActivePause();
        cv::Engine::SetApplicationPaused(true);
        EXPECT_EQ(gm.GetState(), before);
        EXPECT_FALSE(gm.GetRefs().objPause->activeSelf());
        // Catches a refusal that comes too late, with the state kept but the clock already
        // stopped.
        EXPECT_EQ(cv::Time::TimeScale(), 1.0f);
    }
}

TEST_F(RunControlTest, GoingToTheBackgroundPausesUnlessTheGameOverPanelIsUp) {
    GameManager& gm = StartPlaying();
    cv::Engine::SetApplicationPaused(true);
    EXPECT_EQ(gm.GetState(), GameState::PAUSE);
    EXPECT_TRUE(gm.GetRefs().objPause->activeSelf());
    cv::Engine::SetApplicationPaused(false);
    // The panel from the first half must be closed again, or the last check would find it still up
    // and fail for the wrong reason.
    gm.DisablePause();

    // The test does not set GAMEOVER itself, so it is the visible panel that has to hold the pause
    // back; the state is covered by the refusals above.
    gm.GetRefs().objGameover->SetActive(true);
    Seconds(1);
    cv::Engine::SetApplicationPaused(true);
    EXPECT_FALSE(gm.GetRefs().objPause->activeSelf());
}

TEST_F(RunControlTest, TheShopWaitsForTheGameOverPanelToOpenAndForTheDialogsToClose) {
    GameManager& gm = StartPlaying();
    gm.SetState(GameState::GAMEOVER);
    gm.GetRefs().objGameover->SetActive(true); // its opening animation starts
    // One frame puts the panel in the middle of its opening, where both the shop and the way to
    // the menu must be refused.
    Frame();
    gm.OpenShop();
    EXPECT_EQ(gm.GetState(), GameState::GAMEOVER);
    gm.GotoMainMenu();
    EXPECT_FALSE(cv::SceneManager::ChangePending());
    Seconds(1);
    // The animation is over, so the rebirth dialog is now the only thing left that can refuse the
    // shop.
    gm.GetRefs().objRebirth->SetActive(true);
    gm.OpenShop();
    EXPECT_FALSE(gm.GetRefs().objShop->activeSelf());
    gm.CancelRebirth();
    gm.OpenShop();
    EXPECT_TRUE(gm.GetRefs().objShop->activeSelf());
    EXPECT_EQ(gm.GetState(), GameState::SHOP);
    gm.GotoMainMenu(); // not from the shop
    EXPECT_FALSE(cv::SceneManager::ChangePending());
    // The flag is set by hand to stand for a change made in the shop; CloseShop has to clear it.
    SetField(gm, "isChangedGrade", true);
    gm.CloseShop();
    EXPECT_FALSE(GetField<bool>(gm, "isChangedGrade"));
    // The shop returns to the state it was opened from, here GAMEOVER and not PLAY.
    EXPECT_EQ(gm.GetState(), GameState::GAMEOVER);

    gm.SetState(GameState::GETARTIFACT);
    gm.OpenShop();
    EXPECT_EQ(gm.GetState(), GameState::GETARTIFACT);
}

TEST_F(RunControlTest, ClosingAPanelClicksTheMenuSound) {
    struct Case {
        const char* name;
        std::function<void(GameManager&)> open, close;
    };
    const Case cases[] = {
        {"the pause panel", [](GameManager& gm) { gm.ActivePause(); },
         [](GameManager& gm) { gm.DisablePause(); }},
        {"the shop", [](GameManager& gm) { gm.OpenShop(); }, [](GameManager& gm) { gm.CloseShop(); }},
        {"the options window", [](GameManager& gm) { gm.OpenOption(); },
         [](GameManager& gm) { gm.CloseOption(); }},
        {"the artifact inventory", [](GameManager& gm) { gm.OpenArtifactInven(); },
         [](GameManager& gm) { gm.CloseArtifactInven(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        GameManager& gm = StartPlaying();
        SoundManager::Instance()->LoadSounds(); // the boot scene's work
        cv::NullAudioBackend* audio = cv::NullBackends::Current().audio;
        // A failed ASSERT leaves the whole test and not just this case, so the remaining panels
        // would go unchecked.
        ASSERT_NE(audio, nullptr);
        c.open(gm);
        // Cleared between opening and closing, so that a sound made by the opening cannot satisfy
        // the checks below.
        audio->ClearJournal();
        c.close(gm);
        EXPECT_TRUE(audio->JournalContains("oneshot")) << "heard through the effects' one-shot source";
        EXPECT_TRUE(audio->JournalContains("Sounds/sfx_se_ui_menu_01 0.65"));
    }
}

TEST_F(RunControlTest, TheTooltipTipGoesAtTheNextTouchWithoutStoppingTheRun) {
    GameManager& gm = StartPlaying();
    gm.GetRefs().objTipTooltip->SetActive(true);
    // A few frames without input show that the tip does not go away by itself; only the touch that
    // follows may close it.
    Frames(3);
    EXPECT_TRUE(gm.GetRefs().objTipTooltip->activeSelf());
    Touch({200, 500});
    EXPECT_FALSE(gm.GetRefs().objTipTooltip->activeSelf());
    EXPECT_EQ(gm.GetState(), GameState::PLAY);
    // The back key closes it too, and goes no further.
    gm.GetRefs().objTipTooltip->SetActive(true);
    Key(cv::Key::ESCAPE);
    EXPECT_FALSE(gm.GetRefs().objTipTooltip->activeSelf());
    EXPECT_FALSE(gm.GetRefs().objPause->activeSelf());
}

TEST_F(RunControlTest, TheChargeBarFillsToExactlyOneAndFiresOnce) {
    GameManager& gm = StartPlaying();
    // The hold is made to begin now by writing its start time. The bar's fill is measured from
    // this value, and the check below expects it to be full 1.5 s later.
    SetField(gm, "timeButtonA", static_cast<float>(cv::Time::GameTime()));
    gm.GetRefs().objChargeBar->SetActive(true);
    int fired = 0;
    float lastFill = 0;
    for (int i = 0; i < 150; ++i) { // 2.5 s
        const bool before = GetField<bool>(gm, "bCharge");
        Frame();
        const float fill = gm.GetRefs().sprChargeBar->fillAmount();
        EXPECT_GE(fill, lastFill);
        lastFill = fill;
        // Counts the change of bCharge from false to true, not the frames it stays true. The bar
        // is full after about 90 frames, and the other 60 or so are there to show a second firing.
        if (!before && GetField<bool>(gm, "bCharge")) {
            ++fired;
            EXPECT_EQ(fill, 1.0f);
            // The firing can only be seen at the end of a frame, so it may be up to one frame of
            // 1/60 s late; the small extra term covers rounding.
            EXPECT_NEAR(cv::Time::GameTime() - GetField<float>(gm, "timeButtonA"), 1.5, 1.0 / 60.0 + 1e-6);
        }
        if (fill < 1.0f) {
            EXPECT_FALSE(GetField<bool>(gm, "bCharge"));
        }
    }
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(gm.GetRefs().sprChargeBar->fillAmount(), 1.0f);

    // A full bar that is not shown fires nothing.
    SetField(gm, "bCharge", false);
    // The start time stays as it was, so the hold is still well past 1.5 s and only the hidden bar
    // can keep bCharge false.
    gm.GetRefs().objChargeBar->SetActive(false);
    Frames(5);
    EXPECT_FALSE(GetField<bool>(gm, "bCharge"));
}

TEST_F(RunControlTest, VibrationIsOnlyAskedForWithAStrokeOutsidePauseAndWithTheOptionOn) {
    GameManager& gm = StartPlaying();
    gm.Vibrate(1, 0.1f, true);
    // The pending CancelVibration call serves as the sign that a vibration was started, since it
    // is what ends one.
    EXPECT_TRUE(gm.IsInvoking("CancelVibration"));
    // Twice the 0.1 s asked for, so the pending call has run out and cannot be mistaken for a
    // result of the requests below.
    Seconds(0.2);
    EXPECT_FALSE(gm.IsInvoking("CancelVibration"));
    gm.Vibrate(1, 0.1f, false);
    EXPECT_FALSE(gm.IsInvoking("CancelVibration"));
    // Switched off on the options panel: the run reads the panel's choice, stored or not.
    OptionManager::Instance()->OffVibrate();
    gm.Vibrate(1, 0.1f, true);
    EXPECT_FALSE(gm.IsInvoking("CancelVibration"));
    // The option goes back on before the pause, so that the pause is the only reason left for the
    // last refusal.
    OptionManager::Instance()->OnVibrate();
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
// The probe's type is private to this test, so gm.UpdateSpeed can reach it only through the
// method's name, which is registered here.
CV_DESCRIBE(SpeedProbe) { t.Method("UpdateSpeed", &SpeedProbe::UpdateSpeed); }

TEST_F(RunControlTest, TheStageHolderIsClearedOfMonstersAndSceneryAndTheRestKeepsGoing) {
    GameManager& gm = StartPlaying();
    cv::Object* monster = gm.GetPool(PoolKind::Monster).pop();
    cv::Object* deco = gm.GetPool(PoolKind::Deco).pop();
    cv::Object* chest = gm.GetPool(PoolKind::Treasure).pop();
    for (cv::Object* o : {monster, deco, chest})
        o->SetActive(true);
    auto* probe = monster->AddComponent<SpeedProbe>();
    auto* chestProbe = chest->AddComponent<SpeedProbe>();
    gm.UpdateSpeed();
    EXPECT_EQ(probe->refreshed, 1);
    EXPECT_EQ(chestProbe->refreshed, 1);

    // Counted after the hand-out, so one more idle object means this monster came back. That holds
    // only while no other monster is out.
    const int monstersIdle = gm.GetPool(PoolKind::Monster).IdleCount();
    gm.DeactiveAll();
    EXPECT_FALSE(monster->activeSelf());
    EXPECT_FALSE(deco->activeSelf());
    // The chest comes from the same kind of pool and is just as active, yet it must stay: the
    // clearing goes by kind and does not sweep up everything handed out.
    EXPECT_TRUE(chest->activeSelf());
    EXPECT_EQ(gm.GetPool(PoolKind::Monster).IdleCount(), monstersIdle + 1);
    gm.DeactiveAll(); // nothing is returned twice
    EXPECT_EQ(gm.GetPool(PoolKind::Monster).IdleCount(), monstersIdle + 1);
}

} // namespace
} // namespace corvane::test
