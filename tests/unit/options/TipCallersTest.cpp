// The tips the run opens by itself as it plays: each at its moment, once per device, paused or not as its
// row says, and not before its moment or where the run's state refuses it.
#include <gtest/gtest.h>

#include <functional>

#include "combat/CharacterManager.h"
#include "persistence/SaveKeys.h"
#include "platform/ui/UIButton.h"
#include "run/DecoManager.h"
#include "tests/support/HoldSpawner.h"
#include "tests/support/RunSceneFixture.h"

namespace corvane::test {
namespace {

// Drives a run to the moment of one tip at a time. PlayWithOnlyFresh starts a run in which just
// that tip is unseen, a case's moment sets up the state that should or should not open it, and the
// test then reads the panel, the run's flag and the stored key. Each case needs its own run,
// because a shown tip or a changed state would carry over into the next.
class TipCallersTest : public RunSceneTest {
public:
    // The cases' moments drive the run through these.
    using RunSceneTest::Frame;
    using RunSceneTest::Frames;
    using RunSceneTest::Seconds;
    using Moment = std::function<void(TipCallersTest&, GameManager&)>;
    // The panel is a pointer to a member of RunRefs, not an object, because every case starts a
    // new run and the panel can only be picked out once that run exists.
    struct Case {
        const char* name;
        Tutorial tip;
        cv::Object* RunRefs::*panel;
        Moment moment;
    };

    // A device that has seen every tip but the one a case is about; the run plays, the spawner held.
    GameManager& PlayWithOnlyFresh(Tutorial tip, bool ads = true) {
        // The test framework sets up once per test, but a test here goes through many cases. So
        // the scene before is taken down by hand and a new one set up; the last is left to the
        // framework's own TearDown.
        TearDown();
        RunSceneTest::SetUp();
        SeenEveryTip();
        // Everything is marked as seen and then this one key is removed, all before the run
        // starts. Otherwise another tip could open first and pause the run.
        EncryptedPlayerPrefs::DeleteKey(TutorialFlags::Info(tip).key);
        GameManager& gm = StartPlaying();
        HoldSpawner(gm);
        SetField(gm, "adsEnabled", ads);
        return gm;
    }
    static void SetGems(int gems) { CharacterManager::Instance()->SetGem(gems); }
    // Puts the hero in the walking state directly, without the Go button. The purse's tips wait
    // for it, so cases that leave this call out expect no tip.
    static void WalkOn() { CharacterManager::Instance()->SetState(CharState::MOVE); }
    // The piece is placed and prepared before it is made active. It is returned so that a case can
    // break it before the first frame. At x = 300 it is far enough in for its tip; at x = 600 it
    // is not.
    static cv::Object* PlaceDeco(GameManager& gm, float x) {
        cv::Object* deco = gm.GetPool(PoolKind::Deco).pop();
        deco->localPosition = {x, -155, 0};
        deco->GetComponent<DecoManager>()->Place(0);
        deco->SetActive(true);
        return deco;
    }
    static cv::Object* PlaceChest(GameManager& gm, float x) {
        cv::Object* chest = gm.GetPool(PoolKind::Treasure).pop();
        chest->localPosition = {x, -155, 0};
        chest->SetActive(true);
        return chest;
    }
    // Scrolling for a frame, as the world does while the hero walks.
    void Walk(GameManager& gm) {
        gm.SetScroll(true);
        Frame();
    }
    // The tip answers to the panel closing, not to the flag being set, so the flag has to be up
    // for one frame and down in the next.
    void ArtifactPanelComesAndGoes(GameManager& gm) {
        SetField(gm, "isGetArtifact", true);
        Frame();
        SetField(gm, "isGetArtifact", false);
        Frame();
    }
    // The counts are written before the state changes, so that they are in place when the game
    // over looks at them.
    void GameOverWith(GameManager& gm, int deaths, int kingdoms) {
        SetField(gm, "resultData.deathCount", deaths);
        SetField(gm, "resultData.saveKingdom", kingdoms);
        gm.SetState(GameState::GAMEOVER);
        Frame();
    }
    // A key that was never written reads as 0 and so counts as not stored.
    static bool Stored(Tutorial tip) { return SaveDomains::GetInt(TutorialFlags::Info(tip).key, 0) == 1; }
};

TEST_F(TipCallersTest, EachTipShowsAtItsMomentOnceStoredAtOnceAndPausesAsItsRowSays) {
    const Case cases[] = {
        {"gems pay a statistic level", Tutorial::Character, &RunRefs::objCharacterUp,
         [](TipCallersTest& t, GameManager&) {
             SetGems(500);
             WalkOn();
             t.Frame();
         }},
        {"gold pays the next item", Tutorial::Item, &RunRefs::objItemUp,
         [](TipCallersTest& t, GameManager& gm) {
             // Far more than the next item's price, so the case does not depend on the exact cost.
             gm.AddGold(50'000'000);
             WalkOn();
             t.Frame();
         }},
        {"a found artifact's panel closes", Tutorial::TipAbility, &RunRefs::objTipAbility,
         [](TipCallersTest& t, GameManager& gm) { t.ArtifactPanelComesAndGoes(gm); }},
        {"the angel well on the screen", Tutorial::TipAngel, &RunRefs::objTipAngel,
         [](TipCallersTest& t, GameManager& gm) {
             gm.ActiveAngel();
             // Three seconds give the angel time to come well in; after a single frame it is too
             // early, as the next test shows.
             t.Seconds(3);
         }},
        {"scenery well on the screen", Tutorial::TipDeco, &RunRefs::objTipDeco,
         [](TipCallersTest& t, GameManager& gm) {
             PlaceDeco(gm, 300);
             t.Walk(gm);
         }},
        {"a chest well on the screen", Tutorial::TipChest, &RunRefs::objTipChest,
         [](TipCallersTest& t, GameManager& gm) {
             PlaceChest(gm, 300);
             t.Walk(gm);
         }},
        {"the shop opens", Tutorial::TipTooltip, &RunRefs::objTipTooltip,
         [](TipCallersTest&, GameManager& gm) { gm.OpenShop(); }},
        {"the third fall", Tutorial::Viral4, &RunRefs::objViral4,
         [](TipCallersTest& t, GameManager& gm) { t.GameOverWith(gm, 3, 0); }},
        {"a fall after a kingdom saved", Tutorial::Viral5, &RunRefs::objViral5,
         [](TipCallersTest& t, GameManager& gm) { t.GameOverWith(gm, 1, 1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameManager& gm = PlayWithOnlyFresh(c.tip);
        // Taken before the moment, to be compared once the tip is closed.
        const GameState before = gm.GetState();
        c.moment(*this, gm);
        cv::Object* panel = gm.GetRefs().*c.panel;
        // The rest of the case presses the panel's buttons, which makes sense only if it is open.
        // A failure here ends the whole test, not just this case.
        ASSERT_TRUE(panel->activeSelf());
        // The key's name is also the name of the run's field, so one string finds both.
        EXPECT_EQ(GetField<int>(gm, TutorialFlags::Info(c.tip).key), 1);
        if (TutorialFlags::Info(c.tip).readBack) {
            EXPECT_TRUE(Stored(c.tip));
        }
        if (TutorialFlags::Info(c.tip).pauses) {
            EXPECT_EQ(gm.GetState(), GameState::PAUSE);
            // A pausing tip must stop the clock as well as change the state.
            EXPECT_EQ(cv::Time::TimeScale(), 0.0f);
        } else {
            EXPECT_NE(gm.GetState(), GameState::PAUSE);
        }
        // Closed by its button (the tooltip by any press), it is not offered again at the same moment.
        if (cv::Object* button =
                panel->FindChild("Cancel") ? panel->FindChild("Cancel") : panel->FindChild("Accept"))
            button->GetComponent<cv::UIButton>()->Click();
        else
            Touch({640, 500});
        ASSERT_FALSE(panel->activeSelf());
        // These two tips open over the game over, which the moment itself brought about after the
        // state was noted. Closing them must lead back to GAMEOVER and not to the earlier state.
        const bool overGameOver = c.tip == Tutorial::Viral4 || c.tip == Tutorial::Viral5;
        if (TutorialFlags::Info(c.tip).pauses) {
            EXPECT_EQ(gm.GetState(), overGameOver ? GameState::GAMEOVER : before);
        }
        // The same moment in the same run: its conditions hold again, and only the flag, now 1,
        // keeps the panel closed.
        c.moment(*this, gm);
        EXPECT_FALSE(panel->activeSelf());
    }
}

TEST_F(TipCallersTest, NoTipBeforeItsMomentOutsideItsEditionOrWhereTheRunRefusesIt) {
    const struct {
        const char* name;
        Tutorial tip;
        cv::Object* RunRefs::*panel;
        bool ads;
        Moment moment;
    } cases[] = {
        {"no gems", Tutorial::Character, &RunRefs::objCharacterUp, true,
         [](TipCallersTest& t, GameManager&) {
             SetGems(0);
             WalkOn();
             t.Frame();
         }},
        {"gems, the hero still waiting for Go", Tutorial::Character, &RunRefs::objCharacterUp, true,
         [](TipCallersTest& t, GameManager&) {
             SetGems(500);
             // The gems suffice and three frames pass; only the missing WalkOn holds the tip back.
             t.Frames(3);
         }},
        {"gold, the hero still waiting for Go", Tutorial::Item, &RunRefs::objItemUp, true,
         [](TipCallersTest& t, GameManager& gm) {
             gm.AddGold(50'000'000);
             t.Frames(3);
         }},
        {"gems during the rest", Tutorial::Character, &RunRefs::objCharacterUp, true,
         [](TipCallersTest& t, GameManager& gm) {
             // The rest begins before the gems and the walking are in place, so there is no frame
             // in which the tip could open during play.
             gm.SetState(GameState::BREAKTIME);
             SetGems(500);
             WalkOn();
             t.Frame();
         }},
        {"no gold", Tutorial::Item, &RunRefs::objItemUp, true,
         [](TipCallersTest& t, GameManager&) {
             WalkOn();
             t.Frame();
         }},
        {"the artifact's panel still up", Tutorial::TipAbility, &RunRefs::objTipAbility, true,
         [](TipCallersTest& t, GameManager& gm) {
             SetField(gm, "isGetArtifact", true);
             t.Frames(3);
         }},
        {"the angel just come in", Tutorial::TipAngel, &RunRefs::objTipAngel, true,
         [](TipCallersTest& t, GameManager& gm) {
             gm.ActiveAngel();
             t.Frame();
         }},
        {"the angel over the rest", Tutorial::TipAngel, &RunRefs::objTipAngel, true,
         [](TipCallersTest& t, GameManager& gm) {
             gm.ActiveAngel();
             gm.SetState(GameState::BREAKTIME);
             // As long as in the case where the tip does open, so it is the rest that refuses it
             // and not the angel's place.
             t.Seconds(3);
         }},
        {"scenery still at the right edge", Tutorial::TipDeco, &RunRefs::objTipDeco, true,
         [](TipCallersTest& t, GameManager& gm) {
             PlaceDeco(gm, 600);
             t.Walk(gm);
         }},
        {"scenery already broken", Tutorial::TipDeco, &RunRefs::objTipDeco, true,
         [](TipCallersTest& t, GameManager& gm) {
             // It stands at 300, where whole scenery would open the tip, and is broken by a press
             // before the first scrolling frame.
             PlaceDeco(gm, 300)->GetComponent<DecoManager>()->OnPress(true);
             t.Walk(gm);
         }},
        {"a chest still at the right edge", Tutorial::TipChest, &RunRefs::objTipChest, true,
         [](TipCallersTest& t, GameManager& gm) {
             PlaceChest(gm, 600);
             t.Walk(gm);
         }},
        {"the second fall", Tutorial::Viral4, &RunRefs::objViral4, true,
         [](TipCallersTest& t, GameManager& gm) { t.GameOverWith(gm, 2, 0); }},
        {"the third fall, no adverts", Tutorial::Viral4, &RunRefs::objViral4, false,
         [](TipCallersTest& t, GameManager& gm) { t.GameOverWith(gm, 3, 0); }},
        {"no kingdom saved", Tutorial::Viral5, &RunRefs::objViral5, true,
         [](TipCallersTest& t, GameManager& gm) { t.GameOverWith(gm, 5, 0); }},
        {"a kingdom saved, no adverts", Tutorial::Viral5, &RunRefs::objViral5, false,
         [](TipCallersTest& t, GameManager& gm) { t.GameOverWith(gm, 1, 1); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameManager& gm = PlayWithOnlyFresh(c.tip, c.ads);
        c.moment(*this, gm);
        EXPECT_FALSE((gm.GetRefs().*c.panel)->activeSelf());
        // Offered again at the next moment: the flag is still 0.
        EXPECT_FALSE(Stored(c.tip));
        // Both copies of the flag are checked: a tip that was refused must not be used up, either
        // in the run or in the store.
        EXPECT_EQ(GetField<int>(gm, TutorialFlags::Info(c.tip).key), 0);
    }
}

// The hero's and the item tab's invitations wait for the run's own first words and the first step.
TEST_F(TipCallersTest, ThePurseWaitsForTheStartTutorialTheStageTitleAndTheFirstStep) {
    FreshDevice();
    // Start is used here and not StartPlaying, because the stage title and the start tutorial are
    // what the test waits through.
    GameManager& fresh = Start();
    // The gems are there from the beginning, so every refusal below comes from the waiting and not
    // from an empty purse.
    SetGems(500);
    Seconds(1);
    EXPECT_FALSE(fresh.GetRefs().objCharacterUp->activeSelf()); // under the stage title
    // About 2.6 seconds in all: the title has given way to the start tutorial, which in turn keeps
    // the invitation back.
    Seconds(1.6);
    EXPECT_TRUE(fresh.GetRefs().objTutorial->activeSelf());
    EXPECT_FALSE(fresh.GetRefs().objCharacterUp->activeSelf());
    fresh.DeactiveTutorialStart();
    fresh.DeactiveTutorialTipCharge();
    Frames(3);                                                  // the stage title's last frame
    EXPECT_FALSE(fresh.GetRefs().objCharacterUp->activeSelf()); // the hero waits for Go
    // The real button is pressed here, and one frame later the invitation is up.
    CharacterManager::Instance()->OnPressGo();
    Frame();
    EXPECT_TRUE(fresh.GetRefs().objCharacterUp->activeSelf());
}

} // namespace
} // namespace corvane::test
