/*
 * Checks the shared random source: the bounds of its ranges, repeatability from a seed, and
 * scripted values that replace real draws. The source is global state, so the tests seed or script
 * it before relying on its draws.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "platform/core/Random.h"

namespace {

using cv::Random;

TEST(RandomTest, EdgesWhenTheUpperEndIsNotAbove) {
    Random::Seed(5);
    struct Case {
        int a, b, inclusive, exclusive;
    } cases[] = {{3, 3, 3, 3}, {5, 2, 5, 5}, {-1, -1, -1, -1}};
    // When the upper end is not above the lower, both forms return the first argument: (5, 2)
    // gives 5, and (3, 3) gives 3 even with the end excluded.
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
    // A chance succeeds when the draw is below the rate: 0 < 1 passes, 99 < 99 fails, 49 < 50
    // passes and 50 < 50 fails. So rate 0 can never succeed and rate 100 always does.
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
    // 12 is pulled down to 9 and -3 up to 0, while 0.25 already lies in its range. Values are used
    // up in order, one per call.
    Random::Script({12, -3, 0.25});
    EXPECT_EQ(Random::Range(0, 9), 9);
    EXPECT_EQ(Random::RangeExclusive(0, 5), 0);
    EXPECT_FLOAT_EQ(Random::RangeFloat(0, 1), 0.25f);
    EXPECT_EQ(Random::ScriptedLeft(), 0u);
}

// A draw apart leaves the world's draws as they were, stays in its range and takes a scripted value first.
TEST(RandomTest, ADrawApartLeavesTheSharedDrawsAsTheyWere) {
    std::vector<int> plain, withApart;
    Random::Seed(7);
    for (int i = 0; i < 20; ++i)
        plain.push_back(Random::Range(0, 1000));
    Random::Seed(7);
    const uint64_t before = Random::DrawCount();
    bool low = false, high = false;
    for (int i = 0; i < 20; ++i) {
        // Had any of these draws touched the shared sequence, the next Range would differ from the
        // plain run.
        for (int k = 0; k < 30; ++k) {
            const int line = Random::RangeApart(1, 114);
            ASSERT_GE(line, 1);
            ASSERT_LE(line, 114);
            low |= line <= 10;
            high |= line >= 105;
        }
        withApart.push_back(Random::Range(0, 1000));
    }
    EXPECT_EQ(withApart, plain);
    EXPECT_EQ(Random::DrawCount() - before, 20u);
    EXPECT_TRUE(low && high);
    EXPECT_EQ(Random::RangeApart(5, 5), 5);
    // RangeApart takes the 200, clamped to 114, and leaves the 3 for Range.
    Random::Script({200, 3});
    EXPECT_EQ(Random::RangeApart(1, 114), 114);
    EXPECT_EQ(Random::Range(0, 9), 3);
}

} // namespace
