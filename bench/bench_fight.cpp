// One frame of a heavy fight in the real run scene, headless: five monsters at the hero, the lightning skill
// striking them, some fifty coins falling and gliding to the counter and twenty floating damage numbers.
// Each frame is 0.02 s of game time, so it holds exactly one fixed step, the per-frame work and the render.
#include <benchmark/benchmark.h>

#include "bench/HeadlessRun.h"
#include "combat/CharacterManager.h"
#include "combat/MonsterManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/physics/Rigidbody.h"
#include "run/GameManager.h"

namespace {

using namespace corvane;

constexpr double kStep = 0.02;
constexpr int kMonsters = 5, kTexts = 20;
// Monsters die and coins arrive: the fight is set up again every so many frames, untimed.
constexpr int kFramesPerFight = 30;

void SetUpFight(GameManager& gm, CharacterManager& hero) {
    gm.DeactiveAll();
    bench::SetIntField(hero, "curHp", bench::IntField(hero, "hpMax"));
    for (int i = 0; i < kMonsters; ++i) {
        cv::Object* m = gm.GetPool(PoolKind::Monster).pop();
        m->localPosition = {-150.0f + 60.0f * i, -155, -3};
        m->localEulerAngles.z = -180;
        m->localScale = RunLook::ObjectSize;
        if (auto* body = m->GetComponent<cv::Rigidbody>())
            body->velocity = {};
        if (auto* mm = m->GetComponent<MonsterManager>()) {
            mm->SetData(gm.GetTables().Monsters()[9],
                        0); // the stage boss's figures: they live through the skill
            mm->UpdateSpeed();
        }
        m->SetActive(true);
        for (int t = 0; t < kTexts / kMonsters; ++t)
            gm.PickupDamage(100 + t, m, t == 0, false);
    }
    // Two drops of 22,222 gold: five denominations, ten coins of each.
    gm.DropCoin(22222, {-100, 0, -3});
    gm.DropCoin(22222, {0, 0, -3});
    hero.SkillAttack(1); // the free lightning strike on every monster in reach
}

void BM_HeavyFightFrame(benchmark::State& state) {
    bench::HeadlessRun run("fight");
    if (!run.error().empty()) {
        state.SkipWithError(run.error().c_str());
        return;
    }
    bench::SetIntField(*run.hero, "hpMax", 1 << 30);
    bench::SetIntField(*run.hero, "curHp", 1 << 30);
    run.hero->Move();
    SetUpFight(*run.gm, *run.hero);
    int frames = 0;
    for (auto _ : state) {
        if (++frames % kFramesPerFight == 0) {
            state.PauseTiming();
            SetUpFight(*run.gm, *run.hero);
            state.ResumeTiming();
        }
        cv::Engine::Frame(kStep);
    }
}
BENCHMARK(BM_HeavyFightFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
