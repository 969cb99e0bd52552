#pragma once
// A small run for the hero's projectiles: the run controller with its pools (the projectile pools copy the
// real projectile templates), the effects pool, a hero standing at the left and, where a test wants it,
// the ground, wired as the scene builder wires them. Targets are plain tagged boxes whose recorder takes the
// blows by their published names.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "combat/CharacterManager.h"
#include "combat/FxManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/Reflection.h"
#include "platform/core/Scene.h"
#include "platform/core/Settings.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/prefs/MemoryPrefStore.h"
#include "platform/prefs/PrefStore.h"
#include "platform/res/Resources.h"
#include "run/GameManager.h"
#include "scenes/FxTemplates.h"
#include "scenes/MainSceneTemplates.h"
#include "scenes/MonsterTemplate.h"
#include "scenes/ProjectileTemplates.h"
#include "scenes/RunWiring.h"
#include "tests/support/RunSceneFixture.h"

namespace corvane::testing {

using test::FieldOf;
using test::SetFieldOf;
using test::SetPoolTemplate;
using test::SetRef;

constexpr double kStep = 0.02; // one fixed step a frame

// Stands in for a monster ("Hitted") or scenery ("DropCoin"): it records what it is asked.
class HitRecorder : public cv::Component {
    CV_TYPE(HitRecorder)
public:
    void Hitted(int type, bool isBoss, int iOption) {
        hits.push_back(type);
        (void)isBoss;
        (void)iOption;
    }
    void DropCoin(int type) { drops.push_back(type); }
    std::vector<int> hits;
    std::vector<int> drops;
};

// A boss's horn shot as far as a fireball sees it: it counts the fireballs it meets and breaks on the
// third.
class HornshotStandIn : public cv::Component {
    CV_TYPE(HornshotStandIn)
public:
    void OnTriggerEnter(cv::Collider& other) override {
        if (other.gameObject->tag != "Fireball")
            return;
        if (++blockCount >= 3)
            gameObject->SetActive(false);
    }
    int blockCount = 0;
};

class ProjectileFixture : public ::testing::Test {
protected:
    void SetUp() override {
        cv::Engine::Reset();
        cv::Physics::Install();
        cv::Log::SetEcho(false);
        cv::Log::Clear();
        cv::Settings::Clear();
        cv::Settings::Load(std::string(CORVANE_SOURCE_DIR) + "/settings/development.ini");
        cv::PrefStore::SetCurrent(std::make_unique<cv::MemoryPrefStore>());
        cv::Resources::SetRoot(CORVANE_ASSET_DIR);
        cv::Random::ClearScript();
        cv::Random::Seed(11);
        cv::SceneManager::Register("ProjectileTestScene", [](cv::Scene&) { Build(); });
        ASSERT_TRUE(cv::SceneManager::LoadSceneImmediate("ProjectileTestScene"));
        cv::Engine::Frame(kStep); // every Start runs
        gm = GameManager::Instance();
        fx = FxManager::Instance();
        ASSERT_NE(gm, nullptr);
        ASSERT_NE(fx, nullptr);
        world = cv::Object::Find("World");
        ASSERT_NE(world, nullptr);
    }
    void TearDown() override { cv::Random::ClearScript(); }

    static void Build() {
        auto* wiring = cv::Object::Create("RunWiring")->AddComponent<RunWiring>();
        cv::Object* controller = cv::Object::Create("GameManager");
        auto* g = controller->AddComponent<GameManager>();
        cv::Object* w = cv::Object::Create("World");
        SetRef(*g, &RunRefs::stagePool, cv::Object::Create("StagePool", w));
        SetRef(*g, &RunRefs::objectPool, cv::Object::Create("ObjectPool", w));
        FxManager* fx = BuildFxManager(g->GetRefs().objectPool);

        cv::Object* character = cv::Object::Create("Character", g->GetRefs().stagePool);
        character->tag = "Character";
        character->localPosition = {-230, -155, 0};
        character->AddComponent<cv::BoxCollider>()->size = {90, 130};
        auto* hero = character->AddComponent<CharacterManager>();
        hero->charState = CharState::MOVE;
        wiring->Connect(*g, *hero, *fx);

        mainscene::RegisterPooledTemplates();
        RegisterMonsterTemplate(wiring->Ports());
        RegisterProjectileTemplates(wiring->Ports());
        auto from = [](const char* name) { return cv::Resources::FindTemplate(std::string("Pool/") + name); };
        SetPoolTemplate(*g, PoolKind::Damage, from("Damage"));
        SetPoolTemplate(*g, PoolKind::Deco, from("Deco"));
        SetPoolTemplate(*g, PoolKind::Monster, from("Monster"));
        SetPoolTemplate(*g, PoolKind::Coin, from("Coin"));
        SetPoolTemplate(*g, PoolKind::Gem, from("Gem"));
        SetPoolTemplate(*g, PoolKind::Key, from("Key"));
        SetPoolTemplate(*g, PoolKind::Potion, from("Potion"));
        SetPoolTemplate(*g, PoolKind::ManaPotion, from("ManaPotion"));
        SetPoolTemplate(*g, PoolKind::Treasure, from("Treasure"));
        SetPoolTemplate(*g, PoolKind::UsedKey, from("UsedKey"));
        SetPoolTemplate(*g, PoolKind::Special, from("Special"));
        SetPoolTemplate(*g, PoolKind::Message, from("Message"));
        SetPoolTemplate(*g, PoolKind::Bonfire, from("Bonfire"));
        SetPoolTemplate(*g, PoolKind::Fireball, from("Fireball"));
        SetPoolTemplate(*g, PoolKind::Bomb, from("Bomb"));
        SetPoolTemplate(*g, PoolKind::Meteo, from("Meteo"));
        SetPoolTemplate(*g, PoolKind::Hornshot, from("Hornshot"));
        SetPoolTemplate(*g, PoolKind::BossFire, from("BossFire"));
    }

    // A tagged box under the stage holder, named as the run names its copies.
    cv::Object* Target(const std::string& name, const std::string& tag, cv::Vec3 pos,
                       cv::Vec2 size = {60, 60}) {
        cv::Object* obj = cv::Object::Create(name, gm->GetRefs().stagePool);
        obj->tag = tag;
        obj->localPosition = pos;
        obj->AddComponent<cv::BoxCollider>()->size = size;
        obj->AddComponent<HitRecorder>();
        return obj;
    }
    static HitRecorder* Recorder(cv::Object* obj) { return obj->GetComponent<HitRecorder>(); }

    // The ground the bombs and meteors burst on, its top at y -250: below a bomb at its start.
    cv::Object* Land() {
        cv::Object* land = cv::Object::Create("Land", world);
        land->tag = "land";
        land->localPosition = {0, -300, 0};
        land->AddComponent<cv::BoxCollider>()->size = {3000, 100};
        return land;
    }

    void RunSeconds(double seconds) { cv::Engine::RunFrames(static_cast<int>(seconds / kStep + 0.5), kStep); }
    int Shown(const char* effect) const {
        const FxManager::FxPool* pool = fx->GetPool(effect);
        return pool ? pool->TotalCount() - pool->IdleCount() : -1;
    }

    GameManager* gm = nullptr;
    FxManager* fx = nullptr;
    cv::Object* world = nullptr;
};

} // namespace corvane::testing
