// The spawn schedule's clocks, quiet windows, groups, elites, the stage boss, the angel and the bonfire.
#include <gtest/gtest.h>

#include "frontend/SoundManager.h"
#include "platform/anim/Animation.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/ui/UILabel.h"
#include "run/StageModel.h"
#include "tests/unit/world/WorldTest.h"

namespace corvane::test {
namespace {

// Follows one unbroken run by step number without setting a clock by hand, so it checks that the
// starting values and both quiet windows fit together. A change to the unit, a starting value or a
// window's width moves the later step counts as well.
TEST_F(WorldTest, StoryRunWaitsOutTheFirstQuietWindowThenTheClocksGiveTheFirstGroupAndTwoLevelRises) {
    GameManager& gm = StartRun(0);
    ASSERT_FLOAT_EQ(gm.GetSchedule().Unit(), 1.5f);
    // The bonfire clock starts at its maximum: 67 steps of 1.5 units pass before anything else counts.
    Step(gm, 67);
    // The quiet check sees the bonfire clock as it was before the step lowered it: step 67 still
    // reads 2000 - 66 × 1.5 = 1901, above the window's edge at 1900, so the monster clock has not
    // yet moved from 81.
    EXPECT_FLOAT_EQ(GetField<float>(gm, "monsterUpdateCount"), 81);
    EXPECT_FLOAT_EQ(GetField<float>(gm, "decoUpdateCount"), 0);
    EXPECT_FLOAT_EQ(GetField<float>(gm, "monsterLevelupCount"), 1000);
    EXPECT_FLOAT_EQ(GetField<float>(gm, "bonfireUpdateCount"), 2000 - 67 * 1.5f);
    EXPECT_FLOAT_EQ(gm.GetSchedule().Distance(), 67 * 1.5f); // the distance is not quiet
    // 81 units take 54 steps: the group comes at step 121.
    Step(gm, 53);
    // After step 120 the clock stands at 81 - 53 × 1.5 = 1.5. The next step takes it to exactly 0,
    // which already counts as run out.
    EXPECT_EQ(MonstersOut(gm), 0);
    cv::Random::Script({0, 1, 60, 50, 100}); // row 0, one monster, gap 60, a slow follow-up, 100 units
    Step(gm);
    EXPECT_EQ(MonstersOut(gm), 1);
    // The last scripted draw, 100, has become the wait until the next group.
    EXPECT_FLOAT_EQ(GetField<float>(gm, "monsterUpdateCount"), 100);
    EXPECT_EQ(GetField<int>(*LastMonster(gm), "lv"), 1);
    cv::Random::ClearScript();
    // 1000 units take 667 steps from step 68: the first rise at step 734.
    Step(gm, 733 - 121);
    // 666 counted steps leave 1000 - 999 = 1 unit on the level clock, so the rise needs one step
    // more.
    EXPECT_EQ(gm.GetMonsterLevel(), 1);
    Step(gm);
    EXPECT_EQ(gm.GetMonsterLevel(), 2);
    EXPECT_EQ(gm.GetRefs().labelProgress->text, "Progress : 10%");
    // The second quiet window (bonfire clock from 100 down to 0, steps 1268..1334) holds the clocks: the
    // second rise comes at step 1468, not at 1401.
    Step(gm, 1401 - 734);
    EXPECT_EQ(gm.GetMonsterLevel(), 2);
    Step(gm, 1467 - 1401);
    EXPECT_EQ(gm.GetMonsterLevel(), 2);
    Step(gm);
    EXPECT_EQ(gm.GetMonsterLevel(), 3);
}

// At level 21 the lowest row is 20, and a group holds at most level minus row = 1 monster. Both
// draws have a single possible result, so the test needs no script and must hold whatever the
// generator yields.
TEST_F(WorldTest, AtTheStartOfAStageEveryGroupIsOneMonsterOfTheStagesFirstRow) {
    GameManager& gm = StartRun(2);
    ASSERT_EQ(gm.GetMonsterLevel(), 21);
    SetField(gm, "bonfireUpdateCount", -1); // past the quiet windows
    for (int i = 0; i < 20; ++i) {
        int before = MonstersOut(gm);
        // Less than one step's 1.5 units, so the very next step places a group.
        SetField(gm, "monsterUpdateCount", 0.5f);
        Step(gm);
        ASSERT_EQ(MonstersOut(gm), before + 1);
        EXPECT_EQ(GetField<int>(*LastMonster(gm), "lv"), 21);
    }
}

TEST_F(WorldTest, AGroupDrawsItsRowFromTheFourBelowTheLevelAndHoldsUpToLevelMinusRowMonsters) {
    GameManager& gm = StartRun(2);
    SetField(gm, "bonfireUpdateCount", -1);
    gm.SetMonsterLevel(23);
    struct Case {
        double e;
        double count;
        int monsters;
        int level;
    };
    // e is drawn from 20 up to 23; the count from 1 up to 23 - e + 1.
    const Case cases[] = {{20, 3, 3, 21}, {20, 9, 3, 21}, {22, 5, 1, 23}, {0, 1, 1, 21}};
    // Draws outside the asked range are clamped: a count of 9 with row 20 becomes 23 - 20 = 3, a
    // count of 5 with row 22 becomes 1, and row 0 becomes 20. The monster's level is its row plus
    // 1, so row 22 gives level 23.
    for (const Case& c : cases) {
        int before = MonstersOut(gm);
        SetField(gm, "monsterUpdateCount", 0.5f);
        cv::Random::Script({c.e, c.count, 50, 60, 70, 0, 0, 0});
        Step(gm);
        cv::Random::ClearScript();
        EXPECT_EQ(MonstersOut(gm) - before, c.monsters) << c.e;
        EXPECT_EQ(GetField<int>(*LastMonster(gm), "lv"), c.level) << c.e;
        EXPECT_FLOAT_EQ(gm.GetLastHandOut(PoolKind::Monster)->localPosition.y, -155);
        EXPECT_FLOAT_EQ(gm.GetLastHandOut(PoolKind::Monster)->localEulerAngles.z, -180);
        EXPECT_FLOAT_EQ(gm.GetLastHandOut(PoolKind::Monster)->localScale.x, 128);
    }
    // Gaps are drawn for each monster: 750, 750 + 50, 750 + 2 × 60.
    SetField(gm, "monsterUpdateCount", 0.5f);
    cv::Random::Script({20, 3, 50, 60, 70});
    Step(gm);
    cv::Random::ClearScript();
    // The third monster has index 2 and takes the third scripted gap, 70, so it stands at 750 +
    // 140 = 890. The gap is multiplied by the index, not added to the gaps before it.
    EXPECT_FLOAT_EQ(gm.GetLastHandOut(PoolKind::Monster)->localPosition.x, 750 + 2 * 70);
}

TEST_F(WorldTest, AtTheCapTheNextGroupIsTheStageBossAloneAndNothingElseIsPlacedAfterIt) {
    GameManager& gm = StartRun(0);
    // A negative clock lies outside both quiet windows and only sinks further, so the schedule
    // stays active for the rest of the test.
    SetField(gm, "bonfireUpdateCount", -1);
    cv::Object* angel = cv::Object::Create("Angel");
    angel->AddComponent<cv::Animation>();
    angel->SetActive(false);
    SetRef(gm, &RunRefs::objAngel, angel);
    gm.SetMonsterLevel(10);
    SetField(gm, "monsterUpdateCount", 0.5f);
    gm.Invoke("ActiveAngel", 1.5f);         // an angel already on its way
    // Must come before the step that places the boss, because the music checks below need the boss
    // clip to be loaded when the schedule switches to it.
    SoundManager::Instance()->LoadSounds(); // the boot scene's work
    int before = MonstersOut(gm);
    Step(gm);
    ASSERT_EQ(MonstersOut(gm), before + 1);
    MonsterManager* boss = LastMonster(gm);
    EXPECT_EQ(GetField<int>(*boss, "lv"), 10);
    EXPECT_TRUE(boss->IsBoss());
    // Twice the 128 of an ordinary monster.
    EXPECT_FLOAT_EQ(gm.GetLastHandOut(PoolKind::Monster)->localScale.x, 256);
    EXPECT_FLOAT_EQ(gm.GetLastHandOut(PoolKind::Monster)->localPosition.y, -90);
    EXPECT_TRUE(gm.IsBossStage());
    EXPECT_TRUE(gm.GetRefs().objWarning->activeSelf());
    EXPECT_TRUE(cv::Log::Contains("BOSS SETTING" + GetField<std::string>(*boss, "mon_name")));
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt(SaveKeys::CallBossKey(gm.GetSlot().Prefix(), 0), 0), 1);
    EXPECT_EQ(gm.GetRefs().labelProgress->text, "Progress : 100%");
    // Placing the boss also cancels the call made above, not just the angels still to be drawn.
    EXPECT_FALSE(gm.IsInvoking("ActiveAngel"));
    cv::AudioSource* music = SoundManager::Instance()->MusicSource();
    ASSERT_NE(music, nullptr);
    ASSERT_NE(music->clip, nullptr);
    EXPECT_EQ(music->clip->name, "sfx_bgm_boss");

    // No monsters, scenery, chests or angels from now on; the bonfire clock and the distance go on.
    const float monsterClock = GetField<float>(gm, "monsterUpdateCount"),
                decoClock = GetField<float>(gm, "decoUpdateCount");
    // Taken after the boss step, so the comparisons below cover just the steps that follow it.
    const float bonfire = GetField<float>(gm, "bonfireUpdateCount"), distance = gm.GetSchedule().Distance();
    const int decos = DecosOut(gm), monsters = MonstersOut(gm),
              chests = gm.GetPool(PoolKind::Treasure).IdleCount();
    // 3000 steps are 4500 units, far longer than the waits for groups and level rises seen in the
    // other tests, so a clock still running would show.
    Step(gm, 3000);
    EXPECT_EQ(MonstersOut(gm), monsters);
    EXPECT_EQ(DecosOut(gm), decos);
    EXPECT_EQ(gm.GetPool(PoolKind::Treasure).IdleCount(), chests);
    EXPECT_FLOAT_EQ(GetField<float>(gm, "monsterUpdateCount"), monsterClock);
    EXPECT_FLOAT_EQ(GetField<float>(gm, "decoUpdateCount"), decoClock);
    // Multiples of 1.5 of this size are exact in a float, so 3000 subtractions add no rounding
    // error.
    EXPECT_FLOAT_EQ(GetField<float>(gm, "bonfireUpdateCount"), bonfire - 3000 * 1.5f);
    EXPECT_FLOAT_EQ(gm.GetSchedule().Distance(), distance + 3000 * 1.5f);
    // Two seconds outlast the 1.5 second delay of the call, so an angel still on its way would be
    // visible by now.
    Seconds(2);
    EXPECT_FALSE(angel->activeSelf());
}

TEST_F(WorldTest, TheLevelRiseClampsAtTheCapResavesAndStopsForTheBossAtThirty) {
    GameManager& gm = StartRun(2);
    SetField(gm, "bonfireUpdateCount", -1);
    gm.SetMonsterLevel(30);
    SetField(gm, "monsterLevelupCount", 1);
    // Keeps a group from coming in the same step; at the cap it would be the boss, and the test is
    // about the state just before that.
    SetField(gm, "monsterUpdateCount", 1000);
    Step(gm);
    EXPECT_EQ(gm.GetMonsterLevel(), 30);
    EXPECT_TRUE(GetField<bool>(gm, "isBossReady"));
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt(gm.GetSlot().Prefix() + SaveKeys::monLv, 0), 30);
    // The plain share for level 30 would be (30 - 21) / 10 = 90%, but at the cap the label shows
    // the stage as full.
    EXPECT_EQ(gm.GetRefs().labelProgress->text, "Progress : 100%");
    // The level clock starts again even though the level could not rise.
    EXPECT_FLOAT_EQ(GetField<float>(gm, "monsterLevelupCount"), 1000);
}

TEST_F(WorldTest, ProgressShowsTheTruncatedShareOfTheStage) {
    GameManager& gm = StartRun(2);
    EXPECT_EQ(gm.GetRefs().labelProgress->text, "Progress : 0%");
    gm.SetMonsterLevel(25);
    // The stage runs from level 21 to 30, so level 25 has 4 of its 10 levels done. Passing true
    // below shows 100% whatever the level is.
    gm.UpdateProgress(false);
    EXPECT_EQ(gm.GetRefs().labelProgress->text, "Progress : 40%");
    gm.UpdateProgress(true);
    EXPECT_EQ(gm.GetRefs().labelProgress->text, "Progress : 100%");
}

TEST_F(WorldTest, EndlessRunsKeepTheCap63AndPlaceOrdinaryGroupsThereWithoutABoss) {
    GameManager& gm = StartRun(0, SaveKeys::GameModeEndless);
    EXPECT_EQ(gm.GetMonsterLevel(), 31);
    EXPECT_EQ(gm.GetMonsterMaxLevel(), 63);
    SetField(gm, "bonfireMaxCount", 5000);
    // The quiet windows here are above 4900 and from 0 to below 100. Ten steps take just 15 units
    // off 4000, so the clock stays between them.
    SetField(gm, "bonfireUpdateCount", 4000);
    gm.SetMonsterLevel(63);
    for (int i = 0; i < 10; ++i) {
        SetField(gm, "monsterUpdateCount", 0.5f);
        // An elite comes once this clock is down to 500. Setting it back in each round keeps
        // elites out, so the last monster is one of an ordinary group.
        SetField(gm, "monsterEliteCount", 1500);
        Step(gm);
        MonsterManager* m = LastMonster(gm);
        ASSERT_NE(m, nullptr);
        EXPECT_FALSE(m->IsBoss());
        EXPECT_FALSE(GetField<bool>(*m, "isElite"));
        // The lowest row at level 63 is 63 - 4 = 59, and level is row plus 1, hence 60.
        EXPECT_GE(GetField<int>(*m, "lv"), 60);
        EXPECT_LE(GetField<int>(*m, "lv"), 63);
    }
    EXPECT_FALSE(gm.IsBossStage());
}

TEST_F(WorldTest, EndlessElitesComeEveryThousandUnitsAboveGroundAtOneAndAHalfSize) {
    GameManager& gm = StartRun(0, SaveKeys::GameModeEndless);
    SetField(gm, "bonfireMaxCount", 5000);
    SetField(gm, "bonfireUpdateCount", 4500);
    // Keeps ordinary groups away, so that the one monster counted below can only be the elite.
    SetField(gm, "monsterUpdateCount", 10000);
    // 1500 - 500 = 1000 units: 667 steps of 1.5.
    Step(gm, 666);
    EXPECT_EQ(MonstersOut(gm), 0);
    // The first draw is the row, 30, giving level 31; the second is the elite's x position.
    cv::Random::Script({30, 949});
    Step(gm);
    cv::Random::ClearScript();
    ASSERT_EQ(MonstersOut(gm), 1);
    MonsterManager* elite = LastMonster(gm);
    EXPECT_TRUE(GetField<bool>(*elite, "isElite"));
    EXPECT_EQ(GetField<int>(*elite, "lv"), 31);
    EXPECT_FLOAT_EQ(gm.GetLastHandOut(PoolKind::Monster)->localPosition.x, 949);
    EXPECT_FLOAT_EQ(gm.GetLastHandOut(PoolKind::Monster)->localPosition.y, -125);
    EXPECT_FLOAT_EQ(gm.GetLastHandOut(PoolKind::Monster)->localScale.x, 192);
    EXPECT_FALSE(GetField<cv::Object*>(*elite, "objMiniHpBar")->activeSelf());
    // The clock restarts at the full 1500; the half unit by which it passed 500 is not carried
    // over.
    EXPECT_FLOAT_EQ(GetField<float>(gm, "monsterEliteCount"), 1500);
    // High up, the row is capped at 58 (level 59).
    gm.SetMonsterLevel(63);
    // One step takes 501 to 499.5, past the threshold of 500.
    SetField(gm, "monsterEliteCount", 501);
    cv::Random::Script({62, 750});
    Step(gm);
    cv::Random::ClearScript();
    EXPECT_EQ(GetField<int>(*LastMonster(gm), "lv"), 59);
}

TEST_F(WorldTest, EndlessBonfiresComeAtIntervalsThatGrowWithTheLevel) {
    GameManager& gm = StartRun(0, SaveKeys::GameModeEndless);
    struct Case {
        int level;
        double draw;
        float interval;
    };
    // Scripted draws are clamped into the asked range, so the extremes show its ends.
    const Case cases[] = {{31, 1e9, 7000}, {31, 0, 2000},    {62, 1e9, 10000},
                          {62, 0, 2000},   {63, 1e9, 20000}, {63, 0, 7000}};
    for (const Case& c : cases) {
        gm.SetMonsterLevel(c.level);
        // Runs out within the single direct call below, which places a bonfire and draws the next
        // interval.
        SetField(gm, "bonfireUpdateCount", 1);
        cv::Random::Script({c.draw});
        gm.PickupBonfire();
        cv::Random::ClearScript();
        EXPECT_FLOAT_EQ(GetField<float>(gm, "bonfireUpdateCount"), c.interval) << c.level;
        // The maximum must take the new interval too, since the quiet window after a bonfire is
        // measured down from it.
        EXPECT_FLOAT_EQ(GetField<float>(gm, "bonfireMaxCount"), c.interval) << c.level;
        ASSERT_NE(gm.GetLastHandOut(PoolKind::Bonfire), nullptr);
        EXPECT_TRUE(gm.GetLastHandOut(PoolKind::Bonfire)->activeSelf());
        EXPECT_FLOAT_EQ(gm.GetLastHandOut(PoolKind::Bonfire)->localPosition.x, 800);
        // Hands the bonfire back to its pool before the next case asks for one.
        gm.GetPool(PoolKind::Bonfire).push(gm.GetLastHandOut(PoolKind::Bonfire));
    }
}

TEST_F(WorldTest, AroundAnEndlessBonfireNothingElseIsPlaced) {
    GameManager& gm = StartRun(0, SaveKeys::GameModeEndless);
    SetField(gm, "bonfireMaxCount", 4000);
    struct Case {
        float bonfire;
        bool quiet;
    };
    // With a maximum of 4000 the windows are above 3900 and from 0 to below 100. The values sit on
    // and beside the edges: 3900 and 100 are already outside, while 0 is still inside.
    const Case cases[] = {{4000, true},  {3900.5f, true}, {3900, false}, {100, false},
                          {99.5f, true}, {0, true},       {-0.5f, false}};
    for (const Case& c : cases) {
        SetField(gm, "bonfireUpdateCount", c.bonfire);
        SetField(gm, "monsterUpdateCount", 500);
        // Called directly instead of through a step, so the bonfire clock keeps exactly the case's
        // value.
        gm.PickupMonster();
        // An untouched monster clock is the sign of a quiet window; otherwise the call would have
        // lowered it. At 500 it cannot run out, so no group is placed either way.
        EXPECT_EQ(GetField<float>(gm, "monsterUpdateCount") == 500, c.quiet) << c.bonfire;
    }
}

TEST_F(WorldTest, TheAngelIsCalledAfterItsSoundWhenTheChanceHoldsAndTheLevelIsBelowTheCap) {
    GameManager& gm = StartRun(0);
    SetField(gm, "bonfireUpdateCount", -1);
    SetField(gm, "monsterUpdateCount", 10000);
    SetField(gm, "angelUpdateCount", 1);
    // 9 is the highest draw that calls the angel and 10, below, the lowest that does not.
    cv::Random::Script({9});
    Step(gm);
    cv::Random::ClearScript();
    EXPECT_FLOAT_EQ(GetField<float>(gm, "angelUpdateCount"), 300);
    EXPECT_TRUE(gm.IsInvoking("ActiveAngel"));
    // Without this the pending call would still be there and the check after the draw of 10 would
    // fail.
    gm.CancelInvoke("ActiveAngel");
    SetField(gm, "angelUpdateCount", 1);
    cv::Random::Script({10});
    Step(gm);
    cv::Random::ClearScript();
    EXPECT_FALSE(gm.IsInvoking("ActiveAngel"));
    gm.SetMonsterLevel(gm.GetMonsterMaxLevel());
    // The next group at the cap is the boss, which cancels a pending angel. Holding the group back
    // makes sure that it is the level that stops the angel here.
    SetField(gm, "monsterUpdateCount", 10000);
    SetField(gm, "angelUpdateCount", 1);
    cv::Random::Script({0});
    Step(gm);
    cv::Random::ClearScript();
    EXPECT_FALSE(gm.IsInvoking("ActiveAngel"));
}

TEST_F(WorldTest, TheDistanceLabelCountsFiveUnitsAMetre) {
    GameManager& gm = StartRun(0, SaveKeys::GameModeEndless);
    EXPECT_TRUE(gm.GetRefs().objDistance->activeSelf());
    gm.DistanceProceed(62.5f);
    auto* label = gm.GetRefs().objDistance->GetComponentInChildren<cv::UILabel>(true);
    // 62.5 / 5 = 12.5, shown as whole metres.
    EXPECT_EQ(label->text, "12m");
}

} // namespace
} // namespace corvane::test
