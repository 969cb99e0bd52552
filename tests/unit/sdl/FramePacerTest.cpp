#include "platform/backend/sdl/FramePacer.h"

#include <gtest/gtest.h>

namespace {

using cv::sdl::FramePacer;

constexpr double kPeriod = 1.0 / 60.0;

TEST(FramePacerTest, DeadlinesAdvanceByWholePeriodsSoLateWakingDoesNotSlowTheRate) {
    FramePacer pacer(kPeriod);
    double now = 10.0;
    const double first = pacer.Next(now);
    EXPECT_DOUBLE_EQ(first, now + kPeriod);
    // Each frame ends 0.3 ms after its deadline (a sleep waking late): 60 frames still take one second.
    double deadline = first;
    for (int i = 0; i < 60; ++i) {
        now = deadline + 0.0003;
        deadline = pacer.Next(now);
    }
    EXPECT_NEAR(deadline - first, 60 * kPeriod, 1e-9);
}

TEST(FramePacerTest, AfterAStallItStartsAfreshInsteadOfRacing) {
    FramePacer pacer(kPeriod);
    const double first = pacer.Next(5.0);
    const double afterStall = first + 0.5; // a frame took half a second
    EXPECT_DOUBLE_EQ(pacer.Next(afterStall), afterStall + kPeriod);
    pacer.Reset();
    EXPECT_DOUBLE_EQ(pacer.Next(9.0), 9.0 + kPeriod);
}

TEST(FramePacerTest, TheWaitSleepsAllButTheLastFractionOfAMillisecond) {
    struct Case {
        double left; // seconds to the deadline
        double sleep;
    };
    const Case cases[] = {
        {0.016, 0.016 - FramePacer::kSpinSeconds}, // a whole frame's wait: nearly all asleep
        {0.0012, 0.0012 - FramePacer::kSpinSeconds},
        {FramePacer::kSpinSeconds / 2, 0}, // close to the deadline: spin the rest
        {-0.002, 0},                       // already late: go at once
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.left);
        EXPECT_NEAR(FramePacer::SleepSeconds(100.0, 100.0 + c.left), c.sleep, 1e-12);
    }
}

} // namespace
