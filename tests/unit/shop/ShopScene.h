#pragma once
// The shop's tests in the real run scene: the shop, its item tab and the hero as the scene builder made and
// wired them; the shop's labels by the names the design gives them.
#include <string>

#include "combat/CharacterManager.h"
#include "persistence/EncryptedPlayerPrefs.h"
#include "persistence/SaveKeys.h"
#include "platform/core/Object.h"
#include "platform/ui/UILabel.h"
#include "progression/ItemTabManager.h"
#include "progression/ShopManager.h"
#include "tests/support/FieldByName.h"
#include "tests/support/RunSceneFixture.h"

namespace corvane::test {

using Prefs = EncryptedPlayerPrefs;

class ShopTest : public RunSceneTest {
protected:
    void Load() {
        gm = &Start();
        hero = CharacterManager::Instance();
        shop = ShopManager::Instance();
        itemTab = ItemTabManager::Instance();
        ASSERT_NE(hero, nullptr);
        ASSERT_NE(shop, nullptr);
        ASSERT_NE(itemTab, nullptr);
        ASSERT_EQ(GetField<std::string>(*gm, "tableErrorText"), "");
    }

    std::string SlotKey(const std::string& name) const { return SaveKeys::SlotPrefix(0) + name; }

    // The text of a label under one of the shop's panels ("A/B/Label").
    static std::string TextAt(const cv::Object* panel, const std::string& path) {
        cv::Object* obj = panel ? panel->FindChild(path) : nullptr;
        auto* label = obj ? obj->GetComponent<cv::UILabel>() : nullptr;
        return label ? label->text : "(no label " + path + ")";
    }
    std::string PanelText(const char* panelField, const std::string& path) const {
        return TextAt(GetField<cv::Object*>(*shop, panelField), path);
    }

    std::string LastMessageText() const {
        cv::Object* shown = GetField<cv::Object*>(*gm, "objTempMessage");
        cv::Object* labelObj = shown ? shown->FindChild("Label") : nullptr;
        auto* label = labelObj ? labelObj->GetComponent<cv::UILabel>() : nullptr;
        return label ? label->text : "";
    }

    int64_t Gold() const { return GetField<int64_t>(*gm, "coinAmount"); }
    void SetGold(int64_t gold) { SetField(*gm, "coinAmount", gold); }

public:
    GameManager* gm = nullptr;
    CharacterManager* hero = nullptr;
    ShopManager* shop = nullptr;
    ItemTabManager* itemTab = nullptr;
};

} // namespace corvane::test
