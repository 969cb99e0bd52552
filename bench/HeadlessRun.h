#pragma once
// The real run scene, headless, in a data folder of its own that goes with it: what the run benchmarks
// measure a frame of.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include <unistd.h>

#include "app/GameHost.h"
#include "combat/CharacterManager.h"
#include "frontend/TutorialFlags.h"
#include "persistence/EncryptedPlayerPrefs.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/TypeInfo.h"
#include "run/GameManager.h"

namespace corvane::bench {

// An int field of a controller by its registered name, as a scenario reaches it.
inline int64_t IntField(cv::Component& c, std::string_view name) {
    const cv::FieldInfo* f = c.GetType().FindField(name);
    const cv::Value v = f ? f->get(c) : cv::Value{};
    const int64_t* n = std::get_if<int64_t>(&v);
    return n ? *n : 0;
}
inline void SetIntField(cv::Component& c, std::string_view name, int64_t value) {
    if (const cv::FieldInfo* f = c.GetType().FindField(name); f && f->set)
        f->set(c, cv::Value(value));
}

class HeadlessRun {
public:
    explicit HeadlessRun(const std::string& name)
        : data_(std::filesystem::temp_directory_path() /
                ("corvane_bench_" + name + "_" + std::to_string(::getpid()))) {
        HostConfig config;
        config.headless = true;
        config.dataDir = data_.string();
        config.assetsDir = CORVANE_ASSET_DIR;
        config.settingsFile =
            (std::filesystem::path(CORVANE_ASSET_DIR).parent_path() / "settings" / "development.ini")
                .string();
        config.options.scene = "MainScene";
        host_ = std::make_unique<GameHost>(config);
        if (!host_->Start()) {
            error_ = "the run scene did not start";
            return;
        }
        cv::Log::SetEcho(false);
        cv::Engine::Frame(0.02);
        gm = GameManager::Instance();
        hero = CharacterManager::Instance();
        if (!gm || !hero || gm->GetTables().Monsters().size() < 10) {
            error_ = "no run controller, hero or monster table";
            return;
        }
        SeenEveryTip();
        gm->LoadTutorial();
    }
    // A tip pauses the run, and a paused frame measures nothing: the device has seen them all.
    static void SeenEveryTip() {
        for (int t = 0; t < kTutorials; ++t)
            EncryptedPlayerPrefs::SetInt(TutorialFlags::Info(static_cast<Tutorial>(t)).key, 1);
    }
    ~HeadlessRun() {
        host_->Stop();
        host_.reset();
        std::error_code ec;
        std::filesystem::remove_all(data_, ec);
    }
    HeadlessRun(const HeadlessRun&) = delete;
    HeadlessRun& operator=(const HeadlessRun&) = delete;

    // Empty when the run is ready to be measured.
    const std::string& error() const { return error_; }

    GameManager* gm = nullptr;
    CharacterManager* hero = nullptr;

private:
    std::filesystem::path data_;
    std::unique_ptr<GameHost> host_;
    std::string error_;
};

} // namespace corvane::bench
