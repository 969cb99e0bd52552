#pragma once
// The one scene fixture of the tests: the real run scene, built by its own builder, in a fresh engine:
// development settings, the built assets, an in-memory store (or one given), the headless backends, and
// frames with keys and touches fed the way a backend feeds them. Folder helpers derive from it; none
// builds or re-wires templates of its own.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "frontend/TutorialFlags.h"
#include "persistence/EncryptedPlayerPrefs.h"
#include "platform/backend/null/NullBackends.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/Reflection.h"
#include "platform/core/Scene.h"
#include "platform/core/Settings.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/prefs/PrefStore.h"
#include "platform/res/Resources.h"
#include "platform/ui/Localization.h"
#include "platform/ui/UIInput.h"
#include "platform/ui/UILabel.h"
#include "run/GameManager.h"
#include "scenes/GameScenes.h"
#include "tests/support/FieldByName.h"

namespace corvane::test {

class RunSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        cv::Engine::Reset();
        cv::Input::Reset();
        cv::UIInput::Reset();
        cv::Log::SetEcho(false);
        cv::Log::Clear();
        cv::Settings::Load(std::string(CORVANE_SOURCE_DIR) + "/settings/development.ini");
        cv::Settings::Set("app.language", "English"); // the scenes take the device's: not this machine's
        cv::PrefStore::SetCurrent(nullptr);
        cv::Resources::SetRoot(CORVANE_ASSET_DIR);
        cv::Localization::LoadResource("localization");
        cv::Localization::SetLanguage("English");
        cv::NullBackends::Install();
        cv::Physics::Install();
        cv::UIInput::Install();
        cv::Engine::AddEndOfFrameHook([] { cv::PrefStore::Current().Commit(); });
        cv::Random::Seed(1);
        EncryptedPlayerPrefs::InitKeys();
        SeenEveryTip();
        RegisterGameScenes();
    }

    void TearDown() override { cv::Engine::Reset(); }

    // A device that has seen every tutorial, tip and prompt, so that none stops a run that is not about
    // them; FreshDevice forgets them all.
    static void SeenEveryTip() {
        for (int i = 0; i < kTutorials; ++i)
            EncryptedPlayerPrefs::SetInt(TutorialFlags::Info(static_cast<Tutorial>(i)).key, 1);
    }
    static void FreshDevice() {
        for (int i = 0; i < kTutorials; ++i)
            EncryptedPlayerPrefs::DeleteKey(TutorialFlags::Info(static_cast<Tutorial>(i)).key);
    }

    // Builds the scene (every creation step runs) without running a frame.
    GameManager& Build() {
        EXPECT_TRUE(cv::SceneManager::LoadSceneImmediate("MainScene"));
        GameManager* gm = GameManager::Instance();
        EXPECT_NE(gm, nullptr);
        return *gm;
    }

    // Builds the scene and runs its first frame (the start sequence).
    GameManager& Start() {
        GameManager& gm = Build();
        Frame();
        return gm;
    }

    // Starts and waits out the stage title, which refuses the pause while it plays.
    GameManager& StartPlaying() {
        GameManager& gm = Start();
        Seconds(2.6);
        return gm;
    }

    void Frame(double dt = 1.0 / 60.0) {
        cv::Input::BeginFrame();
        cv::Engine::Frame(dt);
    }
    void Frames(int n, double dt = 1.0 / 60.0) {
        for (int i = 0; i < n; ++i)
            Frame(dt);
    }
    void Seconds(double s) {
        const double end = cv::Time::RealTime() + s;
        while (cv::Time::RealTime() < end - 1e-9)
            Frame();
    }
    // The key is down for one frame and up in the next.
    void Key(cv::Key key) {
        cv::Input::BeginFrame();
        cv::Input::FeedKey(key, true);
        cv::Engine::Frame(1.0 / 60.0);
        cv::Input::BeginFrame();
        cv::Input::FeedKey(key, false);
        cv::Engine::Frame(1.0 / 60.0);
    }
    void Touch(cv::Vec2 canvasPoint) {
        cv::Input::BeginFrame();
        cv::Input::FeedTouch(0, cv::TouchPhase::BEGAN, canvasPoint);
        cv::Engine::Frame(1.0 / 60.0);
        cv::Input::BeginFrame();
        cv::Input::FeedTouch(0, cv::TouchPhase::ENDED, canvasPoint);
        cv::Engine::Frame(1.0 / 60.0);
    }

    static cv::Object* Find(const std::string& name) { return cv::Object::Find(name); }
    static bool Active(const std::string& name) {
        cv::Object* o = cv::Object::Find(name);
        return o && o->activeSelf();
    }
};

} // namespace corvane::test

// Helpers for the scene tests: labels by their registered names and the run controller's references
// record (fields by name are in tests/support/FieldByName.h).
namespace corvane::test {

// Points one of the run controller's scene references elsewhere, through the record the builder hands it.
template <class T> void SetRef(GameManager& gm, T* RunRefs::*field, T* value) {
    RunRefs refs = gm.GetRefs();
    refs.*field = value;
    gm.SetRefs(refs);
}

// A label a controller publishes by name (the field names its object; the label is on it).
inline cv::UILabel* LabelOf(cv::Component& c, std::string_view name) {
    cv::Object* obj = GetField<cv::Object*>(c, name);
    return obj ? obj->GetComponent<cv::UILabel>() : nullptr;
}

// The template a pool's copies are made from, handed to the run controller in its references record.
inline void SetPoolTemplate(GameManager& gm, PoolKind kind, const cv::ObjectTemplate* from) {
    RunRefs refs = gm.GetRefs();
    refs.templates[PoolSet::Index(kind)] = from;
    gm.SetRefs(refs);
}

} // namespace corvane::test
