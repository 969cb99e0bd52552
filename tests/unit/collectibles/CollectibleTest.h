#pragma once
// The collectibles' tests on the real run scene: its hero, its counters and its pools, with helpers that
// throw one collectible the way the run's pickups do and place a chest the way the world does.
#include <string>

#include "combat/CharacterManager.h"
#include "persistence/EncryptedPlayerPrefs.h"
#include "persistence/SaveKeys.h"
#include "platform/core/Object.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITexture.h"
#include "run/Collectible.h"
#include "run/LandManager.h"
#include "run/TreasureManager.h"
#include "tests/support/RunSceneFixture.h"

namespace corvane::test {

using Prefs = EncryptedPlayerPrefs;

class CollectibleTest : public RunSceneTest {
public:
    void SetUp() override {
        RunSceneTest::SetUp();
        gm = &Start();
        hero = CharacterManager::Instance();
        ASSERT_NE(hero, nullptr);
        ASSERT_TRUE(gm->GetTables().Error().empty()) << gm->GetTables().Error();
        goldLabel = Find("GoldLabel");
        land = LandManager::Instance();
        ASSERT_NE(goldLabel, nullptr);
        ASSERT_NE(land, nullptr);
    }

    void TearDown() override {
        cv::Random::ClearScript();
        RunSceneTest::TearDown();
    }

    // Takes one from the kind's pool and throws it the way the run controller's pickups do.
    template <class T> T* Throw(cv::Vec3 pos, cv::Vec3 force = {0, 200, 0}) {
        cv::Object* obj = gm->GetPool(T::kKind.pool).pop();
        auto* c = obj->GetComponent<T>();
        EXPECT_NE(c, nullptr);
        c->Throw(pos, force);
        return c;
    }

    // Runs frames until the object has gone back to its pool; false when it has not within the limit.
    bool RunUntilReturned(ObjectPool& pool, cv::Object* obj, int limit = 600) {
        for (int i = 0; i < limit && !pool.IsIdle(obj); ++i)
            Frame();
        return pool.IsIdle(obj);
    }

    TreasureManager* PlaceChest(cv::Vec3 pos = {300, -155, 0}) {
        cv::Object* obj = gm->GetPool(PoolKind::Treasure).pop();
        obj->localPosition = pos;
        auto* chest = obj->GetComponent<TreasureManager>();
        chest->UpdateSpeed();
        chest->SetIsOpend(false);
        obj->SetActive(true);
        return chest;
    }

    std::string LastMessageText() const {
        cv::Object* message = gm->GetLastHandOut(PoolKind::Message);
        if (!message || !message->activeSelf())
            return "";
        return message->FindChild("Label")->GetComponent<cv::UILabel>()->text;
    }

    GameManager* gm = nullptr;
    CharacterManager* hero = nullptr;
    cv::Object* goldLabel = nullptr;
    LandManager* land = nullptr;
};

} // namespace corvane::test
