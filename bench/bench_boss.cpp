// One fixed step of a Red Dragon fight in the real run scene, headless: the dragon called by the boss
// button stands at x 500 with its pattern running, its fire crossing the screen to the hero (some five in
// flight), its breath, charge and shields shown in turn. Each frame is 0.02 s of game time, so it holds
// exactly one fixed step, the per-frame work and the render.
#include <benchmark/benchmark.h>

#include "bench/HeadlessRun.h"
#include "combat/BossManager.h"
#include "combat/CharacterManager.h"
#include "combat/MonsterManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/physics/Physics.h"
#include "run/GameManager.h"

namespace {

using namespace corvane;

constexpr double kStep = 0.02;
constexpr int kRedDragonStage = 12;
constexpr int kFramesPerFire = 6;   // an extra fire every 0.12 s keeps some five in flight
constexpr int kFramesPerTurn = 100; // 2 s of fire barrage, then 2 s of breath, and again
constexpr int kFireStep = 1, kBreathStep = 4;

void BM_RedDragonFightStep(benchmark::State& state) {
    bench::HeadlessRun run("boss");
    if (!run.error().empty()) {
        state.SkipWithError(run.error().c_str());
        return;
    }
    bench::SetIntField(*run.hero, "hpMax", 1 << 30);
    bench::SetIntField(*run.hero, "curHp", 1 << 30);
    run.gm->ClickCallBoss(kRedDragonStage);
    cv::Object* obj = run.gm->GetLastHandOut(PoolKind::Monster);
    auto* dragon = obj ? obj->GetComponent<MonsterManager>() : nullptr;
    auto* pattern = obj ? obj->GetComponent<BossManager>() : nullptr;
    if (!dragon || !pattern || dragon->GetBossType() != BossList::Red_Dragon) {
        state.SkipWithError("no Red Dragon");
        return;
    }
    cv::Engine::Frame(kStep);

    int frames = 0;
    std::size_t contacts = 0, firesOut = 0, effectsShown = 0;
    ObjectPool& fires = run.gm->GetPool(PoolKind::BossFire);
    for (auto _ : state) {
        ++frames;
        if (frames % kFramesPerFire == 0 || frames % kFramesPerTurn == 0) {
            state.PauseTiming();
            if (frames % kFramesPerFire == 0)
                run.gm->PickupBossFire(obj->GetPosition());
            if (frames % kFramesPerTurn == 0)
                pattern->setBossStep((frames / kFramesPerTurn) % 2 == 0 ? kFireStep : kBreathStep);
            // The fight goes on: the dragon outlives the benchmark, the hero too.
            bench::SetIntField(*dragon, "hp", bench::IntField(*dragon, "hpMax"));
            bench::SetIntField(*run.hero, "curHp", 1 << 30);
            state.ResumeTiming();
        }
        cv::Engine::Frame(kStep);
        contacts += cv::Physics::ContactCount();
        firesOut += static_cast<std::size_t>(fires.TotalCount() - fires.IdleCount());
        for (std::size_t i = 0; i < kBossFxCount; ++i)
            if (cv::Object* fx = pattern->GetEffect(static_cast<BossFx>(i)); fx && fx->activeSelf())
                ++effectsShown;
    }
    const double n = frames ? frames : 1;
    state.counters["fires_in_flight"] = static_cast<double>(firesOut) / n;
    state.counters["effects_shown"] = static_cast<double>(effectsShown) / n;
    state.counters["contacts_per_step"] = static_cast<double>(contacts) / n;
}
BENCHMARK(BM_RedDragonFightStep)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
