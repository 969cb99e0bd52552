// Two pictures taking turns: the first shows at once, the other once the interval has run out, and a
// restart begins again with the first.
#include "combat/FrameSwap.h"

#include <gtest/gtest.h>

#include <vector>

namespace corvane {
namespace {

std::vector<int> Steps(FrameSwap& swap, int n, float dt) {
    std::vector<int> shown;
    for (int i = 0; i < n; ++i)
        shown.push_back(swap.Step(dt));
    return shown;
}

TEST(FrameSwapTest, ThePicturesTakeTurnsEveryIntervalStartingWithTheFirst) {
    FrameSwap swap;
    swap.SpeedField() = 0.5f;
    // The interval counts down by a frame at a time and runs out on the frame that finds it at 0 or below.
    EXPECT_EQ(Steps(swap, 7, 0.25f), (std::vector<int>{0, -1, -1, 1, -1, -1, 0}));
}

TEST(FrameSwapTest, ARestartShowsTheFirstPictureNext) {
    FrameSwap swap;
    swap.SpeedField() = 0;
    EXPECT_EQ(swap.Step(0.1f), 0);
    swap.Restart();
    EXPECT_EQ(swap.Step(0.1f), 0);
    EXPECT_EQ(swap.Step(0.1f), 1);
}

} // namespace
} // namespace corvane
