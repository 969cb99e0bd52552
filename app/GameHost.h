#pragma once
// Puts the program together: settings, the save store, assets, scenes and the backends, then either
// hands the frames to the scenario runner or runs the desktop loop.
#include <cstdint>
#include <string>

#include "app/Options.h"
#include "app/ScenarioRunner.h"

namespace corvane {

struct HostConfig {
    bool headless = false;
    std::string dataDir;
    std::string assetsDir;
    std::string settingsFile;
    uint64_t seed = 1;
    Options options;
};

class GameHost {
public:
    explicit GameHost(HostConfig config);
    ~GameHost();
    GameHost(const GameHost&) = delete;
    GameHost& operator=(const GameHost&) = delete;

    bool Start();
    ScenarioHooks ScenarioHooksForRunner();
    int RunWindowed();
    // Commits the store and tears the scene down.
    void Stop();

    // Every frame, after the backend fed the input and before the engine runs the frame.
    void BeforeFrame(double realDelta);

private:
    void HandOverStartOptions();
    HostConfig config_;
    bool stopped_ = false;
};

}  // namespace corvane
