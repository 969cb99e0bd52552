// Where a bonfire starts the rest: its window between x -50 and 0 is crossed, not sampled.
#include <gtest/gtest.h>

#include "combat/BonfireRest.h"

namespace corvane {
namespace {

TEST(BonfireRestTest, AMoveThatTouchesTheWindowReachesItEvenWhenItJumpsOverIt) {
    struct Move {
        const char* what;
        float before, after;
        bool reaches;
    };
    const Move moves[] = {
        {"right of it", 40, 2, false},
        {"onto its right end", 3, 0, false},
        {"into it", 3, -1, true},
        {"inside it", -20, -25, true},
        {"standing in it", -25, -25, true},
        {"over it in one long frame", 30, -90, true},
        {"out of its left end", -49, -60, true},
        {"from its left end on", -50, -60, false},
        {"left of it", -60, -70, false},
    };
    for (const Move& m : moves)
        EXPECT_EQ(BonfireRest::Reaches(m.before, m.after), m.reaches) << m.what;
}

} // namespace
} // namespace corvane
