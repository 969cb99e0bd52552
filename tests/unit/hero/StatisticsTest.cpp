// The four statistics: the levels the character table holds, the cap, the stored keys and the price column
// each is bought from.
#include "combat/Statistics.h"

#include <gtest/gtest.h>

#include <string>

namespace corvane {
namespace {

TEST(StatisticsTest, EachStatisticIsBoughtFromItsOwnPriceColumnAndStoredUnderItsKey) {
    CharacterProperty row;
    row.strMoney = 1;
    row.dexMoney = 2;
    row.intMoney = 3;
    row.hpMoney = 4;
    struct Case {
        Stat stat;
        const char* key;
        int price;
    };
    const Case cases[] = {
        {Stat::STR, "str", 1}, {Stat::DEX, "dex", 2}, {Stat::INT, "int", 3}, {Stat::END, "end", 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(std::string(Statistics::KeyOf(c.stat)), c.key);
        EXPECT_EQ(Statistics::PriceOf(c.stat, row), c.price);
    }
}

TEST(StatisticsTest, LevelsRunFromZeroToTwentyAndTwentyIsTheCap) {
    Statistics s;
    EXPECT_EQ(s.Get(Stat::END), 0);
    s.Set(Stat::END, 19);
    EXPECT_FALSE(s.IsAtCap(Stat::END));
    s.Set(Stat::END, 20);
    EXPECT_TRUE(s.IsAtCap(Stat::END));
    s.SetAll(10);
    EXPECT_EQ(s.Get(Stat::STR) + s.Get(Stat::DEX) + s.Get(Stat::INT) + s.Get(Stat::END), 40);
}

} // namespace
} // namespace corvane
