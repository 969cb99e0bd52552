/*
 * Checks that a pool hands out the most recently returned object first, grows by a batch before it
 * runs dry and refuses returns that no longer match the current hand-out.
 */
#include <gtest/gtest.h>

#include "platform/core/Pool.h"

namespace {

TEST(PoolTest, LastInFirstOutAndGrowthAtOneIdle) {
    int made = 0;
    cv::Pool<int> pool(3, [&] { return ++made; });
    EXPECT_EQ(pool.IdleCount(), 3);
    auto a = pool.Pop(); // 3 idle -> 2
    EXPECT_EQ(a.object, 3);
    auto b = pool.Pop(); // 2 -> 1
    EXPECT_EQ(made, 3);
    auto c = pool.Pop(); // one idle left: a batch is added first
    EXPECT_EQ(made, 6);
    // The batch 4, 5, 6 went on top of the remaining 1, so the newest comes out.
    EXPECT_EQ(c.object, 6);
    EXPECT_TRUE(pool.Push(b.object, b.number));
    EXPECT_EQ(pool.Pop().object, b.object);
}

TEST(PoolTest, StaleOrDoubleReturnsAreRefused) {
    int made = 0;
    cv::Pool<int> pool(4, [&] { return ++made; });
    auto first = pool.Pop();
    EXPECT_TRUE(pool.Push(first.object, first.number));
    EXPECT_FALSE(pool.Push(first.object, first.number)); // already idle
    auto again = pool.Pop();
    ASSERT_EQ(again.object, first.object);
    // Each hand-out gets a new number, so a late return carrying the old one cannot take the
    // object from its present holder.
    EXPECT_NE(again.number, first.number);
    EXPECT_FALSE(pool.Push(first.object, first.number)); // the old timer of the first hand-out
    EXPECT_FALSE(pool.IsIdle(again.object));
    EXPECT_TRUE(pool.Push(again.object, again.number));
    EXPECT_EQ(pool.IdleCount(), 4);
}

TEST(PoolTest, PublishedPoolsReportTheirIdleCount) {
    int made = 0;
    {
        cv::Pool<int> pool(5, [&] { return ++made; });
        pool.Publish("coinPool");
        pool.Pop();
        int idle = -1;
        ASSERT_TRUE(cv::PoolRegistry::IdleCount("coinPool", idle));
        EXPECT_EQ(idle, 4);
    }
    // The pool's name disappears with the pool at the end of the block above.
    int idle = -1;
    EXPECT_FALSE(cv::PoolRegistry::IdleCount("coinPool", idle));
}

} // namespace
