#pragma once
// The hero's tests in the real run scene: the run's start loads the slot and hands it to the hero; the
// run's floating texts and tables are reached through their registered names and the run's ports.
#include <string>

#include "combat/CharacterManager.h"
#include "combat/FxManager.h"
#include "persistence/EncryptedPlayerPrefs.h"
#include "persistence/SaveKeys.h"
#include "platform/ui/UILabel.h"
#include "tests/support/FieldByName.h"
#include "tests/support/RunSceneFixture.h"

namespace corvane::test {

using Prefs = EncryptedPlayerPrefs;

class HeroTest : public RunSceneTest {
protected:
    // Builds the scene and runs its first frame: every start step, the slot's hero loaded (a new slot
    // gets its starting kit first).
    void Load() {
        gm = &Start();
        hero = CharacterManager::Instance();
        ASSERT_NE(hero, nullptr);
        ASSERT_EQ(GetField<std::string>(*gm, "tableErrorText"), "");
        mainUI = GetField<cv::Object*>(*gm, "objMainUI");
        stage = hero->gameObject->parent();
    }

    // A slot that has been played before: the run's start loads it instead of handing out the starting kit.
    static void ContinueSlot(int slot) {
        Prefs::SetString(SaveKeys::SlotPrefix(slot) + SaveKeys::GameState, SaveKeys::GameStateContinue);
    }

    // Game seconds at 60 frames a second.
    void Seconds(double s) { Frames(static_cast<int>(s * 60.0 + 0.5)); }

    std::string SlotKey(const std::string& name) const { return SaveKeys::SlotPrefix(0) + name; }

    // The text of the damage number the run showed last.
    std::string LastDamageText() const {
        cv::Object* shown = GetField<cv::Object*>(*gm, "objTempDamage");
        auto* label = shown ? shown->GetComponent<cv::UILabel>() : nullptr;
        return label ? label->text : "";
    }

    std::string LastMessageText() const {
        cv::Object* shown = GetField<cv::Object*>(*gm, "objTempMessage");
        cv::Object* labelObj = shown ? shown->FindChild("Label") : nullptr;
        auto* label = labelObj ? labelObj->GetComponent<cv::UILabel>() : nullptr;
        return label ? label->text : "";
    }

    // The balance tables as the hero reads them.
    const TablePort& Tables() const { return *gm; }

    // Wears the item in the armour's place and nothing in the other defence places: the defence is the
    // armour's first figure (0 for an id no item has).
    void WearOnlyArmour(int armourId) {
        SetField(*hero, "armorID", armourId);
        for (const char* piece : {"helmetID", "pantsID", "shoesID", "shieldID"})
            SetField(*hero, piece, 0);
    }

public:
    GameManager* gm = nullptr;
    CharacterManager* hero = nullptr;
    cv::Object* stage = nullptr; // the hero's parent, the world's space
    cv::Object* mainUI = nullptr;
};

} // namespace corvane::test
