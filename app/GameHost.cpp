#include "app/GameHost.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "app/RegularFile.h"
#include "frontend/Edition.h"
#include "frontend/SoundManager.h"
#include "platform/audio/AudioBackend.h"
#include "platform/backend/null/NullBackends.h"
#include "platform/backend/null/NullRenderBackend.h"
#include "platform/backend/sdl/SdlApp.h"
#include "platform/backend/sdl/SdlRenderBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Settings.h"
#include "platform/core/SystemInfo.h"
#include "platform/physics/Physics.h"
#include "platform/prefs/PrefStore.h"
#include "platform/prefs/SqlitePrefStore.h"
#include "platform/render/Backend.h"
#include "platform/res/Resources.h"
#include "platform/services/DeviceIdentifier.h"
#include "platform/services/Services.h"
#include "platform/ui/Localization.h"
#include "platform/ui/UIInput.h"
#include "scenes/AdvertOverlay.h"
#include "scenes/BootScene.h"
#include "scenes/GameScenes.h"

namespace corvane {

namespace fs = std::filesystem;

std::string NoDisplayText() {
    return "corvane: there is no display to open the window on.\n"
           "  With a display: run it from a desktop session, or point DISPLAY (or WAYLAND_DISPLAY) at one,\n"
           "  e.g. DISPLAY=:0 make play; without a screen, a virtual one works: xvfb-run make play\n"
           "  Headless: build/corvane --headless --script FILE (see docs/scenarios.md)\n";
}

GameHost::GameHost(HostConfig config) : config_(std::move(config)) {}

GameHost::~GameHost() { Stop(); }

bool GameHost::Start() {
    cv::Log::SetEcho(true);
    cv::Engine::Reset();
    if (!cv::Settings::Load(config_.settingsFile))
        cv::Log::Warning("running without settings: identifiers and store secrets are missing");
    // The edition: --app-id, else the settings' identifier, else the ad-free one, which is what a desktop
    // player expects.
    if (!config_.options.appId.empty())
        cv::Settings::Set("app.id", config_.options.appId);
    else if (cv::Settings::GetString("app.id").empty())
        cv::Settings::Set("app.id", Edition::kAdFreeAppId);
    cv::Random::Seed(config_.seed);

    std::error_code ec;
    fs::create_directories(config_.dataDir, ec);
    cv::PrefStore::SetCurrent(cv::SqlitePrefStore::Open(config_.dataDir));
    cv::Services::UseDataFolder(config_.dataDir);
    // An advert or a service's screen over the game sends it to the background and back, as on a phone.
    cv::Services::SetFullScreenHandler([](bool covered) { cv::Engine::SetApplicationPaused(covered); });
    cv::DeviceIdentifier::UseDataFolder(config_.dataDir);

    cv::Resources::SetRoot(config_.assetsDir);
    if (!cv::Localization::LoadResource("localization"))
        cv::Log::Warning("no dictionary in " + config_.assetsDir);
    if (!config_.options.language.empty())
        cv::Settings::Set("app.language", config_.options.language);
    // Scenes choose their language at start; until one does, texts follow the device's language.
    {
        std::string language = cv::SystemLanguage();
        const auto& known = cv::Localization::Languages();
        if (std::find(known.begin(), known.end(), language) == known.end())
            language = language == "Chinese" ? "ChineseSimplified" : "English";
        cv::Localization::SetLanguage(language);
    }

    // The backends come before the first scene, so that what it plays at once reaches the device.
    // Headless, nothing reads a frame's list but a screenshot, which collects its own: none is built.
    if (config_.headless)
        cv::NullBackends::Install().render->SetRecordFrames(false);
    else if (!OpenWindow())
        return false;

    // The order of the frame: buttons see this frame's touches, physics runs in the fixed steps, the
    // frame is drawn, then the writes of the frame land together.
    cv::UIInput::Install();
    cv::Physics::Install();
    cv::Engine::SetRenderer([] { cv::Display::RenderFrame(); });
    cv::Engine::AddEndOfFrameHook([] { cv::PrefStore::Current().Commit(); });

    RegisterGameScenes();
    HandOverStartOptions();
    // Headless, a script may start in any scene: the sound player is ready as the boot scene would have
    // left it. The window boots through the boot scene; a headless host without a script (a simulation)
    // starts in the run, as the boot would go on to with the start options.
    if (config_.headless)
        SoundManager::Instance()->LoadSounds();

    std::string first = config_.options.scene;
    if (first.empty() && config_.options.script.empty())
        first = config_.headless ? "MainScene" : BootSceneName();
    if (!first.empty()) {
        if (!cv::SceneManager::IsRegistered(first)) {
            cv::Log::Error("no scene " + first);
            return false;
        }
        cv::SceneManager::LoadSceneImmediate(first);
    }
    // In a window the stand-in adverts are overlays a person answers; headless, the outcomes chosen stand.
    if (!config_.headless)
        AdvertOverlay::Install();
    return true;
}

// --slot/--stage/--mode: what the menu would hand over to the run; the boot then goes straight to it.
void GameHost::HandOverStartOptions() {
    const Options& o = config_.options;
    SetBootDestination("MenuScene");
    if (!o.slot && !o.stage && o.mode.empty())
        return;
    HandOverRun(o.slot.value_or(0), o.stage.value_or(1) - 1, o.mode.empty() ? "Story" : o.mode);
    SetBootDestination("MainScene");
}

void GameHost::BeforeFrame(double realDelta) { cv::Services::Tick(realDelta); }

ScenarioHooks GameHost::ScenarioHooksForRunner() {
    ScenarioHooks hooks;
    hooks.beforeFrame = [this](double dt) { BeforeFrame(dt); };
    hooks.screenshot = [](const std::string& file, std::string& error) {
        // The frame as the player would see it, through the software renderer.
        static std::unique_ptr<cv::RenderBackend> software;
        if (!software)
            software = cv::sdl::CreateSoftwareRenderBackend();
        if (!software) {
            error = "the software renderer could not be created";
            return false;
        }
        // Collect the scene as it is now (a command since the last frame may have changed it), with the
        // software renderer in use, so that the labels fit their boxes with the fonts that draw them.
        std::unique_ptr<cv::RenderBackend> headless = cv::Display::ExchangeBackend(std::move(software));
        cv::Display::RenderFrame();
        cv::Image image;
        const bool captured = cv::Display::Backend()->Capture(image);
        software = cv::Display::ExchangeBackend(std::move(headless));
        if (!captured) {
            error = "the frame could not be read back";
            return false;
        }
        std::vector<uint8_t> png;
        if (!cv::EncodePng(image, png)) {
            error = "the frame could not be encoded";
            return false;
        }
        std::error_code ec;
        fs::path parent = fs::path(file).parent_path();
        if (!parent.empty())
            fs::create_directories(parent, ec);
        return WriteRegularFile(file, {reinterpret_cast<const char*>(png.data()), png.size()}, error);
    };
    AddStoreHooks(hooks);
    return hooks;
}

bool GameHost::OpenWindow() {
    app_ = std::make_unique<cv::sdl::SdlApp>();
    cv::sdl::DesktopOptions desktop;
    desktop.softwareRenderer = cv::Settings::GetBool("display.software", false);
    desktop.vsync = cv::Settings::GetBool("display.vsync", true);
    if (!app_->Open(desktop)) {
        cv::Log::Error("no window could be opened");
        std::fputs(NoDisplayText().c_str(), stderr);
        app_.reset();
        return false;
    }
    cv::NullBackends::Install(); // replaced below; without a sound device the game runs silent
    cv::Display::SetBackend(app_->ShareRenderer());
    if (auto audio = app_->ShareAudio())
        cv::Audio::SetBackend(std::move(audio));
    return true;
}

bool GameHost::RunWindowedFrame() {
    if (!app_ || !app_->PollEvents())
        return false;
    double dt = app_->FrameSeconds();
    BeforeFrame(dt);
    cv::Engine::Frame(dt);
    app_->Present();
    app_->FrameDelay();
    return true;
}

int GameHost::RunWindowed() {
    if (!app_)
        return 1;
    // The window closing, a quit asked for and SIGTERM (which SDL turns into a quit event) all end the loop.
    while (RunWindowedFrame()) {
    }
    cv::Engine::ApplicationQuit();
    cv::PrefStore::Current().Commit();
    return 0;
}

void GameHost::Stop() {
    if (stopped_)
        return;
    stopped_ = true;
    cv::PrefStore::Current().Commit();
    cv::Engine::Reset();
    if (app_)
        app_->Close();
    app_.reset();
}

} // namespace corvane
