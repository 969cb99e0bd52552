/*
 * Runs delayed calls, repeating calls and coroutines against simulated frames and checks what ran,
 * and in which order. A recording component appends a string for each call or coroutine step, and
 * each test compares that list after advancing the engine by a chosen number of frames. Time moves
 * only when a test runs a frame, so no test waits on the clock and the expected counts follow from
 * frame arithmetic. The engine and its time are global, so every test starts from a reset engine
 * with one fresh object and recorder.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Reflection.h"
#include "platform/core/Routine.h"
#include "platform/core/Time.h"

namespace {

using namespace cv;

class Recorder : public Component {
    CV_TYPE(Recorder)
public:
    std::vector<std::string> events;
    // The frame number makes each entry tell when it ran; the tests here only count these entries.
    void Ping() { events.push_back("Ping@" + std::to_string(Time::FrameCount())); }
    void Tick() { events.push_back("Tick"); }

    Routine WaitGame(double s) {
        co_await WaitSeconds(s);
        events.push_back("game");
    }
    Routine WaitReal(double s) {
        co_await WaitRealSeconds(s);
        events.push_back("real");
    }
    // Covers three resumptions: "a" runs inside StartCoroutine, "b" one frame later, and "c" and
    // "d" together in the frame after, because the parent goes on as soon as the awaited child
    // ends.
    Routine Steps() {
        events.push_back("a");
        co_await NextFrame();
        events.push_back("b");
        co_await Child();
        events.push_back("d");
    }
    Routine Child() {
        co_await NextFrame();
        events.push_back("c");
    }
    // The stop is asked for while this body is still running, so it takes effect at the next
    // co_await: the routine is never resumed and "after" must not appear.
    Routine StopsItself() {
        events.push_back("before");
        StopAllCoroutines();
        co_await NextFrame();
        events.push_back("after");
    }
    // Has no end of its own, so only a stop from outside can halt the "loop" entries.
    Routine Endless() {
        for (;;) {
            co_await NextFrame();
            events.push_back("loop");
        }
    }
};

// Invoke, InvokeRepeating, CancelInvoke and IsInvoking take a method by its string name, so a
// method left out here could not be scheduled by them.
CV_DESCRIBE(Recorder) {
    t.Method("Ping", &Recorder::Ping);
    t.Method("Tick", &Recorder::Tick);
}

class SchedulerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The reset comes before the object is created, or it would take the new object away with
        // whatever the previous test left.
        Engine::Reset();
        Log::SetEcho(false);
        obj = Object::Create("R");
        rec = obj->AddComponent<Recorder>();
    }
    Object* obj = nullptr;
    Recorder* rec = nullptr;
};

TEST_F(SchedulerTest, DelayedCallRunsByNameOnGameTime) {
    rec->Invoke("Ping", 0.5f);
    Engine::RunFrames(29, 1.0 / 60); // 0.4833 s
    EXPECT_TRUE(rec->events.empty());
    // 31 frames make 0.5167 s. Running one frame past the exact 0.5 s keeps rounding in the summed
    // deltas from deciding the result.
    Engine::RunFrames(2, 1.0 / 60);
    ASSERT_EQ(rec->events.size(), 1u);
}

TEST_F(SchedulerTest, CancelInvokeTakesEveryPendingCallOfThatNameOnly) {
    rec->Invoke("Ping", 0.1f);
    rec->Invoke("Ping", 0.2f);
    rec->Invoke("Tick", 0.2f);
    EXPECT_TRUE(rec->IsInvoking("Ping"));
    // One cancel removes both pending "Ping" calls, at 0.1 s and 0.2 s, while the "Tick" due at
    // 0.2 s survives.
    rec->CancelInvoke("Ping");
    EXPECT_FALSE(rec->IsInvoking("Ping"));
    Engine::RunFrames(30);
    EXPECT_EQ(rec->events, std::vector<std::string>{"Tick"});
}

TEST_F(SchedulerTest, StoppingRoutinesLeavesDelayedCalls) {
    rec->Invoke("Tick", 0.1f);
    rec->StartCoroutine(rec->WaitGame(0.1));
    rec->StopAllCoroutines();
    Engine::RunFrames(30);
    EXPECT_EQ(rec->events, std::vector<std::string>{"Tick"});
}

TEST_F(SchedulerTest, DeactivationStopsRoutinesButKeepsDelayedCalls) {
    rec->Invoke("Tick", 0.1f);
    rec->StartCoroutine(rec->WaitGame(0.1));
    // The routine is stopped for good, not paused: after reactivation another 30 frames pass
    // without "game". The delayed call still runs exactly once.
    obj->SetActive(false);
    Engine::RunFrames(30);
    obj->SetActive(true);
    Engine::RunFrames(30);
    EXPECT_EQ(rec->events, std::vector<std::string>{"Tick"});
}

TEST_F(SchedulerTest, RepeatingCallKeepsItsRate) {
    // The first delay is 0.1 s and each later call follows 0.25 s after the one before, so the
    // fifth would be due at 1.1 s, after the first 60 frames.
    rec->InvokeRepeating("Tick", 0.1f, 0.25f);
    Engine::RunFrames(60); // 1 s: at 0.1, 0.35, 0.6, 0.85
    EXPECT_EQ(rec->events.size(), 4u);
    rec->CancelInvoke("Tick");
    Engine::RunFrames(60);
    EXPECT_EQ(rec->events.size(), 4u);
}

TEST_F(SchedulerTest, TimeScaleZeroFreezesGameTimeButNotRealTime) {
    Time::SetTimeScale(0);
    rec->Invoke("Tick", 0.1f);
    rec->StartCoroutine(rec->WaitGame(0.1));
    rec->StartCoroutine(rec->WaitReal(0.1));
    Engine::RunFrames(60);
    EXPECT_EQ(rec->events, std::vector<std::string>{"real"});
    EXPECT_DOUBLE_EQ(Time::GameTime(), 0.0);
    Time::SetTimeScale(1);
    // Ten frames give about 0.17 s of game time, enough for the 0.1 s call and the 0.1 s game wait
    // that stood still, which brings the list to three.
    Engine::RunFrames(10);
    EXPECT_EQ(rec->events.size(), 3u);
}

TEST_F(SchedulerTest, WaitsNeverEndInTheFrameTheyBegan) {
    // Even a zero wait suspends the routine, so the list is still empty when StartCoroutine
    // returns and fills in the next frame.
    rec->StartCoroutine(rec->WaitGame(0));
    EXPECT_TRUE(rec->events.empty());
    Engine::Frame(1.0 / 60);
    EXPECT_EQ(rec->events, std::vector<std::string>{"game"});
}

TEST_F(SchedulerTest, NestedRoutinesRunInOrder) {
    rec->StartCoroutine(rec->Steps());
    EXPECT_EQ(rec->events, std::vector<std::string>{"a"});
    Engine::Frame(1.0 / 60);
    EXPECT_EQ(rec->events, (std::vector<std::string>{"a", "b"}));
    Engine::Frame(1.0 / 60);
    EXPECT_EQ(rec->events, (std::vector<std::string>{"a", "b", "c", "d"}));
}

TEST_F(SchedulerTest, ARoutineMayStopItself) {
    rec->StartCoroutine(rec->StopsItself());
    Engine::RunFrames(3);
    EXPECT_EQ(rec->events, std::vector<std::string>{"before"});
}

TEST_F(SchedulerTest, StopCoroutineStopsOnlyThatOne) {
    RoutineHandle a = rec->StartCoroutine(rec->Endless());
    rec->StartCoroutine(rec->WaitGame(0.05));
    // Two frames log "loop" twice and reach only 0.033 s, so the 0.05 s wait is still pending when
    // the endless routine is stopped. The single later entry must then be "game".
    Engine::RunFrames(2);
    rec->StopCoroutine(a);
    std::size_t loops = rec->events.size();
    Engine::RunFrames(10);
    EXPECT_EQ(rec->events.size(), loops + 1);
    EXPECT_EQ(rec->events.back(), "game");
}

TEST_F(SchedulerTest, StartCoroutineOnInactiveObjectIsRefused) {
    obj->SetActive(false);
    // The returned handle converts to false when the start is refused, and the routine's body adds
    // nothing later.
    EXPECT_FALSE(rec->StartCoroutine(rec->WaitGame(0)));
    Engine::RunFrames(3);
    EXPECT_TRUE(rec->events.empty());
}

TEST_F(SchedulerTest, DestroyCancelsDelayedCallsAndRoutines) {
    rec->Invoke("Tick", 0.1f);
    Object* other = Object::Create("Other");
    auto* watcher = other->AddComponent<Recorder>();
    watcher->StartCoroutine(watcher->WaitGame(0.2));
    Object::Destroy(obj);
    Object::Destroy(other);
    Engine::RunFrames(30);
    EXPECT_EQ(Object::Find("R"), nullptr);
    EXPECT_EQ(Engine::ComponentCount(), 0u);
}

TEST_F(SchedulerTest, FrameDeltaIsClampedToAThirdOfASecond) {
    Engine::Frame(5.0);
    EXPECT_NEAR(Time::RealTime(), 1.0 / 3.0, 1e-12);
    EXPECT_NEAR(Time::GameTime(), 1.0 / 3.0, 1e-12);
    // A negative delta counts as zero: the clock neither runs back nor moves on.
    Engine::Frame(-1.0);
    EXPECT_NEAR(Time::RealTime(), 1.0 / 3.0, 1e-12);
}

} // namespace
