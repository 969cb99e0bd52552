// The charge bar on its own: how full a press makes it, and that it charges once a press, when shown full.
#include <gtest/gtest.h>

#include "run/ChargeBar.h"

namespace {

using corvane::ChargeBar;

TEST(ChargeBarRules, TheBarFillsInTheHerosChargeTime) {
    struct Case {
        double now;
        float pressedAt, seconds, fill;
    };
    const Case cases[] = {{10, 10, 1, 0}, {10.5, 10, 1, 0.5f}, {11, 10, 0.5f, 2}, {9, 10, 1, -1}};
    for (const Case& c : cases) {
        ChargeBar bar;
        bar.SetPressedAt(c.pressedAt);
        EXPECT_FLOAT_EQ(bar.Fill(c.now, c.seconds), c.fill) << c.now << " " << c.seconds;
    }
}

TEST(ChargeBarRules, TheChargeIsReachedOnceAPressAndOnlyOnAShownFullBar) {
    ChargeBar bar;
    EXPECT_FALSE(bar.Reach(false, 1.0f)) << "hidden";
    EXPECT_FALSE(bar.Reach(true, 0.99f)) << "not full";
    EXPECT_TRUE(bar.Reach(true, 1.0f));
    EXPECT_FALSE(bar.Reach(true, 1.0f)) << "once a press";
    bar.SetCharged(false); // the next press
    EXPECT_TRUE(bar.Reach(true, 1.0f));
}

} // namespace
