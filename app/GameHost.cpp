#include "app/GameHost.h"

#include <filesystem>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Settings.h"
#include "platform/prefs/PrefStore.h"
#include "platform/prefs/SqlitePrefStore.h"
#include "scenes/GameScenes.h"

namespace corvane {

namespace fs = std::filesystem;

GameHost::GameHost(HostConfig config) : config_(std::move(config)) {}

GameHost::~GameHost() { Stop(); }

bool GameHost::Start() {
    cv::Log::SetEcho(true);
    cv::Engine::Reset();
    if (!cv::Settings::Load(config_.settingsFile))
        cv::Log::Warning("running without settings: identifiers and store secrets are missing");
    if (!config_.options.appId.empty()) cv::Settings::Set("app.id", config_.options.appId);
    if (!config_.options.language.empty()) cv::Settings::Set("app.language", config_.options.language);
    cv::Random::Seed(config_.seed);

    std::error_code ec;
    fs::create_directories(config_.dataDir, ec);
    cv::PrefStore::SetCurrent(cv::SqlitePrefStore::Open(config_.dataDir));
    // The writes of a frame land together.
    cv::Engine::AddEndOfFrameHook([] { cv::PrefStore::Current().Commit(); });

    RegisterGameScenes();
    HandOverStartOptions();

    std::string first = config_.options.scene;
    if (first.empty() && config_.options.script.empty()) first = BootSceneName();
    if (!first.empty()) {
        if (!cv::SceneManager::IsRegistered(first)) {
            cv::Log::Error("no scene " + first);
            return false;
        }
        cv::SceneManager::LoadSceneImmediate(first);
    }
    return true;
}

// --slot/--stage/--mode write what the menu would hand over to the run.
void GameHost::HandOverStartOptions() {
    const Options& o = config_.options;
    if (!o.slot && !o.stage && o.mode.empty()) return;
    cv::Settings::Set("start.slot", std::to_string(o.slot.value_or(0)));
    cv::Settings::Set("start.stage", std::to_string(o.stage.value_or(1)));
    cv::Settings::Set("start.mode", o.mode.empty() ? "Story" : o.mode);
}

void GameHost::BeforeFrame(double) {}

ScenarioHooks GameHost::ScenarioHooksForRunner() {
    ScenarioHooks hooks;
    hooks.beforeFrame = [this](double dt) { BeforeFrame(dt); };
    return hooks;
}

int GameHost::RunWindowed() {
    cv::Log::Error("this build has no window yet: run with --headless --script FILE");
    return 1;
}

void GameHost::Stop() {
    if (stopped_) return;
    stopped_ = true;
    cv::PrefStore::Current().Commit();
    cv::Engine::Reset();
}

}  // namespace corvane
