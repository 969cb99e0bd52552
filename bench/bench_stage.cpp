// A whole story run of stage 1, headless, as a balance simulation or a test plays it: a knight strong
// enough to win, the automatic attack on, no hand on the controls, 320 s of game time in frames of 0.02 s
// (one fixed step each) or of 1/60 s. It reports game seconds simulated per wall second.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include <unistd.h>

#include "app/GameHost.h"
#include "app/ScenarioRunner.h"
#include "bench/HeadlessRun.h"
#include "platform/core/Log.h"
#include "run/GameManager.h"

namespace {

namespace fs = std::filesystem;

constexpr double kGameSeconds = 320;

// The knight of the story-win scenario, through the same store and the same Go button a player presses.
constexpr const char* kKnight = "pref set int SlotPos 0\n"
                                "pref set int StagePos 0\n"
                                "pref set string GameMode Story\n"
                                "pref set string Slot0_GameState continue\n"
                                "pref set int Slot0_SelectCharacter 1\n"
                                "pref set int Slot0_str 12\n"
                                "pref set int Slot0_dex 5\n"
                                "pref set int Slot0_end 20\n"
                                "pref set int AutoAttack 1\n"
                                "scene MainScene\n"
                                "press GameManager.objGoButton\n";

void BM_StageOneRun(benchmark::State& state) {
    const int framesPerSecond = static_cast<int>(state.range(0));
    const fs::path data = fs::temp_directory_path() / ("corvane_bench_stage_" + std::to_string(::getpid()));
    corvane::HostConfig config;
    config.headless = true;
    config.dataDir = data.string();
    config.assetsDir = CORVANE_ASSET_DIR;
    config.settingsFile =
        (fs::path(CORVANE_ASSET_DIR).parent_path() / "settings" / "development.ini").string();
    config.options.script = "-"; // the runner chooses the scene, as a scenario does
    auto host = std::make_unique<corvane::GameHost>(config);
    if (!host->Start()) {
        state.SkipWithError("the run scene did not start");
        return;
    }
    cv::Log::SetEcho(false);
    corvane::bench::HeadlessRun::SeenEveryTip(); // a tip would pause the run, and measure nothing
    std::ostringstream out;
    corvane::ScenarioRunner runner(host->ScenarioHooksForRunner(), out);
    const std::string play = "frames " + std::to_string(static_cast<int>(kGameSeconds * framesPerSecond)) +
                             " " + std::to_string(1.0 / framesPerSecond) + "\n";
    int64_t kills = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (runner.Run(kKnight) != 0) {
            state.SkipWithError(("the run did not set up: " + out.str()).c_str());
            break;
        }
        state.ResumeTiming();
        runner.Run(play);
        state.PauseTiming();
        if (corvane::GameManager* gm = corvane::GameManager::Instance()) {
            kills = corvane::bench::IntField(*gm, "resultData.killTotal");
            if (gm->GetState() == corvane::GameState::PAUSE) {
                state.SkipWithError("a panel paused the run: the figure would be of a paused game");
                break;
            }
        }
        state.ResumeTiming();
    }
    state.counters["game_s_per_s"] = benchmark::Counter(
        kGameSeconds * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["kills"] = static_cast<double>(kills);
    host->Stop();
    host.reset();
    std::error_code ec;
    fs::remove_all(data, ec);
}
BENCHMARK(BM_StageOneRun)
    ->Arg(50)
    ->Arg(60)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

} // namespace
