// The streak rule the kill streak, the air-hit combo and the scenery combo share.
#include <gtest/gtest.h>

#include "run/StreakCounter.h"

namespace {

using corvane::StreakCounter;

TEST(StreakCounterRules, AnEventWithinTheWindowAddsOneAndAnyOtherStartsAgainAtOne) {
    struct Step {
        double at;
        int count;
    };
    const Step steps[] = {{10.0, 1}, {10.5, 2}, {11.25, 3}, {12.25, 1}, {12.5, 2}, {100, 1}};
    StreakCounter streak(1.0);
    for (const Step& s : steps)
        EXPECT_EQ(streak.Count(s.at), s.count) << s.at;
}

TEST(StreakCounterRules, TheWindowIsOpenAtItsEndAndTheFirstEventCanFollowTheStart) {
    StreakCounter combo(0.5, 1, 2.0); // the scenery combo starts at the run's start
    EXPECT_EQ(combo.Count(2.25), 2);
    EXPECT_EQ(combo.Count(2.75), 1) << "exactly the window apart is too late";
    StreakCounter air(1.0, 0);
    EXPECT_EQ(air.Current(), 0);
    EXPECT_EQ(air.Count(0), 1) << "the time before any event is far in the past";
}

} // namespace
