#pragma once
// A small run for the hero's tests: the run controller with the real tables, the effects pool, and the hero
// as the run's scene builder makes it, wired to each other as the builder wires them. Pools that the hero
// does not touch get no templates.
#include <gtest/gtest.h>

#include <string>

#include "combat/CharacterManager.h"
#include "combat/FxManager.h"
#include "persistence/EncryptedPlayerPrefs.h"
#include "persistence/SaveKeys.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Settings.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PrefStore.h"
#include "platform/res/Resources.h"
#include "platform/ui/Localization.h"
#include "platform/ui/UILabel.h"
#include "run/GameManager.h"
#include "scenes/CharacterTemplate.h"
#include "scenes/FxTemplates.h"
#include "scenes/RunWiring.h"
#include "tests/support/RunSceneFixture.h"

namespace corvane::test {

using Prefs = EncryptedPlayerPrefs;

class HeroTest : public ::testing::Test {
protected:
    void SetUp() override {
        cv::Engine::Reset();
        cv::Physics::Install();
        cv::Log::SetEcho(false);
        cv::Log::Clear();
        cv::PrefStore::SetCurrent(nullptr);
        cv::Settings::Load(std::string(CORVANE_SOURCE_DIR) + "/settings/development.ini");
        cv::Resources::SetRoot(CORVANE_ASSET_DIR);
        Prefs::InitKeys();
        cv::SceneManager::Register("HeroTestScene", [this](cv::Scene&) { Build(); });
    }

    void TearDown() override { cv::Engine::Reset(); }

    // Builds the scene, runs its first frame (every start step) and loads the hero's slot data, as the run's
    // start does once the run controller hands over to the hero.
    void Load() {
        ASSERT_TRUE(cv::SceneManager::LoadSceneImmediate("HeroTestScene"));
        cv::Engine::Frame(1.0 / 60.0);
        gm = GameManager::Instance();
        hero = CharacterManager::Instance();
        ASSERT_NE(gm, nullptr);
        ASSERT_NE(hero, nullptr);
        ASSERT_TRUE(gm->GetTables().Error().empty()) << gm->GetTables().Error();
        // The run's start loads the effects and hands the slot to the hero.
        if (FxManager::Instance()->fxLocalRes.empty())
            FxManager::Instance()->LoadFx();
        hero->LoadData();
    }

    // A slot that has been played before: the run's start loads it instead of handing out the starting kit.
    static void ContinueSlot(int slot) {
        Prefs::SetString(SaveKeys::SlotPrefix(slot) + SaveKeys::GameState, SaveKeys::GameStateContinue);
    }

    void Frames(int n, double dt = 1.0 / 60.0) { cv::Engine::RunFrames(n, dt); }

    // Game seconds at 60 frames a second.
    void Seconds(double s) { Frames(static_cast<int>(s * 60.0 + 0.5)); }

    std::string SlotKey(const std::string& name) const { return SaveKeys::SlotPrefix(0) + name; }

    // The text of the damage number the run controller showed last.
    std::string LastDamageText() const {
        if (!gm->GetLastHandOut(PoolKind::Damage))
            return "";
        auto* label = gm->GetLastHandOut(PoolKind::Damage)->GetComponent<cv::UILabel>();
        return label ? label->text : "";
    }

    std::string LastMessageText() const {
        if (!gm->GetLastHandOut(PoolKind::Message))
            return "";
        cv::Object* labelObj = gm->GetLastHandOut(PoolKind::Message)->FindChild("Label");
        auto* label = labelObj ? labelObj->GetComponent<cv::UILabel>() : nullptr;
        return label ? label->text : "";
    }

public:
    GameManager* gm = nullptr;
    CharacterManager* hero = nullptr;
    cv::Object* stage = nullptr;
    cv::Object* mainUI = nullptr;

private:
    void Build() {
        auto* wiring = cv::Object::Create("RunWiring")->AddComponent<RunWiring>();
        stage = cv::Object::Create("Stage");
        cv::Object* stagePool = cv::Object::Create("StagePool", stage);
        cv::Object* objectPool = cv::Object::Create("ObjectPool", stage);
        mainUI = cv::Object::Create("MainUI");

        cv::Object* controller = cv::Object::Create("GameManager");
        auto* g = controller->AddComponent<GameManager>();
        SetRef(*g, &RunRefs::stagePool, stagePool);
        SetRef(*g, &RunRefs::objectPool, objectPool);
        SetRef(*g, &RunRefs::objMainUI, mainUI);
        SetPoolTemplate(*g, PoolKind::Damage, &damageTemplate);
        SetPoolTemplate(*g, PoolKind::Message, &messageTemplate);
        FxManager* fx = BuildFxManager(objectPool);
        wiring->Connect(*g, *BuildCharacter(stage, mainUI), *fx);
    }

    cv::ObjectTemplate damageTemplate{"Damage", true, [](cv::Object& o) {
                                          o.AddComponent<cv::UILabel>();
                                          o.AddComponent<cv::Rigidbody>()->useGravity = false;
                                      }};
    cv::ObjectTemplate messageTemplate{"Message", true, [](cv::Object& o) {
                                           o.AddComponent<cv::Rigidbody>()->useGravity = false;
                                           cv::Object::Create("Label", &o)->AddComponent<cv::UILabel>();
                                       }};
};

} // namespace corvane::test
