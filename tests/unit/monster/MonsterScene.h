#pragma once
// The monsters' tests in the real run scene: monsters taken from the run's own pool and set up the way the
// spawner does it, from the run's own monster table; the spawner itself held, so that only the monsters a
// test places are on the stage. The hero gets figures that make every blow's base easy to read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/CharacterManager.h"
#include "combat/FxManager.h"
#include "combat/MonsterManager.h"
#include "platform/backend/null/NullBackends.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "tests/support/FieldByName.h"
#include "tests/support/HoldSpawner.h"
#include "tests/support/RunSceneFixture.h"
#include "tests/support/RunValues.h"

namespace corvane::testing {

using test::GetField;
using test::SetField;

constexpr double kStep = 0.02; // one fixed step a frame

class MonsterSceneTest : public test::RunSceneTest {
protected:
    void SetUp() override {
        RunSceneTest::SetUp();
        cv::Random::Seed(7);
        audio = cv::NullBackends::Current().audio;
        gm = &Start();
        hero = CharacterManager::Instance();
        ASSERT_NE(hero, nullptr);
        monsterRows = test::MonsterRows(*gm);
        ASSERT_GE(monsterRows.size(), 120u) << GetField<std::string>(*gm, "tableErrorText");
        test::HoldSpawner(*gm);
        PlainHero();
    }
    void TearDown() override {
        cv::Random::ClearScript();
        RunSceneTest::TearDown();
    }

    // Figures that make every blow's base easy to read: no weapon, no armour, no critical chance.
    void PlainHero() {
        for (const char* item : {"weaponID", "armorID", "helmetID", "pantsID", "shieldID", "shoesID"})
            SetField(*hero, item, 1);
        SetField(*hero, "normalAtk", 100);
        SetField(*hero, "skillAtk", 200);
        hero->SetDex(1); // bomb attack 600
        hero->SetRateCritical(0);
        hero->SetHPMax(100000);
        hero->SetCurHP(100000);
        hero->SetState(CharState::MOVE);
    }

    ObjectPool& MonsterPool() { return static_cast<PoolPort&>(*gm).GetMonsterPool(); }
    // A monster placed as the spawner places one: row `row`, kind 0/1/2, turned toward the hero.
    MonsterManager* Spawn(int row, int type = 0, float x = 300) {
        cv::Object* obj = MonsterPool().pop();
        const float y = type == 2 ? -90.0f : type == 1 ? -125.0f : -155.0f;
        obj->localPosition = {x, y, -3};
        obj->localEulerAngles.z = -180;
        if (auto* body = obj->GetComponent<cv::Rigidbody>())
            body->velocity = {};
        auto* m = obj->GetComponent<MonsterManager>();
        m->SetData(monsterRows[static_cast<std::size_t>(row)], type);
        m->UpdateSpeed();
        obj->localScale = test::RunSize(*gm, type == 2   ? "DoubleSize"
                                             : type == 1 ? "OneHalfSize"
                                                         : "ObjectSize");
        obj->SetActive(true);
        m->UpdateHpBar();
        return m;
    }

    // A monster with chosen defences and health (row 0's pictures and name).
    MonsterManager* SpawnWith(int pDef, int mDef, int hp, int type = 0, float x = 300) {
        MonsterManager* m = Spawn(0, type, x);
        SetField(*m, "p_def", pDef);
        SetField(*m, "m_def", mDef);
        for (const char* health : {"hp", "hpMax", "tempHpMax"})
            SetField(*m, health, hp);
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
        cv::Object* shown = GetField<cv::Object*>(*gm, "objTempDamage");
        auto* label = shown ? shown->GetComponent<cv::UILabel>() : nullptr;
        return label ? label->text : "";
    }

    static cv::Rigidbody* BodyOf(MonsterManager* m) { return m->gameObject->GetComponent<cv::Rigidbody>(); }
    cv::Object* ObjectPoolHolder() const { return GetField<cv::Object*>(*gm, "objectPool"); }

    GameManager* gm = nullptr;
    CharacterManager* hero = nullptr;
    cv::NullAudioBackend* audio = nullptr;
    std::vector<MonsterProperty> monsterRows;
};

} // namespace corvane::testing
