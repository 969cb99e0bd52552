#pragma once
// Puts the program together: settings, the save store, assets, scenes and the backends, then either
// hands the frames to the scenario runner or runs the desktop loop.
#include <cstdint>
#include <memory>
#include <string>

#include "app/Options.h"
#include "app/ScenarioRunner.h"

namespace cv::sdl {
class SdlApp;
}

namespace corvane {

struct HostConfig {
    bool headless = false;
    std::string dataDir;
    std::string assetsDir;
    std::string settingsFile;
    uint64_t seed = 1;
    Options options;
};

// What the program says when it has no display to open its window on: how to give it one, or run headless.
std::string NoDisplayText();

class GameHost {
public:
    explicit GameHost(HostConfig config);
    ~GameHost();
    GameHost(const GameHost&) = delete;
    GameHost& operator=(const GameHost&) = delete;

    bool Start();
    ScenarioHooks ScenarioHooksForRunner();
    int RunWindowed();
    // One frame of the desktop loop: events, the frame, the picture shown. False once the window closed.
    bool RunWindowedFrame();
    // Commits the store and tears the scene down.
    void Stop();

    // Every frame, after the backend fed the input and before the engine runs the frame.
    void BeforeFrame(double realDelta);

private:
    void HandOverStartOptions();
    // Writes slot, stage and mode as the menu does before it loads the run.
    void HandOverRun(int slot, int stageIndex, const std::string& mode);
    // The scenario runner's pref commands through the game's tamper-evident store.
    void AddStoreHooks(ScenarioHooks& hooks);
    bool OpenWindow();
    HostConfig config_;
    std::unique_ptr<cv::sdl::SdlApp> app_;
    bool stopped_ = false;
};

} // namespace corvane
