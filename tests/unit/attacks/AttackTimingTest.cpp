// The attack times: a spacing is "more than" within frame rounding, a charge is full once held for its
// time within that rounding, and a published copy written from outside wins over the exact time.
#include "combat/AttackTiming.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

TEST(AttackTimingTest, ASpacingNeedsMoreThanItsLengthBeyondFrameRounding) {
    struct Case {
        double elapsed;
        float spacing;
        bool more;
    };
    const Case cases[] = {{0.3, 0.3f, false},        {static_cast<double>(0.3f), 0.3f, false},
                          {0.3 + 5e-7, 0.3f, false}, {0.301, 0.3f, true},
                          {0.5, 0.3f, true},         {0, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.elapsed);
        EXPECT_EQ(AttackTiming::MoreThan(c.elapsed, c.spacing), c.more);
    }
}

TEST(AttackTimingTest, AChargeIsFullOnceHeldForItsTimeWithinFrameRounding) {
    EXPECT_TRUE(AttackTiming::Reached(1.5, 1.5f));
    EXPECT_TRUE(AttackTiming::Reached(1.5 - 5e-7, 1.5f));
    EXPECT_FALSE(AttackTiming::Reached(1.49, 1.5f));
    EXPECT_TRUE(AttackTiming::Reached(0.2, 0.2f));
}

TEST(AttackTimingTest, TheExactTimeCountsUnlessItsPublishedCopyWasWrittenFromOutside) {
    AttackTiming t;
    const double at = 10.123456789; // not a float: its copy rounds it
    t.Swing(at);
    EXPECT_EQ(t.SwordTime(), static_cast<float>(at));
    EXPECT_NEAR(t.SinceSwing(at + 0.3), 0.3, 1e-12) << "from the exact time, not its float copy";
    t.SwordTimeField() = 10;
    EXPECT_DOUBLE_EQ(t.SinceSwing(10.5), 0.5);

    t.Cast(at);
    EXPECT_NEAR(t.SinceCast(at + 0.1), 0.1, 1e-12);
    EXPECT_DOUBLE_EQ(t.SinceSwing(10.5), 0.5) << "a cast leaves the swing alone";
}

TEST(AttackTimingTest, APressIsHeldUntilReleasedAndCountsFromTheRunsCopyOfItsTime) {
    AttackTiming t;
    EXPECT_FALSE(t.IsButtonDown());
    const float published = t.Press(3.000000001);
    EXPECT_TRUE(t.IsButtonDown());
    EXPECT_EQ(published, 3.0f);
    EXPECT_NEAR(t.SincePress(4.5, published), 1.499999999, 1e-12);
    EXPECT_DOUBLE_EQ(t.SincePress(4.5, 2.0f), 2.5) << "the run moved its copy";
    t.Release();
    EXPECT_FALSE(t.IsButtonDown());
}

} // namespace
} // namespace corvane
