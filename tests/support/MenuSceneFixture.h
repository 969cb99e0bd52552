#pragma once
// The scene fixture of the menu's tests: the one run scene fixture (RunSceneFixture.h), with the outside
// services' stand-ins fresh and ticking each frame, the ad-supported edition unless a test chooses another,
// the boot going on to the menu, and helpers that boot, build the menu and read its objects.
#include <string>
#include <string_view>

#include "frontend/Edition.h"
#include "frontend/MainMenuManager.h"
#include "platform/core/Object.h"
#include "platform/services/Services.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITexture.h"
#include "scenes/BootScene.h"
#include "tests/support/RunSceneFixture.h"

namespace corvane::test {

class MenuSceneTest : public RunSceneTest {
protected:
    void SetUp() override {
        RunSceneTest::SetUp();
        cv::Services::Reset();
        cv::Engine::AddBeginFrameHook([](double realDelta) { cv::Services::Tick(realDelta); });
        cv::Settings::Set("app.id", Edition::kAdSupportedAppId);
        SetBootDestination("MenuScene");
    }

    void TearDown() override {
        RunSceneTest::TearDown();
        cv::Services::Reset();
    }

    // The boot scene's frame: at its end the menu scene has replaced it.
    void Boot() {
        ASSERT_TRUE(cv::SceneManager::LoadSceneImmediate("BootScene"));
        Frame();
    }

    // Builds the menu (every creation step) and runs its first frame (its start).
    MainMenuManager& StartMenu() {
        EXPECT_TRUE(cv::SceneManager::LoadSceneImmediate("MenuScene"));
        MainMenuManager* menu = MainMenuManager::Instance();
        EXPECT_NE(menu, nullptr);
        Frame();
        return *menu;
    }

    static cv::Object* Child(const std::string& path) {
        const std::size_t slash = path.find('/');
        cv::Object* root = cv::Object::Find(path.substr(0, slash));
        return root && slash != std::string::npos ? root->FindChild(path.substr(slash + 1)) : root;
    }
    static std::string TextOf(const std::string& path) {
        cv::Object* o = Child(path);
        auto* l = o ? o->GetComponent<cv::UILabel>() : nullptr;
        return l ? l->text : "<no label>";
    }
    static std::string PictureOf(const std::string& path) {
        cv::Object* o = Child(path);
        auto* t = o ? o->GetComponent<cv::UITexture>() : nullptr;
        return t && t->mainTexture() ? std::string(t->textureName()) : "";
    }
    static cv::Color ColorOf(const std::string& path) {
        cv::Object* o = Child(path);
        auto* s = o ? o->GetComponent<cv::UISprite>() : nullptr;
        return s ? s->color : cv::Color{};
    }
    static bool Shown(const std::string& path) {
        cv::Object* o = Child(path);
        return o && o->activeSelf();
    }
    // A press where the player's finger would land on the object (its drawn centre).
    void Tap(const std::string& path) {
        cv::Object* o = Child(path);
        ASSERT_NE(o, nullptr) << path;
        const cv::Vec3 p = o->GetPosition();
        Touch({p.x + 640, p.y + 360});
    }
    // The store's entries as text, to see that a refusal wrote nothing.
    static std::string StoreSnapshot() {
        std::string all;
        for (const std::string& key : cv::PrefStore::Current().Keys())
            all += key + "=" + cv::PrefStore::Current().GetString(key) +
                   std::to_string(cv::PrefStore::Current().GetInt(key)) + ";";
        return all;
    }
};

} // namespace corvane::test
