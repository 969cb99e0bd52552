/*
 * Starts the engine on null backends and loads a scene in which collectibles can be thrown and
 * followed home. SetUp registers Build as the scene's builder and loads the scene, and only then
 * picks up the run controller and the hero that Build has made. A test takes an object out of one
 * of the controller's pools, steps the frames by hand and asks the same pool whether the object is
 * back. The scene uses templates and wiring held by the fixture, so TearDown resets the engine
 * while the fixture's members still exist.
 */
#pragma once
// A small run for the collectibles' tests: the run controller with the real tables and the collectible
// templates, the hero as the run's scene builder makes it, the counters the collectibles fly to, the ground
// and a chest with its controller, all wired as the scene builder wires them.
#include <gtest/gtest.h>

#include <string>

#include "combat/CharacterManager.h"
#include "combat/FxManager.h"
#include "persistence/EncryptedPlayerPrefs.h"
#include "persistence/SaveKeys.h"
#include "platform/backend/null/NullBackends.h"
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
#include "platform/prefs/PrefStore.h"
#include "platform/res/Resources.h"
#include "platform/ui/Localization.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITexture.h"
#include "run/Collectible.h"
#include "run/GameManager.h"
#include "run/LandManager.h"
#include "run/TreasureManager.h"
#include "scenes/CharacterTemplate.h"
#include "scenes/CollectibleTemplates.h"
#include "scenes/RunWiring.h"

namespace corvane::test {

using Prefs = EncryptedPlayerPrefs;

// The members are public because the case tables in the tests use lambdas that take a
// CollectibleTest&. With protected members, a derived test could not reach them through a
// reference to the base.
class CollectibleTest : public ::testing::Test {
public:
    // Places under the main UI, which itself stays at the origin. Coins aim 30 to the left of
    // their label, so with this value a coin heads for x = -588 - 30 = -618.
    static constexpr cv::Vec3 kGoldLabel{-588, 328, 0};
    static constexpr cv::Vec3 kGemCounter{-190, 328, 0};
    static constexpr cv::Vec3 kKeyCounter{-190, 296, 0};

    void SetUp() override {
        cv::Engine::Reset();
        cv::Physics::Install();
        cv::NullBackends::Install();
        cv::Log::SetEcho(false);
        cv::Log::Clear();
        cv::PrefStore::SetCurrent(nullptr);
        cv::Settings::Load(std::string(CORVANE_SOURCE_DIR) + "/settings/development.ini");
        // The root comes before the localization, which is loaded by a resource name.
        cv::Resources::SetRoot(CORVANE_ASSET_DIR);
        cv::Localization::LoadResource("localization");
        cv::Localization::SetLanguage("English");
        // A fixed seed makes the random draws of a test repeat from run to run.
        cv::Random::Seed(7);
        Prefs::InitKeys();
        // The builder holds this fixture. The test framework makes a new fixture for each test, so
        // the scene is registered again each time.
        cv::SceneManager::Register("CollectibleTestScene", [this](cv::Scene&) { Build(); });
        ASSERT_TRUE(cv::SceneManager::LoadSceneImmediate("CollectibleTestScene"));
        Frame();
        gm = GameManager::Instance();
        hero = CharacterManager::Instance();
        ASSERT_NE(gm, nullptr);
        ASSERT_NE(hero, nullptr);
        // Stops the test with the text of the table error. A failed ASSERT in SetUp keeps the test
        // body from running on a half-made run.
        ASSERT_TRUE(gm->tableErrorText.empty()) << gm->tableErrorText;
        hero->LoadData();
    }

    // Runs before the fixture's members are destroyed, so the scene goes while the templates and
    // lambdas it was built from are still there.
    void TearDown() override {
        cv::Random::ClearScript();
        cv::Engine::Reset();
    }

    static void Frame(double dt = 1.0 / 60.0) { cv::Engine::Frame(dt); }
    static void Frames(int n, double dt = 1.0 / 60.0) { cv::Engine::RunFrames(n, dt); }

    // Takes one from the kind's pool and throws it the way the run controller's pickups do.
    template <class T> T* Throw(cv::Vec3 pos, cv::Vec3 force = {0, 200, 0}) {
        // The kind names its pool by a pointer to a member of the run controller, so one function
        // serves all collectible types. An empty force lets the object simply drop.
        ObjectPool& pool = gm->*T::kKind.pool;
        cv::Object* obj = pool.pop();
        auto* c = obj->GetComponent<T>();
        EXPECT_NE(c, nullptr);
        c->Throw(pos, force);
        return c;
    }

    // Runs frames until the object has gone back to its pool; false when it has not within the limit.
    static bool RunUntilReturned(ObjectPool& pool, cv::Object* obj, int limit = 600) {
        // The pool is asked before each frame, so an object already home costs none. The default
        // of 600 frames is ten seconds of game time, and the last question also catches a return
        // in the final frame.
        for (int i = 0; i < limit && !pool.IsIdle(obj); ++i)
            Frame();
        return pool.IsIdle(obj);
    }

    TreasureManager* PlaceChest(cv::Vec3 pos = {300, -155, 0}) {
        cv::Object* obj = gm->treasurePool.pop();
        gm->objTempTreasure = obj;
        // Position, speed and the closed state are set before the chest is activated, so its first
        // active frame already finds them in place.
        obj->localPosition = pos;
        auto* chest = obj->GetComponent<TreasureManager>();
        chest->UpdateSpeed();
        chest->SetIsOpend(false);
        obj->SetActive(true);
        return chest;
    }

    std::string LastMessageText() const {
        // An empty text stands both for no message made yet and for one that has been switched
        // off.
        if (!gm->objTempMessage || !gm->objTempMessage->activeSelf())
            return "";
        return gm->objTempMessage->FindChild("Label")->GetComponent<cv::UILabel>()->text;
    }

    // Null until SetUp has loaded the scene. The three below are filled earlier, by Build.
    GameManager* gm = nullptr;
    CharacterManager* hero = nullptr;
    cv::Object* mainUI = nullptr;
    cv::Object* goldLabel = nullptr;
    LandManager* land = nullptr;

private:
    void Build() {
        // Made first, because connecting the run, the collectible templates and the chest all go
        // through it.
        wiring = cv::Object::Create("RunWiring")->AddComponent<RunWiring>();
        cv::Object* stage = cv::Object::Create("Stage");
        cv::Object* stagePool = cv::Object::Create("StagePool", stage);
        cv::Object* objectPool = cv::Object::Create("ObjectPool", stage);
        mainUI = cv::Object::Create("MainUI");
        goldLabel = cv::Object::Create("GoldLabel", mainUI);
        goldLabel->localPosition = kGoldLabel;
        cv::Object::Create("Gem", mainUI)->localPosition = kGemCounter;
        cv::Object::Create("Key", mainUI)->localPosition = kKeyCounter;
        land = cv::Object::Create("LandManager", stage)->AddComponent<LandManager>();

        cv::Object* controller = cv::Object::Create("GameManager");
        // A local pointer is used, since gm is not set until the scene has loaded.
        auto* g = controller->AddComponent<GameManager>();
        g->stagePool = stagePool;
        g->objectPool = objectPool;
        g->objMainUI = mainUI;
        g->objMessage = &messageTemplate;
        g->objTreasure = &chestTemplate;
        // The run's effects are made when first asked for, as a scene without them has it.
        wiring->Connect(*g, *BuildCharacter(stage, mainUI), *FxManager::Instance());
        // Has to come before the lookups below, which find the templates by the names registered
        // here.
        RegisterCollectibleTemplates(wiring->Ports());
        g->objCoin = cv::Resources::FindTemplate("Pool/Coin");
        g->objGem = cv::Resources::FindTemplate("Pool/Gem");
        g->objKey = cv::Resources::FindTemplate("Pool/Key");
        g->objPotion = cv::Resources::FindTemplate("Pool/Potion");
        g->objManaPotion = cv::Resources::FindTemplate("Pool/ManaPotion");
        g->objUsedKey = cv::Resources::FindTemplate("Pool/UsedKey");
        g->objSpecial = cv::Resources::FindTemplate("Pool/Special");
    }

    RunWiring* wiring = nullptr;

    cv::ObjectTemplate messageTemplate{"Message", false, [](cv::Object& o) {
                                           o.AddComponent<cv::Rigidbody>()->useGravity = false;
                                           // LastMessageText() finds the text through this child's
                                           // name.
                                           cv::Object::Create("Label", &o)->AddComponent<cv::UILabel>();
                                       }};
    // The chest as the world places it, with its controller.
    cv::ObjectTemplate chestTemplate{"Treasure", false, [this](cv::Object& o) {
                                         o.tag = "Treasure";
                                         o.AddComponent<cv::BoxCollider>()->size = {0.75f, 0.625f};
                                         cv::Object* picture = cv::Object::Create("Picture", &o);
                                         picture->AddComponent<cv::UITexture>()->SetTexture(
                                             "texture/chest/chest_closed");
                                         // The wiring is read when a chest is made and not when
                                         // the template is, so it may still be null while the
                                         // fixture is being constructed.
                                         o.AddComponent<TreasureManager>()->Connect(wiring->Ports());
                                     }};
};

} // namespace corvane::test
