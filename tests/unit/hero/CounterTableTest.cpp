// The four counters: keys held within 0..999, the others stopping at nine digits and at the low end of the
// int range, the stored keys, and which counts the shop is told about.
#include "combat/CounterTable.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace corvane {
namespace {

// The tests drive a CounterTable through Set, Add and Get, or ask its static rules (Bounded,
// KeyOf, IsShopWare) directly, and compare the answers with small tables of cases. Each case
// starts from a new table, so no count carries over. The two int limits make sums that int cannot
// hold, which shows that the bound is applied without overflowing first.
constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

TEST(CounterTableTest, KeysStayWithinZeroTo999) {
    struct Case {
        int start, add, expected;
    };
    const Case cases[] = {{5, 2000, 999}, {999, 1, 999},  {5, -10, 0},
                          {5, 3, 8},      {0, kMax, 999}, {0, kMin, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + " + " + std::to_string(c.add));
        CounterTable t;
        t.Set(Counter::Key, c.start);
        EXPECT_EQ(t.Add(Counter::Key, c.add), c.expected);
        EXPECT_EQ(t.Get(Counter::Key), c.expected);
    }
}

TEST(CounterTableTest, OtherCountsGoBelowZeroButStopAtNineDigitsAndTheLowEndOfTheIntRange) {
    for (Counter c : {Counter::HpPotion, Counter::ManaPotion, Counter::Gem}) {
        SCOPED_TRACE(CounterTable::KeyOf(c));
        CounterTable t;
        t.Set(c, 5);
        EXPECT_EQ(t.Add(c, -7), -2);
        // 999999998 + 5 is 1000000003, which has ten digits, so the count stops at 999999999.
        t.Set(c, 999999998);
        EXPECT_EQ(t.Add(c, 5), 999999999);
        t.Set(c, kMax);
        EXPECT_EQ(t.Add(c, 1), 999999999);
        // kMin + 1 - 5 lies four below the int range; the count has to stay at kMin and not wrap
        // round to a large positive one.
        t.Set(c, kMin + 1);
        EXPECT_EQ(t.Add(c, -5), kMin);
    }
}

TEST(CounterTableTest, AStoredCountIsBoundedAsAnAddedOne) {
    EXPECT_EQ(CounterTable::Bounded(Counter::Key, 5000), 999);
    EXPECT_EQ(CounterTable::Bounded(Counter::Key, -3), 0);
    EXPECT_EQ(CounterTable::Bounded(Counter::Gem, -3), -3);
    // 1LL << 40 needs more than 32 bits. Cut down to an int before the check it would become 0 and
    // not the upper bound.
    EXPECT_EQ(CounterTable::Bounded(Counter::HpPotion, 1LL << 40), 999999999);
}

TEST(CounterTableTest, EachCounterHasItsStoredKeyAndOnlyThePotionsAreTheShops) {
    struct Case {
        Counter counter;
        const char* key;
        bool shopWare;
        int fresh;
    };
    const Case cases[] = {{Counter::HpPotion, "hpPotion", true, 1},
                          {Counter::ManaPotion, "manaPotion", true, 1},
                          {Counter::Gem, "gem", false, 0},
                          {Counter::Key, "key", false, 0}};
    // A table nobody has set holds one potion of each sort and no gems or keys.
    const CounterTable fresh;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(std::string(CounterTable::KeyOf(c.counter)), c.key);
        EXPECT_EQ(CounterTable::IsShopWare(c.counter), c.shopWare);
        EXPECT_EQ(fresh.Get(c.counter), c.fresh);
    }
}

} // namespace
} // namespace corvane
