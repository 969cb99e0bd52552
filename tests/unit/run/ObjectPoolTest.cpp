// The pool of scene objects: last in first out, growth by a batch when one idle object is left, and
// returns that end exactly the hand-out they belong to.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Pool.h"
#include "ports/ObjectPool.h"

namespace corvane {
namespace {

class ObjectPoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        cv::Engine::Reset();
        cv::Log::SetEcho(false);
        cv::Log::Clear();
        holder = cv::Object::Create("Holder");
    }

    ObjectPool::Func Factory() {
        return [this] {
            cv::Object* o = cv::Object::Create("Thing", holder);
            o->SetActive(false);
            made.push_back(o);
            return o;
        };
    }

    cv::Object* holder = nullptr;
    std::vector<cv::Object*> made;
};

TEST_F(ObjectPoolTest, GrowsByABatchWhenATakeFindsOneIdleObjectAndLogsIt) {
    ObjectPool pool(3, Factory());
    EXPECT_EQ(pool.IdleCount(), 3);
    pool.pop();
    pool.pop();
    EXPECT_EQ(made.size(), 3u);
    EXPECT_FALSE(cv::Log::Contains("low pool"));
    cv::Object* third = pool.pop(); // one idle left: a batch first, then the newest object
    EXPECT_TRUE(cv::Log::Contains("low pool"));
    EXPECT_EQ(made.size(), 6u);
    EXPECT_EQ(third, made.back());
    EXPECT_EQ(pool.IdleCount(), 3);
    EXPECT_EQ(pool.TotalCount(), 6);
}

TEST_F(ObjectPoolTest, TheObjectLastGivenBackIsTheNextHandedOut) {
    ObjectPool pool(5, Factory());
    cv::Object* a = pool.pop();
    cv::Object* b = pool.pop();
    a->SetActive(true);
    b->SetActive(true);
    EXPECT_TRUE(pool.push(a));
    EXPECT_FALSE(a->activeSelf()); // given back means inactive
    EXPECT_TRUE(pool.push(b));
    EXPECT_EQ(pool.pop(), b);
    EXPECT_EQ(pool.pop(), a);
}

TEST_F(ObjectPoolTest, ALateReturnOfAnEarlierHandOutLeavesTheNextUserAlone) {
    ObjectPool pool(4, Factory());
    cv::Object* obj = pool.pop();
    const uint64_t first = pool.NumberOf(obj);
    ASSERT_NE(first, 0u);
    EXPECT_TRUE(pool.push(obj, first)); // returned early, e.g. by the stage being cleared
    cv::Object* again = pool.pop();     // last in first out: the same object, for someone else
    ASSERT_EQ(again, obj);
    again->SetActive(true);
    const uint64_t second = pool.NumberOf(again);
    EXPECT_NE(second, first);

    EXPECT_FALSE(pool.push(obj, first)); // the first user's timer fires late
    EXPECT_TRUE(again->activeSelf());
    EXPECT_FALSE(pool.IsIdle(again));
    EXPECT_TRUE(pool.push(again, second));
    EXPECT_FALSE(pool.push(again, second)); // once per hand-out
    EXPECT_EQ(pool.IdleCount(), 4);
}

TEST_F(ObjectPoolTest, ADoublePushIsRefused) {
    ObjectPool pool(4, Factory());
    cv::Object* obj = pool.pop();
    ASSERT_TRUE(pool.push(obj));
    const int idle = pool.IdleCount();
    EXPECT_DEBUG_DEATH(EXPECT_FALSE(pool.push(obj)), "pushed twice");
    EXPECT_EQ(pool.IdleCount(), idle); // not on the stack twice: two users could not take it
    EXPECT_EQ(pool.pop(), obj);
    EXPECT_NE(pool.pop(), obj);
}

TEST_F(ObjectPoolTest, SweepsReturnOnlyWhatIsOutAndRefuseStrangers) {
    ObjectPool pool(4, Factory());
    cv::Object* out = pool.pop();
    cv::Object* stranger = cv::Object::Create("Stranger");
    for (cv::Object* o : made)
        pool.ReturnHandedOut(o); // idle ones are skipped without complaint
    EXPECT_TRUE(pool.IsIdle(out));
    EXPECT_EQ(pool.IdleCount(), 4);
    EXPECT_FALSE(pool.push(stranger, 1));
    EXPECT_FALSE(pool.ReturnHandedOut(stranger));
    EXPECT_EQ(pool.IdleCount(), 4);
}

TEST_F(ObjectPoolTest, APublishedPoolIsReadableByName) {
    {
        ObjectPool pool(5, Factory());
        pool.Publish("gemPool");
        pool.pop();
        int idle = -1;
        ASSERT_TRUE(cv::PoolRegistry::IdleCount("gemPool", idle));
        EXPECT_EQ(idle, 4);
    }
    int idle = -1;
    EXPECT_FALSE(cv::PoolRegistry::IdleCount("gemPool", idle));
}

} // namespace
} // namespace corvane
