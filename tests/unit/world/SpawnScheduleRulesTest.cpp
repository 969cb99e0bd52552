// The spawn schedule's clocks on their own: the quiet windows, the scenery and level clocks, the level's
// rise and cap, what the monster clocks call for, the angel and the bonfire.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "run/SpawnSchedule.h"

namespace {

using corvane::SpawnSchedule;
using Placement = SpawnSchedule::Placement;

// Exercises the spawn schedule without a run. Each advance call moves its clocks by the current
// unit, so a test picks a unit large enough to run a clock out in one or a few calls and then asks
// what is due. The unit must therefore be set before advancing, and the questions come after. Some
// answers also change the schedule, as when an elite that has been called for winds its clock
// again, so the order and number of calls matter.
SpawnSchedule At(float unit) {
    SpawnSchedule s;
    s.SetUnit(unit);
    return s;
}

TEST(SpawnScheduleRules, NothingIsPlacedWithinAHundredUnitsOfEitherEndOfTheBonfireInterval) {
    struct Case {
        float bonfire;
        bool quiet;
    };
    // With an interval of 4000 the quiet stretches run from above 3900 up to 4000 and from 0 up to
    // just below 100. Exactly 3900 and 100 are open, and so are values below zero or above the
    // interval.
    const Case cases[] = {{4000, true},  {3900.5f, true}, {3900, false},  {100, false},
                          {99.5f, true}, {0, true},       {-0.5f, false}, {4000.5f, false}};
    for (const Case& c : cases) {
        SpawnSchedule s;
        s.SetBonfireInterval(4000);
        // The bonfire clock runs down from the interval: take it to the case's value in one step.
        s.SetUnit(4000 - c.bonfire);
        s.AdvanceBonfire(false);
        EXPECT_EQ(s.InQuietWindow(), c.quiet) << c.bonfire;
        EXPECT_EQ(s.IsHeld(), c.quiet) << c.bonfire;
    }
    SpawnSchedule boss = At(1000);
    boss.AdvanceBonfire(false); // halfway between two bonfires
    EXPECT_FALSE(boss.IsHeld());
    // Holding has two causes: outside the quiet windows, a boss stage alone is enough.
    boss.SetBossStage(true);
    EXPECT_TRUE(boss.IsHeld());
}

TEST(SpawnScheduleRules, ThePieceOfSceneryIsDueOnceTheClockPassesTwentyAndItStartsAgain) {
    SpawnSchedule s = At(1.5f);
    int due = 0, steps = 0;
    while (due == 0) {
        ++steps;
        due += s.AdvanceDeco() ? 1 : 0;
    }
    EXPECT_EQ(steps, 14); // 14 × 1.5 = 21 > 20; 13 × 1.5 = 19.5 is not
    // The clock has gone back to the start, so one more step of 1.5 is far from due.
    EXPECT_FALSE(s.AdvanceDeco());
}

TEST(SpawnScheduleRules, TheLevelRisesEveryThousandUnitsUnlessTheBossIsReadyAndComesBackToItsCap) {
    SpawnSchedule s = At(500);
    s.SetStageCap(false, 2); // cap 30
    s.SetLevel(29);
    EXPECT_FALSE(s.AdvanceMonsterClocks());
    // Two advances of 500 reach the thousand; the first alone was not enough.
    ASSERT_TRUE(s.AdvanceMonsterClocks());
    EXPECT_TRUE(s.RaiseLevel());
    EXPECT_FALSE(s.CapLevel());
    EXPECT_EQ(s.Level(), 30);
    // With the level at its cap of 30 this marks the boss as ready, and from then on the level no
    // longer rises.
    s.CheckReadyBoss();
    EXPECT_FALSE(s.RaiseLevel()) << "the boss is ready at 30";
    EXPECT_EQ(s.Level(), 30);

    SpawnSchedule over;
    over.SetStageCap(false, 0);
    // A level set above the cap is not refused at once; CapLevel brings it back from 11 to 10 and
    // reports that it did.
    over.SetLevel(11);
    EXPECT_TRUE(over.CapLevel());
    EXPECT_EQ(over.Level(), 10);
}

TEST(SpawnScheduleRules, TheCapIsTheStagesTenthLevelOrSixtyThreeInEndlessMode) {
    SpawnSchedule s;
    for (int stage = 0; stage < 12; ++stage) {
        s.SetStageCap(false, stage);
        EXPECT_EQ(s.MaxLevel(), stage * 10 + 10) << stage;
    }
    // Stage 2 would give 30, but endless mode ignores the stage.
    s.SetStageCap(true, 2);
    EXPECT_EQ(s.MaxLevel(), 63);
    s.StartEndless();
    EXPECT_EQ(s.Level(), 31);
    EXPECT_EQ(s.MaxLevel(), 63);
}

TEST(SpawnScheduleRules, TheMonsterClockCallsForAGroupOrAtTheStoryCapTheBossAndAnEliteComesFirst) {
    struct Case {
        const char* name;
        bool elite, endless;
        int level;
        Placement placement;
    };
    // The boss needs both the cap and story mode: level 10 at stage 0 calls for him, while 63 in
    // endless mode still gives a group. An elite goes ahead of the group even though both clocks
    // have run out.
    const Case cases[] = {{"below the cap", false, false, 9, Placement::Group},
                          {"at the cap", false, false, 10, Placement::StageBoss},
                          {"endless at its cap", false, true, 63, Placement::Group},
                          {"an elite is due", true, true, 40, Placement::Elite}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SpawnSchedule s = At(1000); // every clock runs out in one step
        s.SetEliteMode(c.elite);
        s.SetStageCap(c.endless, 0);
        s.SetLevel(c.level);
        s.AdvanceMonsterClocks();
        EXPECT_EQ(s.NextPlacement(c.endless), c.placement);
    }
    SpawnSchedule quiet = At(1);
    quiet.AdvanceMonsterClocks();
    EXPECT_EQ(quiet.NextPlacement(false), Placement::None) << "81 units to the first group";
}

TEST(SpawnScheduleRules, AnEliteWindsItsClockAgainAndTheGroupWaitsForItsOwn) {
    SpawnSchedule s = At(1000);
    s.SetEliteMode(true);
    s.AdvanceMonsterClocks(); // the elite clock: 1500 - 1000 = 500, due
    EXPECT_EQ(s.NextPlacement(true), Placement::Elite);
    // Asking is not a pure query: the first answer wound the elite clock again, so the same
    // question now falls through to the group.
    EXPECT_EQ(s.NextPlacement(true), Placement::Group) << "the group clock ran out too";
    s.SetMonsterClock(100);
    EXPECT_EQ(s.NextPlacement(true), Placement::None);
}

TEST(SpawnScheduleRules, TheAngelIsDueEveryThreeHundredUnits) {
    SpawnSchedule s = At(100);
    int due = 0;
    for (int i = 0; i < 9; ++i) {
        s.AdvanceMonsterClocks();
        // An angel that is due restarts its count: 9 × 100 units give three. If it stayed due,
        // steps three to nine would count seven.
        due += s.AngelDue() ? 1 : 0;
    }
    EXPECT_EQ(due, 3);
}

TEST(SpawnScheduleRules, ABonfireIsDueOnlyInEndlessModeOnceItsClockRunsOut) {
    // 3000 units exceed the starting interval of 2000, so only the mode keeps this bonfire from
    // being due.
    SpawnSchedule story = At(3000);
    EXPECT_FALSE(story.AdvanceBonfire(false));
    SpawnSchedule endless = At(1000);
    EXPECT_FALSE(endless.AdvanceBonfire(true));
    EXPECT_TRUE(endless.AdvanceBonfire(true)); // 2000 units down to 0
    // The longer interval applies to the next bonfire, which another 1000 units do not reach.
    endless.SetBonfireInterval(7000);
    EXPECT_FALSE(endless.AdvanceBonfire(true));
}

TEST(SpawnScheduleRules, TheDistanceCountsFiveUnitsAMetre) {
    SpawnSchedule s;
    // 62.5 / 5 is 12.5, and the fraction is dropped rather than rounded.
    s.Proceed(62.5f);
    EXPECT_EQ(s.Metres(), 12);
    s.SetDistance(4.9f);
    EXPECT_EQ(s.Metres(), 0);
    // Beyond what a whole number of metres can hold, or not a number at all.
    s.SetDistance(std::numeric_limits<float>::infinity());
    // Converting such a float straight to an integer is undefined in C++, so infinity is held at
    // the largest value and not-a-number becomes 0.
    EXPECT_EQ(s.Metres(), std::numeric_limits<int64_t>::max());
    s.SetDistance(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(s.Metres(), 0);
}

} // namespace
