/*
 * Builds a small attack scene by hand and gives tests the means to drive and read it. SetUp resets
 * the engine and registers Build() under a scene name; Load() stores the hero's class, loads that
 * scene and fetches the controller and the hero. A test therefore calls Load() or LoadWalking()
 * before it uses the other helpers, which work on the pointers set there. Blows are read from the
 * recorders, sounds from the audio journal and effects from their pools.
 */
#pragma once
// A small run for the hero's attacks: the run controller with the real tables, the effects pool, the
// headless sound device, the attack and skill buttons of the main interface, and the hero as the run's
// scene builder makes it, wired as the builder wires them. Monsters and scenery are boxes named as the run
// names its copies; a recorder takes the blows by their published names ("Hitted", "DropCoin").
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "combat/CharacterManager.h"
#include "combat/FxManager.h"
#include "combat/MonsterManager.h"
#include "frontend/SoundManager.h"
#include "persistence/EncryptedPlayerPrefs.h"
#include "persistence/SaveKeys.h"
#include "platform/backend/null/NullAudioBackend.h"
#include "platform/backend/null/NullBackends.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/Reflection.h"
#include "platform/core/Scene.h"
#include "platform/core/Settings.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PrefStore.h"
#include "platform/res/Resources.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "run/GameManager.h"
#include "scenes/CharacterTemplate.h"
#include "scenes/FxTemplates.h"
#include "scenes/RunWiring.h"
#include "tests/support/RunSceneFixture.h"

namespace corvane::attacks {

using test::FieldOf;
using test::SetFieldOf;
using test::SetPoolTemplate;
using test::SetRef;

using Prefs = EncryptedPlayerPrefs;

// Stands in for the target of a blow and keeps the types it was sent, in order of arrival. Hits
// and coin drops are kept apart, so a test can tell which of the two an attack sent.
class StrikeRecorder : public cv::Component {
    CV_TYPE(StrikeRecorder)
public:
    // Only the type is kept. The other two arguments stay because the method is reached by name
    // and has to take what the sender passes.
    void Hitted(int type, bool isBoss, int iOption) {
        (void)isBoss;
        (void)iOption;
        // The blow is stored before the callback runs, so onHit already finds it in hits.
        hits.push_back(type);
        if (onHit)
            onHit(type);
    }
    void DropCoin(int type) { drops.push_back(type); }
    std::vector<int> hits;
    std::vector<int> drops;
    std::function<void(int)> onHit;
};

class AttackTest : public ::testing::Test {
public:
    // Prepares the engine without loading a scene, so a test can still change stored values before
    // Load().
    void SetUp() override {
        audio = cv::NullBackends::Install().audio;
        cv::Engine::Reset();
        cv::Physics::Install();
        cv::Log::SetEcho(false);
        cv::Log::Clear();
        cv::PrefStore::SetCurrent(nullptr);
        cv::Settings::Load(std::string(CORVANE_SOURCE_DIR) + "/settings/development.ini");
        cv::Resources::SetRoot(CORVANE_ASSET_DIR);
        Prefs::InitKeys();
        // The callback holds this fixture's address and runs only when the scene is loaded, so the
        // scene must not be loaded once the fixture is gone.
        cv::SceneManager::Register("AttackTestScene", [this](cv::Scene&) { Build(); });
    }
    void TearDown() override { cv::Engine::Reset(); }

    // sorcerer: the slot holds a sorcerer, so the scene wires the sorcerer's buttons.
    void Load(bool sorcerer = false) {
        // Both values must be stored before the scene loads, since the wiring of the buttons
        // depends on the class: 1, or 2 for a sorcerer.
        Prefs::SetInt(SaveKeys::SlotPos, 0);
        Prefs::SetInt(SaveKeys::SlotPrefix(0) + SaveKeys::SelectCharacter, sorcerer ? 2 : 1);
        ASSERT_TRUE(cv::SceneManager::LoadSceneImmediate("AttackTestScene"));
        // One frame runs before the instances are fetched, so the new scene has had its first
        // update.
        cv::Engine::Frame(1.0 / 60.0);
        gm = GameManager::Instance();
        hero = CharacterManager::Instance();
        ASSERT_NE(gm, nullptr);
        ASSERT_NE(hero, nullptr);
        ASSERT_TRUE(gm->GetTables().Error().empty()) << gm->GetTables().Error();
        // Loads the effects only if nothing has loaded them yet.
        if (FxManager::Instance()->fxLocalRes.empty())
            FxManager::Instance()->LoadFx();
        hero->LoadData();
        SoundManager::Instance()->LoadSounds();
        // The controller gets the same class number as the slot, so the two agree before play
        // starts.
        SetFieldOf(*gm, "selectedChar", sorcerer ? 2 : 1);
        gm->SetState(GameState::PLAY);
        ASSERT_NE(audio, nullptr);
        // Drops what was noted during loading, so Sounds() counts from this point on.
        audio->ClearJournal();
    }
    void LoadWalking(bool sorcerer = false) {
        Load(sorcerer);
        hero->OnPressGo();
        ASSERT_EQ(hero->GetState(), CharState::MOVE);
    }

    void Frames(int n) { cv::Engine::RunFrames(n, 1.0 / 60.0); }
    // Adding a half rounds to the nearest frame. Without it a product such as 41.999 would lose a
    // frame in the cast; 0.7 s gives 42 frames.
    void Seconds(double s) { Frames(static_cast<int>(s * 60.0 + 0.5)); }

    // A monster box under the stage holder; with a state or as a boss it also carries the monster's
    // controller (the recorder comes first, so it takes the blows).
    cv::Object* Monster(float x, float y = -155, bool withController = false,
                        MonState state = MonState::READY, bool boss = false) {
        cv::Object* obj = cv::Object::Create("Monster(Clone)", gm->GetRefs().stagePool);
        obj->localPosition = {x, y, -3};
        obj->AddComponent<StrikeRecorder>();
        // The state and boss arguments count only with a controller; without one the box is just a
        // target with a recorder.
        if (withController) {
            auto* m = obj->AddComponent<MonsterManager>();
            // The ports come from the wiring that Build() made, so a monster can be added only
            // after Load().
            m->Connect(wiring->Ports());
            m->SetState(state);
            if (boss)
                m->BossType = BossList::Troll;
        }
        return obj;
    }
    // Scenery gets a recorder but no controller. It differs from a monster box by its name and by
    // its depth, −2 instead of −3.
    cv::Object* Deco(float x, float y = -155) {
        cv::Object* obj = cv::Object::Create("Deco(Clone)", gm->GetRefs().stagePool);
        obj->localPosition = {x, y, -2};
        obj->AddComponent<StrikeRecorder>();
        return obj;
    }
    static StrikeRecorder* Rec(cv::Object* obj) { return obj->GetComponent<StrikeRecorder>(); }

    // Counts one-shot sounds in the journal since Load(). The slash before the name and the space
    // after it make the whole name match, so asking for hit does not count hit2 or bighit.
    int Sounds(const std::string& name) const {
        const auto& j = audio->Journal();
        return static_cast<int>(std::count_if(j.begin(), j.end(), [&](const std::string& line) {
            return line.rfind("oneshot", 0) == 0 && line.find("/" + name + " ") != std::string::npos;
        }));
    }
    // Gives the copies now handed out, total less idle: 5 copies with 3 idle make 2. The answer −1
    // means there is no such pool, which is not the same as 0 shown.
    int Shown(const char* effect) const {
        const FxManager::FxPool* pool = FxManager::Instance()->GetPool(effect);
        return pool ? pool->TotalCount() - pool->IdleCount() : -1;
    }
    // Reads the message last handed out, whether or not it is still up. An empty text also covers
    // no message and a message without a label.
    std::string LastMessageText() const {
        if (!gm->GetLastHandOut(PoolKind::Message))
            return "";
        cv::Object* labelObj = gm->GetLastHandOut(PoolKind::Message)->FindChild("Label");
        auto* label = labelObj ? labelObj->GetComponent<cv::UILabel>() : nullptr;
        return label ? label->text : "";
    }
    bool SkillButtonEnabled() const { return skillButton->GetComponent<cv::UIButton>()->isEnabled; }

public:
    // SetUp fills the audio pointer; the others are null until Load(). The fixture does not own
    // these objects and must not delete them.
    cv::NullAudioBackend* audio = nullptr;
    GameManager* gm = nullptr;
    CharacterManager* hero = nullptr;
    cv::Object* mainUI = nullptr;
    cv::Object* attackButton = nullptr;
    cv::Object* skillButton = nullptr;
    RunWiring* wiring = nullptr;

private:
    // Runs while the scene loads. The holders and buttons come first because the controller, the
    // effects and the hero are given them, and Connect comes last because it needs all three.
    void Build() {
        wiring = cv::Object::Create("RunWiring")->AddComponent<RunWiring>();
        cv::Object* stage = cv::Object::Create("Stage");
        cv::Object* stagePool = cv::Object::Create("StagePool", stage);
        cv::Object* objectPool = cv::Object::Create("ObjectPool", stage);
        mainUI = cv::Object::Create("MainUI");
        // The attack button goes by the name WSkillButton here, so a search by name must use that.
        attackButton = cv::Object::Create("WSkillButton", mainUI);
        attackButton->AddComponent<cv::UIButton>();
        skillButton = cv::Object::Create("SkillButton", mainUI);
        skillButton->AddComponent<cv::UIButton>();
        cv::Object* chargeBar = cv::Object::Create("ChargeBar", mainUI);
        // The bar starts hidden, though it is still handed to the controller below.
        chargeBar->SetActive(false);

        cv::Object* controller = cv::Object::Create("GameManager");
        auto* g = controller->AddComponent<GameManager>();
        SetRef(*g, &RunRefs::stagePool, stagePool);
        SetRef(*g, &RunRefs::objectPool, objectPool);
        SetRef(*g, &RunRefs::objMainUI, mainUI);
        SetRef(*g, &RunRefs::objChargeBar, chargeBar);
        // The pools receive addresses of this fixture's own templates, so the templates are
        // members and not locals of Build(), which would be gone when the first message is made.
        SetPoolTemplate(*g, PoolKind::Damage, &damageTemplate);
        SetPoolTemplate(*g, PoolKind::Message, &messageTemplate);
        FxManager* fx = BuildFxManager(objectPool);
        wiring->Connect(*g, *BuildCharacter(stage, mainUI), *fx);
    }

    cv::ObjectTemplate damageTemplate{"Damage", true, [](cv::Object& o) {
                                          o.AddComponent<cv::UILabel>();
                                          // With gravity on, the physics would pull the floating
                                          // number down.
                                          o.AddComponent<cv::Rigidbody>()->useGravity = false;
                                      }};
    cv::ObjectTemplate messageTemplate{"Message", true, [](cv::Object& o) {
                                           o.AddComponent<cv::Rigidbody>()->useGravity = false;
                                           // The text sits on a child named Label, where
                                           // LastMessageText() looks for it; the damage number
                                           // carries its label on the object itself.
                                           cv::Object::Create("Label", &o)->AddComponent<cv::UILabel>();
                                       }};
};

} // namespace corvane::attacks
