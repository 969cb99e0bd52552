// One engine frame with 1,000 active objects carrying components and trigger colliders.
#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace {

class Walker : public cv::Component {
public:
    float speed = 0;
    void Start() override { speed = cv::Random::RangeFloat(50, 150); }
    void Update() override {
        gameObject->Translate({-speed * cv::Time::DeltaTime(), 0, 0});
        // Leaving at -700 re-enters at 950, so no walker drifts away for good: the 1650 units last
        // 11 s at 150 a second.
        if (gameObject->localPosition.x < -700)
            gameObject->localPosition.x = 950;
    }
};

class Ticker : public cv::Component {
public:
    int steps = 0;
    // A fixed step is 0.02 s, so six frames of 1/60 s hold about five of these.
    void FixedUpdate() override { ++steps; }
};

void BM_FrameWithThousandObjects(benchmark::State& state) {
    cv::Log::SetEcho(false);
    // The function runs again for each repetition on engine state shared by the process, hence a
    // reset first.
    cv::Engine::Reset();
    cv::Physics::Install();
    for (int i = 0; i < 1000; ++i) {
        cv::Object* o = cv::Object::Create("Thing");
        o->localPosition = {cv::Random::RangeFloat(-640, 640), cv::Random::RangeFloat(-360, 360), 0};
        o->AddComponent<Walker>();
        o->AddComponent<Ticker>();
        o->AddComponent<cv::BoxCollider>()->size = {24, 24};
        // Gives 100 objects the Character tag and 900 the Monster tag.
        o->tag = i % 10 == 0 ? "Character" : "Monster";
    }
    // Untimed, so that one-off first-frame work stays out of the measurement.
    cv::Engine::Frame(1.0 / 60);
    for (auto _ : state)
        cv::Engine::Frame(1.0 / 60);
    cv::Engine::Reset();
}
BENCHMARK(BM_FrameWithThousandObjects)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace
