// Potion prices: the base from the stages opened, rounded down to its upper half of digits; the doubling
// with each potion held; and a held count large enough to wrap a 32-bit price.
#include "progression/PotionPrice.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

namespace corvane {
namespace {

TEST(PotionPriceTest, TheBaseGrowsWithTheStagesOpenedAndRoundsDown) {
    const int64_t bases[] = {23, 52, 106, 246, 700, 2200, 7800, 28000, 100000, 360000, 1295000, 4656000};
    for (int n = 1; n <= 12; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(PotionPrice::Base(n), bases[n - 1]);
        EXPECT_EQ(PotionPrice::HpPrice(PotionPrice::Base(n), 0), bases[n - 1]);
    }
    EXPECT_EQ(PotionPrice::Base(0), 23); // a slot always has its first stage open
}

TEST(PotionPriceTest, EachPotionHeldRaisesTheNextOnesPrice) {
    const int64_t base = PotionPrice::Base(1);
    EXPECT_EQ(PotionPrice::HpPrice(base, 1), 46);
    EXPECT_EQ(PotionPrice::HpPrice(base, 3), 92);
    EXPECT_EQ(PotionPrice::ManaPrice(base, 0), 18);
    EXPECT_EQ(PotionPrice::ManaPrice(base, 1), 36);
    EXPECT_EQ(PotionPrice::ManaPrice(PotionPrice::Base(12), 2), 24 * 4656000 / 10);
}

TEST(PotionPriceTest, AHeldCountBeyondThirtyTwoBitsPricesWithoutWrapping) {
    const int64_t base = PotionPrice::Base(12);
    EXPECT_EQ(PotionPrice::HpPrice(base, INT_MAX), base * (int64_t{INT_MAX} + 1));
    EXPECT_EQ(PotionPrice::ManaPrice(base, INT_MAX), (8 * int64_t{INT_MAX} + 8) * base / 10);
    EXPECT_GT(PotionPrice::HpPrice(base, INT_MAX), int64_t{INT_MAX});
}

} // namespace
} // namespace corvane
