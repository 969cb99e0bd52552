// One fixed step of a run in the real run scene, headless: thirty monsters walking in on the hero, ten
// pieces of scenery and fifty coins on screen, the world scrolling and the spawn schedule running. Each
// frame is 0.02 s, so it holds exactly one fixed step, the per-frame work and the (headless) render.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/HeadlessRun.h"
#include "combat/CharacterManager.h"
#include "combat/MonsterManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "run/DecoManager.h"
#include "run/GameManager.h"

namespace {

using namespace corvane;

constexpr double kStep = 0.02;
constexpr int kMonsters = 30, kDecos = 10, kCoins = 50;
// The crowd walks off, is pushed about and breaks: every so many steps it is laid out again, untimed.
constexpr int kStepsPerLayout = 50;

std::vector<cv::Object*> coins;

void LayOut(GameManager& gm) {
    gm.DeactiveAll();
    for (cv::Object* c : coins)
        gm.GetPool(PoolKind::Coin).ReturnHandedOut(c);
    coins.clear();
    for (int i = 0; i < kMonsters; ++i) {
        cv::Object* m = gm.GetPool(PoolKind::Monster).pop();
        m->localPosition = {-100.0f + 25.0f * i, -155, -3};
        m->localEulerAngles.z = -180;
        m->localScale = RunLook::ObjectSize;
        if (auto* body = m->GetComponent<cv::Rigidbody>())
            body->velocity = {};
        if (auto* mm = m->GetComponent<MonsterManager>()) {
            mm->SetData(gm.GetTables().Monsters()[static_cast<std::size_t>(i % 10)], 0);
            mm->UpdateSpeed();
        }
        m->SetActive(true);
    }
    for (int i = 0; i < kDecos; ++i) {
        cv::Object* d = gm.GetPool(PoolKind::Deco).pop();
        d->localPosition = {-300.0f + 100.0f * i, -155, 0};
        if (auto* deco = d->GetComponent<DecoManager>())
            deco->Place(i % DecoManager::kDecoKinds);
        d->SetActive(true);
    }
    for (int i = 0; i < kCoins; ++i) {
        cv::Object* c = gm.GetPool(PoolKind::Coin).pop();
        c->localPosition = {-600.0f + 24.0f * i, 100.0f + static_cast<float>(i % 5) * 30.0f, -3};
        if (auto* body = c->GetComponent<cv::Rigidbody>()) {
            body->velocity = {};
            body->useGravity = false; // they stay in view
        }
        c->SetActive(true);
        coins.push_back(c);
    }
}

void BM_RunFixedStep(benchmark::State& state) {
    bench::HeadlessRun run("step");
    if (!run.error().empty()) {
        state.SkipWithError(run.error().c_str());
        return;
    }
    // The monsters strike: the hero must outlive the measurement.
    bench::SetIntField(*run.hero, "hpMax", 1 << 30);
    bench::SetIntField(*run.hero, "curHp", 1 << 30);
    run.hero->Move();
    LayOut(*run.gm);
    int steps = 0;
    for (auto _ : state) {
        if (++steps % kStepsPerLayout == 0) {
            state.PauseTiming();
            bench::SetIntField(*run.hero, "curHp", bench::IntField(*run.hero, "hpMax"));
            LayOut(*run.gm);
            state.ResumeTiming();
        }
        cv::Engine::Frame(kStep);
    }
    state.counters["colliders"] = static_cast<double>(cv::Physics::ColliderCount());
    state.counters["bodies"] = static_cast<double>(cv::Physics::BodyCount());
    state.counters["contacts"] = static_cast<double>(cv::Physics::ContactCount());
    coins.clear();
}
BENCHMARK(BM_RunFixedStep)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
