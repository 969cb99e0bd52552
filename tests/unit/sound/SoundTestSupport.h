/*
 * Lets a test check sound by reading text: the player's calls end up as lines in the null audio
 * backend's journal. Calls() rewrites those lines without group numbers for exact comparison,
 * HasCall searches the result, and GroupOf reads the number from a raw line when it matters. A
 * test that resets the engine itself must also install backends into the member again before it
 * goes on using these helpers.
 */
#pragma once
// The sound player's fixture: a fresh engine with the null sound device, the built clips, the development
// settings (the store's secrets) and two small scenes that each hold a "Camera".
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "frontend/SoundManager.h"
#include "platform/backend/null/NullAudioBackend.h"
#include "platform/backend/null/NullBackends.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/core/Settings.h"
#include "platform/prefs/PrefStore.h"
#include "platform/res/Resources.h"

namespace corvane::test {

class SoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        cv::Engine::Reset();
        backends = cv::NullBackends::Install();
        cv::Resources::SetRoot(CORVANE_ASSET_DIR);
        cv::Log::SetEcho(false);
        cv::Log::Clear();
        cv::PrefStore::SetCurrent(nullptr);
        // A fatal failure here ends SetUp, and GoogleTest then skips the test body, so no test
        // runs without its settings.
        ASSERT_TRUE(cv::Settings::Load(CORVANE_SOURCE_DIR "/settings/development.ini"));
        for (const char* scene : {"SoundSceneA", "SoundSceneB"})
            cv::SceneManager::Register(scene, [](cv::Scene&) { cv::Object::Create("Camera"); });
        cv::SceneManager::LoadSceneImmediate("SoundSceneA");
    }
    void TearDown() override {
        cv::Engine::Reset();
        cv::PrefStore::SetCurrent(nullptr);
    }

    static SoundManager* Loaded() {
        SoundManager* sound = SoundManager::Instance();
        sound->LoadSounds();
        return sound;
    }

    // The journal without the channel-group numbers: "oneshot Sounds/x 0.65", "play Sounds/x 0.35 loop".
    std::vector<std::string> Calls() const {
        std::vector<std::string> out;
        for (const std::string& line : backends.audio->Journal()) {
            std::istringstream in(line);
            std::vector<std::string> words;
            for (std::string w; in >> w;)
                words.push_back(w);
            // These kinds carry a group number as their second word: "mute 2 on" becomes "mute
            // on". Music lines have none and must stay out of this list, or they would lose their
            // clip name.
            static const std::vector<std::string> grouped = {"oneshot",  "play",   "stop",
                                                             "stopclip", "volume", "mute"};
            if (words.size() > 1 && std::find(grouped.begin(), grouped.end(), words[0]) != grouped.end())
                words.erase(words.begin() + 1);
            std::string kept;
            for (const std::string& w : words)
                kept += (kept.empty() ? "" : " ") + w;
            out.push_back(kept);
        }
        return out;
    }

    // The channel group of a journal line ("oneshot 3 …" is group 3), or 0.
    static int GroupOf(const std::string& line) {
        std::istringstream words(line);
        std::string kind;
        // Stays 0 when the line has no second word; a second word that is not a number also gives
        // 0.
        int group = 0;
        words >> kind >> group;
        return group;
    }

    bool HasCall(const std::string& call) const {
        // Compares whole lines, volume included, and ignores their order.
        for (const std::string& c : Calls())
            if (c == call)
                return true;
        return false;
    }

    static int LogCount(const std::string& text) {
        int n = 0;
        for (const auto& entry : cv::Log::Entries())
            if (entry.text.find(text) != std::string::npos)
                ++n;
        return n;
    }

    cv::NullBackends backends;
};

} // namespace corvane::test
