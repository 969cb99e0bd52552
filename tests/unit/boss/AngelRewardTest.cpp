// The angel's gold: the ends of its draw and the cut to two significant digits.
#include <gtest/gtest.h>

#include "combat/AngelReward.h"

namespace corvane {
namespace {

// Pins the reward arithmetic where integer division shows: 41 / 2 truncates to 20, so the draw
// runs from 20 + 1 = 21 to 41 + 20 = 61. The tests share no state, and each calls static functions
// of AngelReward with plain numbers.
TEST(AngelRewardTest, TheDrawRunsFromHalfPlusOneToOneAndAHalfTimesTheDropMoney) {
    EXPECT_EQ(AngelReward::Lowest(40), 21);
    EXPECT_EQ(AngelReward::Highest(40), 60);
    EXPECT_EQ(AngelReward::Lowest(41), 21);
    EXPECT_EQ(AngelReward::Highest(41), 61);
    EXPECT_EQ(AngelReward::Lowest(720000), 360001);
    EXPECT_EQ(AngelReward::Highest(720000), 1080000);
}

// The cut truncates and does not round: 9876 becomes 9800, not 9900. Below 1000 an amount passes
// unchanged, and the largest int must come through without overflow.
TEST(AngelRewardTest, FromAThousandOnAmountsKeepTwoSignificantDigits) {
    struct Cut {
        int in, out;
    };
    const Cut cuts[] = {{0, 0},
                        {21, 21},
                        {999, 999},
                        {1000, 1000},
                        {1099, 1000},
                        {9876, 9800},
                        {12345, 12000},
                        {98765, 98000},
                        {1080000, 1000000},
                        {1999999, 1900000},
                        {2147483647, 2100000000}};
    for (const Cut& c : cuts)
        EXPECT_EQ(AngelReward::CutToTwoDigits(c.in), c.out) << c.in;
}

// The division truncates before the one is added: 14 / 15 + 1 is 1, 63 / 15 + 1 is 5.
TEST(AngelRewardTest, GemsAreTheMonsterLevelOverFifteenPlusOne) {
    EXPECT_EQ(AngelReward::Gems(1), 1);
    EXPECT_EQ(AngelReward::Gems(14), 1);
    EXPECT_EQ(AngelReward::Gems(15), 2);
    EXPECT_EQ(AngelReward::Gems(63), 5);
}

} // namespace
} // namespace corvane
