#pragma once
// The hero's projectiles in the real run scene: the run's own pools, the spawner held and the ground taken
// away until a test asks for it. Targets are plain tagged boxes whose recorder takes the blows by their
// published names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/CharacterManager.h"
#include "combat/FxManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/Reflection.h"
#include "platform/physics/Collider.h"
#include "tests/support/FieldByName.h"
#include "tests/support/HoldSpawner.h"
#include "tests/support/RunSceneFixture.h"
#include "tests/support/RunValues.h"

namespace corvane::testing {

using test::GetField;
using test::SetField;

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

class ProjectileSceneTest : public test::RunSceneTest {
protected:
    void SetUp() override {
        RunSceneTest::SetUp();
        cv::Random::Seed(11);
        gm = &Start();
        fx = FxManager::Instance();
        ASSERT_NE(fx, nullptr);
        world = Find("World");
        ASSERT_NE(world, nullptr);
        test::HoldSpawner(*gm);
        CharacterManager::Instance()->SetState(CharState::MOVE);
        ground = Find("LandManager")->FindChild("Land");
        ASSERT_NE(ground, nullptr);
        ASSERT_EQ(ground->tag, "land");
        ground->SetActive(false);
    }
    void TearDown() override {
        cv::Random::ClearScript();
        RunSceneTest::TearDown();
    }

    PoolPort& Pools() { return *gm; }
    cv::Object* StagePool() const { return GetField<cv::Object*>(*gm, "stagePool"); }

    // A tagged box under the stage holder, named as the run names its copies.
    cv::Object* Target(const std::string& name, const std::string& tag, cv::Vec3 pos,
                       cv::Vec2 size = {60, 60}) {
        cv::Object* obj = cv::Object::Create(name, StagePool());
        obj->tag = tag;
        obj->localPosition = pos;
        obj->AddComponent<cv::BoxCollider>()->size = size;
        obj->AddComponent<HitRecorder>();
        return obj;
    }
    static HitRecorder* Recorder(cv::Object* obj) { return obj->GetComponent<HitRecorder>(); }

    // The run's ground, which bombs and meteors burst on, back in place.
    cv::Object* Land() {
        ground->SetActive(true);
        return ground;
    }

    void RunSeconds(double seconds) { cv::Engine::RunFrames(static_cast<int>(seconds / kStep + 0.5), kStep); }
    int Shown(const char* effect) const {
        const FxManager::FxPool* pool = fx->GetPool(effect);
        return pool ? pool->TotalCount() - pool->IdleCount() : -1;
    }

    GameManager* gm = nullptr;
    FxManager* fx = nullptr;
    cv::Object* world = nullptr;
    cv::Object* ground = nullptr;
};

} // namespace corvane::testing
