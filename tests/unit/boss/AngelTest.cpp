// The angel: its flights, the rewards of a tap, the boss fight's third tap, the refusals and its buttons.
#include "combat/AngelManager.h"
#include "platform/anim/Animation.h"
#include "platform/core/Time.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UITexture.h"
#include "ports/PartsNotBuilt.h"
#include "scenes/RunWiring.h"
#include "tests/unit/boss/BossScene.h"

namespace corvane::testing {
namespace {

// Counts what the angel reports to the achievements.
class CountingAchievements : public SilentAchievements {
public:
    void AddTouchAngel() override { ++touches; }
    void AddPassAngel() override { ++passes; }
    // Running totals that are not reset within a test, so a test that loops over cases compares
    // differences.
    int touches = 0, passes = 0;
};

class AngelTest : public BossSceneTest {
protected:
    // The base class has to build the scene first, since both the angel's instance and the
    // RunWiring object are looked up in it.
    void SetUp() override {
        BossSceneTest::SetUp();
        angel = AngelManager::Instance();
        ASSERT_NE(angel, nullptr);
        // Starts from the run's own ports and replaces just the achievements, so the angel's other
        // connections stay those of a real run.
        RunPorts ports = Find("RunWiring")->GetComponent<RunWiring>()->Ports();
        ports.achievements = &achievements;
        angel->Connect(ports);
    }
    // A flight, as the run shows the angel.
    void Fly() {
        gm->ActiveAngel();
        Steps(1);
        ASSERT_TRUE(angel->IsFlying());
    }
    // Objects of this kind now handed out: everything the pool has made less what lies idle in it.
    int Out(PoolKind kind) { return gm->GetPool(kind).TotalCount() - gm->GetPool(kind).IdleCount(); }
    // Every draw lands on `value`, clamped into its range.
    static void ScriptAll(double value) {
        // Values left from an earlier script would otherwise be drawn before these.
        cv::Random::ClearScript();
        for (int i = 0; i < 64; ++i)
            cv::Random::ScriptAppend(value);
    }

    AngelManager* angel = nullptr;
    // The angel reports through this object's address long after SetUp has returned, so it has to
    // be a member and not a local there.
    CountingAchievements achievements;
};

TEST_F(AngelTest, EachFlightIsOnePassAcrossTheScreenAndAnUntouchedAngelCountsAsPassed) {
    Fly();
    const int steps = static_cast<int>(9.0 / 0.9 / kStep) + 10; // the longest flight at its own pace
    Steps(steps);
    EXPECT_FALSE(angel->IsFlying());
    EXPECT_FLOAT_EQ(angel->gameObject->localPosition.x, AngelManager::kStartX);
    EXPECT_FLOAT_EQ(angel->gameObject->localPosition.y, AngelManager::kStartY);
    EXPECT_EQ(achievements.passes, 1);
    EXPECT_TRUE(GetField<bool>(*gm, "bAngelStone"));
    // A second wait of the same length, without a new flight, shows that the pass is counted when
    // a flight ends and not on each step the angel is idle.
    Steps(steps);
    EXPECT_EQ(achievements.passes, 1) << "one pass for one flight";
}

TEST_F(AngelTest, ATapDropsGoldCutToTwoDigitsAndItsChancesAndClearsTheAngelStone) {
    // Monster level 91: row 90 drops 35200 (the draw from 17601 to 52800).
    gm->SetMonsterLevel(91);
    // Monster levels count from 1 and rows from 0. The coin numbers below rest on this row's
    // money, so a changed table stops the test here.
    ASSERT_EQ(gm->GetMonsterRow(90).drop_money, 35200);
    Fly();
    const int coins = Out(PoolKind::Coin);
    // The gold's draw at its lowest (17601 -> 17000), then every chance succeeds.
    ScriptAll(0);
    angel->OnPress(true);
    // 17601 is cut to 17000, which is paid as 1 x 10000 and 7 x 1000, so eight coins leave the
    // pool.
    EXPECT_EQ(Out(PoolKind::Coin) - coins, 1 + 7) << "17000: one coin of 10000, seven of 1000";
    EXPECT_EQ(Out(PoolKind::Gem), 91 / 15 + 1);
    EXPECT_EQ(Out(PoolKind::Key), 1);
    EXPECT_EQ(Out(PoolKind::Potion), 1);
    EXPECT_EQ(Out(PoolKind::ManaPotion), 1);
    EXPECT_FALSE(GetField<bool>(*gm, "bAngelStone"));
    EXPECT_EQ(achievements.touches, 1);
    // A release is no tap.
    angel->OnPress(false);
    EXPECT_EQ(achievements.touches, 1);
}

// The counter goes 1, 2 and then back to 0 on the tap that hands out the special item. With the
// draws scripted to 0, each of the first two taps also gives a mana potion.
TEST_F(AngelTest, InABossFightTheThirdTapGivesTheMeteorAndSendsTheAngelOffAndTheNextCountsFromOne) {
    CallBoss(1);
    Steps(1);
    Fly();
    angel->ChangeButtonType();
    ScriptAll(0);
    angel->OnPress(true);
    angel->OnPress(true);
    EXPECT_EQ(angel->GetCounter(), 2);
    EXPECT_EQ(Out(PoolKind::Coin), 0) << "no gold in a boss fight";
    EXPECT_EQ(Out(PoolKind::ManaPotion), 2);
    EXPECT_EQ(Out(PoolKind::Special), 0);

    angel->OnPress(true);
    // Has to hold before the next line, which follows the pointer to the last special item handed
    // out.
    ASSERT_EQ(Out(PoolKind::Special), 1);
    auto* item = gm->GetLastHandOut(PoolKind::Special)->GetComponentInChildren<cv::UITexture>(true);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->textureName(), "item2_scroll") << "the second special-item texture: the meteor shower";
    EXPECT_EQ(angel->GetCounter(), 0);
    EXPECT_FALSE(Find("LBButton")->activeSelf());
    EXPECT_FALSE(Find("RBButton")->activeSelf());
    // The flight is not cut off by the third tap: it goes on at 1.5 in place of the usual 0.9.
    EXPECT_FLOAT_EQ(angel->gameObject->GetComponent<cv::Animation>()->CurrentState()->speed, 1.5f);

    // The departing angel still takes taps. This one opens a new count and must not give a second
    // special item.
    angel->OnPress(true);
    EXPECT_EQ(angel->GetCounter(), 1);
    EXPECT_EQ(Out(PoolKind::Special), 1);
}

TEST_F(AngelTest, TapsAreRefusedInTheShopPausedGameOverAtTimeScaleZeroAndWithNoFlight) {
    struct Refusal {
        const char* what;
        GameState state;
        float timeScale;
        bool flying;
    };
    // Each row but the last breaks one condition for a tap. The last is the counterpart that must
    // be accepted, so the test can't pass merely because no tap ever counts.
    const Refusal refusals[] = {
        {"shop", GameState::SHOP, 1, true},          {"pause", GameState::PAUSE, 1, true},
        {"game over", GameState::GAMEOVER, 1, true}, {"time scale 0", GameState::PLAY, 0, true},
        {"no flight", GameState::PLAY, 1, false},    {"break time: allowed", GameState::BREAKTIME, 1, true}};
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.what);
        // Play and normal time are restored before each flight, because Fly steps the scene and
        // expects the angel to be flying. The state under test is set only after that.
        SetField(*gm, "gameState", GameState::PLAY);
        cv::Time::SetTimeScale(1);
        if (r.flying)
            Fly();
        else
            angel->gameObject->GetComponent<cv::Animation>()->Stop();
        SetField(*gm, "gameState", r.state);
        cv::Time::SetTimeScale(r.timeScale);
        const int touches = achievements.touches;
        angel->OnPress(true);
        angel->AngelButtonOK();
        // An accepted row counts 2: one touch from the press and one from the OK button, which has
        // to obey the same refusals.
        const bool allowed = r.state == GameState::BREAKTIME;
        EXPECT_EQ(achievements.touches - touches, allowed ? 2 : 0);
    }
    // The time scale is global, so it must not stay at the last row's value for later tests.
    cv::Time::SetTimeScale(1);
}

TEST_F(AngelTest, AnOfferTurnedDownHidesBothButtonsUntilTheNextFlightShowsOneAgain) {
    Fly();
    const bool left = Find("LBButton")->activeSelf(), right = Find("RBButton")->activeSelf();
    EXPECT_NE(left, right) << "one of the two is shown";
    // The button numbers are 1 for the left and 2 for the right, and the one on show has to be the
    // one accepted.
    EXPECT_TRUE(angel->IsCorrectButton(left ? 1 : 2));
    angel->AngelButtonCancel();
    EXPECT_FALSE(Find("LBButton")->activeSelf());
    EXPECT_FALSE(Find("RBButton")->activeSelf());
    // 600 steps of 0.02 s are 12 s, longer than the 10 s of the longest flight, so the first
    // flight is over before the next begins.
    Steps(600);
    Fly();
    EXPECT_NE(Find("LBButton")->activeSelf(), Find("RBButton")->activeSelf());
    // The OK button takes the reward and shows a button again.
    ScriptAll(0);
    angel->AngelButtonOK();
    EXPECT_EQ(achievements.touches, 1);
    EXPECT_TRUE(Find("LBButton")->activeSelf());
}

// Every flight pattern has its own animation state at 0.9. Closing the tip before any flight sets
// 0.5, and starting the flight must not put 0.9 back.
TEST_F(AngelTest, ItsFlightsGoAtTheirOwnPaceAndAPaceSetBeforeTheFirstFlightIsKept) {
    auto* flights = angel->gameObject->GetComponent<cv::Animation>();
    for (int n = 1; n <= AngelManager::kFlights; ++n)
        EXPECT_FLOAT_EQ(flights->GetState("angel_pattern_" + std::to_string(n))->speed, 0.9f);
    gm->DeactiveTutorialTipAngel(); // closing the angel tip
    Fly();
    EXPECT_FLOAT_EQ(flights->CurrentState()->speed, 0.5f);
}

// Goes through the button component rather than calling OnPress, so it covers the wiring too.
// Press and release together must count as one touch.
TEST_F(AngelTest, ThePressTargetOnTheAngelIsTheToolkitsPress) {
    Fly();
    ScriptAll(0);
    auto* press = angel->gameObject->GetComponent<cv::UIButton>();
    ASSERT_NE(press, nullptr);
    press->Press();
    press->Release();
    EXPECT_EQ(achievements.touches, 1);
    EXPECT_NE(angel->gameObject->GetComponent<cv::BoxCollider>(), nullptr);
}

} // namespace
} // namespace corvane::testing
