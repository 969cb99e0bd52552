// Start-up to the first interactive frame of the menu, next to an empty SDL window, on a real display.
// Each is measured from the start of the process, so run each in a process of its own, once:
//
//     DISPLAY=:0 build/bench/bench_startup --benchmark_filter=BM_EmptySdlWindow
//     DISPLAY=:0 build/bench/bench_startup --benchmark_filter=BM_BootToFirstMenuFrame
//
// "seconds" is the wall time from the process's start to the frame shown; "peak_MB" the peak resident
// memory at that moment. Both load the same program, so the difference is the game's own start-up.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>

#include "app/GameHost.h"
#include "frontend/MainMenuManager.h"
#include "platform/backend/sdl/SdlApp.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace {

// Seconds since this process started, from the kernel's start time and the system's uptime.
double SecondsSinceProcessStart() {
    std::ifstream statFile("/proc/self/stat");
    std::string stat((std::istreambuf_iterator<char>(statFile)), std::istreambuf_iterator<char>());
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));
    std::string field;
    for (int i = 3; i < 22; ++i) // field 22 is the start time in clock ticks
        fields >> field;
    fields >> field;
    const double started = std::stod(field) / static_cast<double>(sysconf(_SC_CLK_TCK));
    std::ifstream uptimeFile("/proc/uptime");
    double uptime = 0;
    uptimeFile >> uptime;
    return uptime - started;
}

double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void Report(benchmark::State& state, double seconds) {
    state.SetIterationTime(seconds);
    state.counters["seconds"] = seconds;
    state.counters["peak_MB"] = PeakMegabytes();
}

void BM_EmptySdlWindow(benchmark::State& state) {
    for (auto _ : state) {
        cv::sdl::SdlApp app;
        if (!app.Open(cv::sdl::DesktopOptions{})) {
            state.SkipWithError("no display");
            return;
        }
        app.PollEvents();
        app.Present();
        Report(state, SecondsSinceProcessStart());
        app.Close();
    }
}
BENCHMARK(BM_EmptySdlWindow)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// The program as the player starts it: settings, store, assets, the window, the boot scene, then the
// menu's first frame, after which its buttons take input.
void BM_BootToFirstMenuFrame(benchmark::State& state) {
    for (auto _ : state) {
        corvane::HostConfig config;
        config.dataDir = "/tmp/corvane-bench-startup";
        config.assetsDir = CORVANE_ASSET_DIR;
        config.settingsFile = std::string(CORVANE_ASSET_DIR) + "/../settings/development.ini";
        corvane::GameHost host(config);
        if (!host.Start()) {
            state.SkipWithError("no display");
            return;
        }
        cv::Log::SetEcho(false);
        int frames = 0;
        while (cv::SceneManager::ActiveSceneName() != "MenuScene" && frames < 10 && host.RunWindowedFrame())
            ++frames;
        host.RunWindowedFrame(); // the menu's first frame: its start, its keys, its picture
        if (!corvane::MainMenuManager::Instance()) {
            state.SkipWithError("the menu did not come up");
            return;
        }
        Report(state, SecondsSinceProcessStart());
        host.Stop();
    }
}
BENCHMARK(BM_BootToFirstMenuFrame)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
