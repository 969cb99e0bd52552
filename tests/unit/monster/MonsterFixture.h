#pragma once
// A small run: the run controller with its pools (the monster pool copies the real monster template), the
// effects pool, the ground and a hero standing at the left, wired as the scene builder wires them. Monsters
// are taken from the pool and set up the way the spawner does it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "combat/CharacterManager.h"
#include "combat/FxManager.h"
#include "combat/MonsterManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Settings.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/MemoryPrefStore.h"
#include "platform/prefs/PrefStore.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/res/Resources.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "run/GameManager.h"
#include "run/LandManager.h"
#include "scenes/FxTemplates.h"
#include "scenes/MainSceneTemplates.h"
#include "scenes/MonsterTemplate.h"
#include "scenes/RunWiring.h"
#include "tests/support/RunSceneFixture.h"

namespace corvane::testing {

using test::FieldOf;
using test::SetFieldOf;
using test::SetPoolTemplate;
using test::SetRef;

constexpr double kStep = 0.02; // one fixed step a frame

class MonsterFixture : public ::testing::Test {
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
        cv::Random::Seed(7);
        cv::SceneManager::Register("MonsterTestScene", [](cv::Scene&) { Build(); });
        ASSERT_TRUE(cv::SceneManager::LoadSceneImmediate("MonsterTestScene"));
        cv::Engine::Frame(kStep); // every Start runs
        gm = GameManager::Instance();
        hero = CharacterManager::Instance();
        ASSERT_NE(gm, nullptr);
        ASSERT_NE(hero, nullptr);
        ASSERT_GE(gm->GetTables().Monsters().size(), 120u) << gm->GetTables().Error();
        PlainHero();
    }
    void TearDown() override { cv::Random::ClearScript(); }

    static void Build() {
        auto* wiring = cv::Object::Create("RunWiring")->AddComponent<RunWiring>();
        cv::Object* controller = cv::Object::Create("GameManager");
        auto* g = controller->AddComponent<GameManager>();
        cv::Object* world = cv::Object::Create("World");
        SetRef(*g, &RunRefs::stagePool, cv::Object::Create("StagePool", world));
        SetRef(*g, &RunRefs::objectPool, cv::Object::Create("ObjectPool", world));
        FxManager* fx = BuildFxManager(g->GetRefs().objectPool);

        cv::Object* land = cv::Object::Create("LandManager", world);
        land->AddComponent<LandManager>()->SetScrollSpeed(1.5f);

        cv::Object* character = cv::Object::Create("Character", g->GetRefs().stagePool);
        character->tag = "Character";
        character->localPosition = {-230, -155, 0}; // as the hero's template stands it
        character->AddComponent<cv::BoxCollider>()->size = {90, 130};
        auto* hero = character->AddComponent<CharacterManager>();
        hero->charState = CharState::READY;
        wiring->Connect(*g, *hero, *fx);

        mainscene::RegisterPooledTemplates();
        RegisterMonsterTemplate(wiring->Ports());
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

    // Figures that make every blow's base easy to read: no weapon, no armour, no critical chance.
    void PlainHero() {
        hero->weaponID = hero->armorID = hero->helmetID = hero->pantsID = hero->shieldID = hero->shoesID = 1;
        hero->normalAtk = 100;
        hero->skillAtk = 200;
        hero->dex = 1; // bomb attack 600
        hero->rateCritical = 0;
        hero->curHp = hero->hpMax = 100000;
        hero->charState = CharState::MOVE;
    }

    // A monster placed as the spawner places one: row `row`, kind 0/1/2, turned toward the hero.
    MonsterManager* Spawn(int row, int type = 0, float x = 300) {
        cv::Object* obj = gm->GetPool(PoolKind::Monster).pop();
        const float y = type == 2 ? -90.0f : type == 1 ? -125.0f : -155.0f;
        obj->localPosition = {x, y, -3};
        obj->localEulerAngles.z = -180;
        if (auto* body = obj->GetComponent<cv::Rigidbody>())
            body->velocity = {};
        auto* m = obj->GetComponent<MonsterManager>();
        m->SetData(gm->GetTables().Monsters()[static_cast<std::size_t>(row)], type);
        m->UpdateSpeed();
        obj->localScale = type == 2   ? RunLook::DoubleSize
                          : type == 1 ? RunLook::OneHalfSize
                                      : RunLook::ObjectSize;
        obj->SetActive(true);
        m->UpdateHpBar();
        return m;
    }

    // A monster with chosen defences and health (row 0's pictures and name).
    MonsterManager* SpawnWith(int pDef, int mDef, int hp, int type = 0, float x = 300) {
        MonsterManager* m = Spawn(0, type, x);
        m->p_def = pDef;
        m->m_def = mDef;
        m->hp = m->hpMax = m->tempHpMax = hp;
        return m;
    }

    // Every draw returns `value` (clamped into its range) for the next n draws.
    static void ScriptAll(double value, int n = 64) {
        cv::Random::ClearScript();
        for (int i = 0; i < n; ++i)
            cv::Random::ScriptAppend(value);
    }

    // The text of the damage number shown last.
    std::string LastDamageText() const {
        if (!gm->GetLastHandOut(PoolKind::Damage))
            return "";
        auto* label = gm->GetLastHandOut(PoolKind::Damage)->GetComponent<cv::UILabel>();
        return label ? label->text : "";
    }

    static cv::Rigidbody* BodyOf(MonsterManager* m) { return m->gameObject->GetComponent<cv::Rigidbody>(); }

    GameManager* gm = nullptr;
    CharacterManager* hero = nullptr;
};

} // namespace corvane::testing
