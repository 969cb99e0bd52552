#pragma once
// The hero's attacks in the real run scene: the slot's class chosen before the start, the spawner held, the
// scene's own attack and skill buttons. Monsters and scenery are boxes named as the run names its copies; a
// recorder on each takes the blows by their published names ("Hitted", "DropCoin"), and a monster that
// needs a state for the searches carries a monster controller behind the recorder.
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
#include "platform/core/Object.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "tests/support/FieldByName.h"
#include "tests/support/HoldSpawner.h"
#include "tests/support/RunSceneFixture.h"

namespace corvane::attacks {

using Prefs = EncryptedPlayerPrefs;
using test::GetField;
using test::SetField;

class StrikeRecorder : public cv::Component {
    CV_TYPE(StrikeRecorder)
public:
    void Hitted(int type, bool isBoss, int iOption) {
        (void)isBoss;
        (void)iOption;
        hits.push_back(type);
        if (onHit)
            onHit(type);
    }
    void DropCoin(int type) { drops.push_back(type); }
    std::vector<int> hits;
    std::vector<int> drops;
    std::function<void(int)> onHit;
};

class AttackTest : public test::RunSceneTest {
public:
    // sorcerer: the slot holds a sorcerer, so the scene wires the sorcerer's buttons.
    void Load(bool sorcerer = false) {
        Prefs::SetInt(SaveKeys::SlotPos, 0);
        Prefs::SetInt(SaveKeys::SlotPrefix(0) + SaveKeys::SelectCharacter, sorcerer ? 2 : 1);
        gm = &Start();
        hero = CharacterManager::Instance();
        ASSERT_NE(hero, nullptr);
        ASSERT_EQ(GetField<std::string>(*gm, "tableErrorText"), "");
        ASSERT_EQ(GetField<int>(*gm, "selectedChar"), sorcerer ? 2 : 1);
        ASSERT_EQ(gm->GetState(), GameState::PLAY);
        test::HoldSpawner(*gm);
        SoundManager::Instance()->LoadSounds();
        stagePool = GetField<cv::Object*>(*gm, "stagePool");
        attackButton = Find("WSkillButton");
        skillButton = Find("SkillButton");
        chargeBar = GetField<cv::Object*>(*gm, "objChargeBar");
        audio = cv::NullBackends::Current().audio;
        ASSERT_NE(audio, nullptr);
        audio->ClearJournal();
    }
    void LoadWalking(bool sorcerer = false) {
        Load(sorcerer);
        hero->OnPressGo();
        ASSERT_EQ(hero->GetState(), CharState::MOVE);
    }

    // Game seconds at 60 frames a second.
    void Seconds(double s) { Frames(static_cast<int>(s * 60.0 + 0.5)); }

    // A monster box under the stage holder; with a state or as a boss it also carries the monster's
    // controller (the recorder comes first, so it takes the blows).
    cv::Object* Monster(float x, float y = -155, bool withController = false,
                        MonState state = MonState::READY, bool boss = false) {
        cv::Object* obj = cv::Object::Create("Monster(Clone)", stagePool);
        obj->localPosition = {x, y, -3};
        obj->AddComponent<StrikeRecorder>();
        if (withController) {
            auto* m = obj->AddComponent<MonsterManager>();
            m->SetState(state);
            if (boss)
                SetField(*m, "BossType", BossList::Troll);
        }
        return obj;
    }
    cv::Object* Deco(float x, float y = -155) {
        cv::Object* obj = cv::Object::Create("Deco(Clone)", stagePool);
        obj->localPosition = {x, y, -2};
        obj->AddComponent<StrikeRecorder>();
        return obj;
    }
    static StrikeRecorder* Rec(cv::Object* obj) { return obj->GetComponent<StrikeRecorder>(); }

    int Sounds(const std::string& name) const {
        const auto& j = audio->Journal();
        return static_cast<int>(std::count_if(j.begin(), j.end(), [&](const std::string& line) {
            return line.rfind("oneshot", 0) == 0 && line.find("/" + name + " ") != std::string::npos;
        }));
    }
    int Shown(const char* effect) const {
        const FxManager::FxPool* pool = FxManager::Instance()->GetPool(effect);
        return pool ? pool->TotalCount() - pool->IdleCount() : -1;
    }
    cv::Object* LastMessage() const { return GetField<cv::Object*>(*gm, "objTempMessage"); }
    std::string LastMessageText() const {
        cv::Object* shown = LastMessage();
        cv::Object* labelObj = shown ? shown->FindChild("Label") : nullptr;
        auto* label = labelObj ? labelObj->GetComponent<cv::UILabel>() : nullptr;
        return label ? label->text : "";
    }
    bool SkillButtonEnabled() const { return skillButton->GetComponent<cv::UIButton>()->isEnabled; }

    cv::NullAudioBackend* audio = nullptr;
    GameManager* gm = nullptr;
    CharacterManager* hero = nullptr;
    cv::Object* stagePool = nullptr;
    cv::Object* attackButton = nullptr;
    cv::Object* skillButton = nullptr;
    cv::Object* chargeBar = nullptr;
};

} // namespace corvane::attacks
