/*
 * Measures what a physics step costs in time and in heap allocations. The first test fills a stage
 * with random colliders and prints the mean step time without setting a limit. The second replaces
 * the global operator new with a counting one and requires that steps allocate nothing once the
 * buffers have grown. The replacement holds for the whole test program, so counting is switched on
 * only around the measured steps.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace {
bool countAllocations = false;
long allocations = 0;
} // namespace

// Counts heap allocations while a test asks for it. (GCC cannot see that this delete matches this new.)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    if (countAllocations)
        ++allocations;
    // malloc may return null for a size of zero, which would look like a failure here, so at least
    // one byte is requested.
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
// The memory comes from malloc, so both forms of delete must hand it to free.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace cv;

class Sink : public Component {
public:
    // One counter is shared by all sinks and is never reset, so a test compares it with an earlier
    // reading.
    static inline long contacts = 0;
    void OnTriggerEnter(Collider&) override { ++contacts; }
};

// A stage-like crowd: scenery and monsters spread across the scroll range, a fifth of them falling bodies.
double MicrosecondsPerStep(int colliders, int steps) {
    Engine::Reset();
    Physics::Install();
    // The fixed seed places the same crowd in each run, which keeps the times comparable.
    uint32_t seed = 12345;
    auto next = [&seed](int lo, int hi) {
        seed = seed * 1664525u + 1013904223u;
        // The lowest bits of such a generator repeat after short periods, so they are shifted out.
        // The + 1 includes the upper bound: next(0, 300) can return 300.
        return lo + static_cast<int>((seed >> 8) % static_cast<uint32_t>(hi - lo + 1));
    };
    for (int i = 0; i < colliders; ++i) {
        Object* o = Object::Create("Thing");
        o->localPosition = {static_cast<float>(next(-700, 950)), static_cast<float>(next(-300, 300)), -3};
        o->localScale = {128, 128, 1};
        if (i % 5 == 0) {
            o->AddComponent<CircleCollider>();
            auto* b = o->AddComponent<Rigidbody>();
            b->velocity = {next(-100, 100) / 100.0f, next(0, 300) / 100.0f, 0};
        } else {
            // The scale of 128 applies to the size as well, so each box covers 64 by 102.4 units.
            o->AddComponent<BoxCollider>()->size = {0.5f, 0.8f};
        }
        o->AddComponent<Sink>();
    }
    Physics::Step(); // warm the scratch buffers
    const auto start = std::chrono::steady_clock::now();
    for (int s = 0; s < steps; ++s)
        Physics::Step();
    const auto end = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::micro>(end - start).count() / steps;
}

TEST(StepTimingTest, PrintsTheStepTimeForACrowdedStage) {
    Log::SetEcho(false);
    for (int n : {100, 500, 2000}) {
        const double us = MicrosecondsPerStep(n, 500);
        std::printf("physics step, %4d colliders: %8.1f us  (%zu overlapping pairs at the end)\n", n, us,
                    Physics::ContactCount());
        RecordProperty("us_per_step_" + std::to_string(n), std::to_string(us));
    }
    Engine::Reset();
}

TEST(StepTimingTest, StepAllocatesNothingOnceWarm) {
    Engine::Reset();
    Physics::Install();
    Log::SetEcho(false);
    // Every step half of them move between two places, so contacts begin and end all the time.
    std::vector<Object*> movers;
    for (int i = 0; i < 300; ++i) {
        Object* o = Object::Create("Thing");
        o->localPosition = {static_cast<float>(i * 7 % 1600 - 700), static_cast<float>(i * 13 % 500 - 250),
                            0};
        o->localScale = {64, 64, 1};
        if (i % 3 == 0)
            o->AddComponent<CircleCollider>();
        else
            o->AddComponent<BoxCollider>();
        auto* b = o->AddComponent<Rigidbody>();
        b->useGravity = false;
        o->AddComponent<Sink>();
        if (i % 2 == 0)
            movers.push_back(o);
    }
    auto stepOnce = [&movers](int s) {
        // Movers go up 40 on even steps and back down on odd ones, so the same two layouts
        // alternate and the buffers need not keep growing.
        for (Object* o : movers)
            o->localPosition.y += (s % 2 == 0 ? 40.0f : -40.0f);
        Physics::Step();
    };
    // Four steps are two full rounds, so both layouts have been seen before the counting starts.
    for (int s = 0; s < 4; ++s)
        stepOnce(s);
    const long contactsBefore = Sink::contacts;
    allocations = 0;
    countAllocations = true;
    for (int s = 4; s < 104; ++s)
        stepOnce(s);
    // Counting stops before the checks below, whose own allocations must not be included.
    countAllocations = false;
    // Zero allocations would prove little if nothing touched, so more than 100 new contacts must
    // have begun during the counted steps.
    EXPECT_GT(Sink::contacts, contactsBefore + 100);
    EXPECT_EQ(allocations, 0);
    Engine::Reset();
}

} // namespace
