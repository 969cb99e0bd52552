#pragma once
// The bosses, their projectiles, the angel, the princess and the bonfire in the real run scene: the spawner
// held so that only what a test calls is on the stage, and a hero who outlives every blow.
#include <gtest/gtest.h>

#include <string>

#include "combat/BossManager.h"
#include "combat/CharacterManager.h"
#include "combat/FxManager.h"
#include "combat/MonsterManager.h"
#include "platform/backend/null/NullAudioBackend.h"
#include "platform/backend/null/NullBackends.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/physics/Collider.h"
#include "tests/support/FieldByName.h"
#include "tests/support/HoldSpawner.h"
#include "tests/support/RunSceneFixture.h"

namespace corvane::testing {

using test::GetField;
using test::SetField;

constexpr double kStep = 0.02; // one fixed step a frame

class BossSceneTest : public test::RunSceneTest {
protected:
    void SetUp() override {
        RunSceneTest::SetUp();
        audio = cv::NullBackends::Current().audio;
        gm = &Start();
        hero = CharacterManager::Instance();
        ASSERT_NE(hero, nullptr);
        test::HoldSpawner(*gm);
        hero->SetHPMax(10000000);
        hero->SetCurHP(10000000);
    }
    void TearDown() override {
        cv::Random::ClearScript();
        RunSceneTest::TearDown();
    }

    // The boss of stage `stage` (1..12), called the way the boss button calls one, without the call's
    // camera shake (its draws would take the ones a test scripts).
    MonsterManager* CallBoss(int stage) {
        gm->ClickCallBoss(stage);
        SetField(*gm, "shake_intensity", 0.0f);
        cv::Object* obj = gm->GetLastHandOut(PoolKind::Monster);
        return obj ? obj->GetComponent<MonsterManager>() : nullptr;
    }
    static BossManager* Pattern(MonsterManager* m) { return m->gameObject->GetComponent<BossManager>(); }
    void Steps(int n) { Frames(n, kStep); }

    // A tagged box for a projectile or a boss to meet.
    static cv::Collider* Tagged(const std::string& tag) {
        cv::Object* obj = cv::Object::Create(tag + "Probe");
        obj->tag = tag;
        return obj->AddComponent<cv::BoxCollider>();
    }

    int Sounds(const std::string& name) const {
        int n = 0;
        for (const std::string& line : audio->Journal())
            if (line.find("/" + name + " ") != std::string::npos)
                ++n;
        return n;
    }

    GameManager* gm = nullptr;
    CharacterManager* hero = nullptr;
    cv::NullAudioBackend* audio = nullptr;
};

} // namespace corvane::testing
