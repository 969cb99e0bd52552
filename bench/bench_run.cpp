// The run scene: one autosave into the store on disk (with the frame's commit), and one frame of the
// scene at rest (the hero standing, every pool full, the interface drawn by the headless display), once
// with the frame's list built and kept as a test reading it would have it, once as a headless run plays it
// (no list), and once more with every pool grown tenfold, idle.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "persistence/EncryptedPlayerPrefs.h"
#include "platform/backend/null/NullBackends.h"
#include "platform/backend/null/NullRenderBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Settings.h"
#include "platform/core/TypeInfo.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/prefs/PrefStore.h"
#include "platform/prefs/SqlitePrefStore.h"
#include "platform/render/Backend.h"
#include "platform/res/Resources.h"
#include "platform/ui/Localization.h"
#include "platform/ui/UIInput.h"
#include "run/GameManager.h"
#include "scenes/GameScenes.h"

namespace {

namespace fs = std::filesystem;

class RunScene {
public:
    explicit RunScene(bool recordFrames = true) {
        cv::Log::SetEcho(false);
        cv::Engine::Reset();
        cv::Settings::LoadFromText(
            "[app]\nid = com.quellfen.zorfree\n[store]\nprivateKey = benchBenchBenchBench\n"
            "key0 = aaaa1111\nkey1 = bbbb2222\nkey2 = cccc3333\nkey3 = dddd4444\n"
            "key4 = eeee5555\n");
        std::string pattern = (fs::temp_directory_path() / "corvane-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()))
            folder = pattern;
        cv::PrefStore::SetCurrent(cv::SqlitePrefStore::Open(folder));
        cv::Resources::SetRoot(CORVANE_ASSET_DIR);
        cv::Localization::LoadResource("localization");
        cv::Localization::SetLanguage("English");
        cv::NullBackends::Install().render->SetRecordFrames(recordFrames);
        cv::Physics::Install();
        cv::UIInput::Install();
        cv::Engine::SetRenderer([] { cv::Display::RenderFrame(); });
        cv::Engine::AddEndOfFrameHook([] { cv::PrefStore::Current().Commit(); });
        cv::Random::Seed(1);
        corvane::EncryptedPlayerPrefs::InitKeys();
        corvane::RegisterGameScenes();
        cv::SceneManager::LoadSceneImmediate("MainScene");
        for (int i = 0; i < 200; ++i) // past the stage title
            Frame();
    }
    ~RunScene() {
        cv::Engine::Reset();
        cv::PrefStore::SetCurrent(nullptr);
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    static void Frame() {
        cv::Input::BeginFrame();
        cv::Engine::Frame(1.0 / 60);
    }
    std::string folder;
};

void BM_Autosave(benchmark::State& state) {
    RunScene scene;
    corvane::GameManager& gm = *corvane::GameManager::Instance();
    int64_t gold = 1000;
    // The play time as a scenario sets it: by its name.
    const cv::FieldInfo* playTime = gm.GetType().FindField("resultData.playTime");
    double played = gm.GetScores().Result().playTime;
    for (auto _ : state) {
        gm.SetHaveGold(++gold); // changed gold: the full save
        played += 1;
        playTime->set(gm, played);
        gm.Autosave();
        cv::PrefStore::Current().Commit();
    }
}
BENCHMARK(BM_Autosave)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_RunSceneFrameAtRest(benchmark::State& state) {
    RunScene scene;
    for (auto _ : state)
        RunScene::Frame();
}
BENCHMARK(BM_RunSceneFrameAtRest)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_RunSceneFrameAtRestHeadless(benchmark::State& state) {
    RunScene scene(false);
    for (auto _ : state)
        RunScene::Frame();
}
BENCHMARK(BM_RunSceneFrameAtRestHeadless)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Every pool grown to ten times its objects, all idle again: the frame must cost the same.
void BM_RunSceneFrameAtRestHeadlessTenfoldPools(benchmark::State& state) {
    RunScene scene(false);
    corvane::GameManager& gm = *corvane::GameManager::Instance();
    std::size_t objects = 0;
    for (std::size_t kind = 0; kind < corvane::kPoolKinds; ++kind) {
        corvane::ObjectPool& pool = gm.GetPool(static_cast<corvane::PoolKind>(kind));
        const int grown = pool.TotalCount() * 10;
        std::vector<cv::Object*> taken;
        while (pool.TotalCount() < grown)
            taken.push_back(pool.pop());
        for (cv::Object* o : taken)
            pool.ReturnHandedOut(o);
        objects += static_cast<std::size_t>(pool.TotalCount());
    }
    state.counters["pooled"] = static_cast<double>(objects);
    for (int i = 0; i < 10; ++i)
        RunScene::Frame();
    for (auto _ : state)
        RunScene::Frame();
}
BENCHMARK(BM_RunSceneFrameAtRestHeadlessTenfoldPools)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace
