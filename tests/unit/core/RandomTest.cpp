#include <gtest/gtest.h>

#include <set>

#include "platform/core/Random.h"

namespace {

using cv::Random;

TEST(RandomTest, EdgesWhenTheUpperEndIsNotAbove) {
    Random::Seed(5);
    struct Case {
        int a, b, inclusive, exclusive;
    } cases[] = {{3, 3, 3, 3}, {5, 2, 5, 5}, {-1, -1, -1, -1}};
    for (auto c : cases) {
        EXPECT_EQ(Random::Range(c.a, c.b), c.inclusive);
        EXPECT_EQ(Random::RangeExclusive(c.a, c.b), c.exclusive);
    }
}

TEST(RandomTest, RangesStayInsideAndReachBothEnds) {
    Random::Seed(7);
    std::set<int> inclusive, exclusive;
    for (int i = 0; i < 2000; ++i) {
        inclusive.insert(Random::Range(0, 3));
        exclusive.insert(Random::RangeExclusive(0, 3));
        float f = Random::RangeFloat(-1.5f, 2.5f);
        EXPECT_GE(f, -1.5f);
        EXPECT_LE(f, 2.5f);
    }
    EXPECT_EQ(inclusive, (std::set<int>{0, 1, 2, 3}));
    EXPECT_EQ(exclusive, (std::set<int>{0, 1, 2}));
}

TEST(RandomTest, SameSeedSameDraws) {
    Random::Seed(42);
    int a[5];
    for (int& v : a)
        v = Random::Range(0, 1000000);
    Random::Seed(42);
    for (int v : a)
        EXPECT_EQ(Random::Range(0, 1000000), v);
}

TEST(RandomTest, IsChanceDrawsBelowTheRate) {
    Random::Script({0, 99, 49, 50});
    EXPECT_TRUE(Random::IsChance(1));
    EXPECT_FALSE(Random::IsChance(99));
    EXPECT_TRUE(Random::IsChance(50));
    EXPECT_FALSE(Random::IsChance(50));
    Random::Seed(1);
    for (int i = 0; i < 100; ++i) {
        EXPECT_FALSE(Random::IsChance(0));
        EXPECT_TRUE(Random::IsChance(100));
    }
}

TEST(RandomTest, ScriptedDrawsAreClampedIntoTheAskedRange) {
    Random::Script({12, -3, 0.25});
    EXPECT_EQ(Random::Range(0, 9), 9);
    EXPECT_EQ(Random::RangeExclusive(0, 5), 0);
    EXPECT_FLOAT_EQ(Random::RangeFloat(0, 1), 0.25f);
    EXPECT_EQ(Random::ScriptedLeft(), 0u);
}

} // namespace
