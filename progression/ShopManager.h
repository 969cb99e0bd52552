#pragma once
// The shop between tries: its three tabs (the hero's statistics for gems, the equipment for gold and gems,
// the potions for gold), the monster cards that raise the monster level for gold, and the tooltips. It
// exists once in "MainScene"; the run and the hero reach it as their ShopPort, and it reaches them through
// the record the scene builder hands it. Its objects are found by the names the design gives them under
// the panels of its Refs. The item tab's selection and purchases are ItemTabManager's; the drawing of that
// tab is here.
#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneSingleton.h"
#include "ports/EquipKind.h"
#include "ports/RunPorts.h"
#include "ports/ShopPort.h"
#include "ports/TableRecords.h"
#include "progression/ItemTabRules.h"
#include "progression/ShopCursors.h"

namespace cv {
class Object;
class Texture;
class UILabel;
} // namespace cv

namespace corvane {

class ItemTabManager;

class ShopManager : public cv::Component, public cv::SceneSingleton<ShopManager>, public ShopPort {
    CV_TYPE(ShopManager)
public:
    static constexpr cv::Color kActiveColor = cv::Color::FromBytes(83, 167, 171, 255);
    static constexpr cv::Color kDisableColor = cv::Color::FromBytes(98, 95, 95, 255);
    static constexpr cv::Color kLvUpColor = cv::Color::FromBytes(19, 249, 0, 255);
    static constexpr int kMaxStatLevel = 20;

    struct Refs {
        cv::Object* objShopUI = nullptr;
        cv::Object* objCharPanel = nullptr;
        cv::Object* objChar2Panel = nullptr;
        cv::Object* objItemPanel = nullptr;
        cv::Object* objPotionPanel = nullptr;
        cv::Object* objCharTab = nullptr;
        cv::Object* objItemTab = nullptr;
        cv::Object* objPotionTab = nullptr;
        cv::Object* gridMonster = nullptr;
        cv::ObjectTemplate cardTemplate; // one monster card
        // The grid's layout: cards a line, and the distance between cards' centres.
        int cardColumns = 8;
        int cardRows = 3;
        cv::Vec2 cardCell{100, 130};
        cv::UILabel* labelMonsterPage = nullptr; // the page shown, "3 / 10"

        ItemTabManager* itemTab = nullptr;
        std::string pickupFont; // the run's font of notices, which every language's letters have
    };

    void SetRefs(const Refs& refs) { refs_ = refs; }
    void Connect(const RunPorts& ports) { ports_ = ports; }
    void Start() override;

    // --- Tabs ---
    void ClickCharTab() override { ChangeTab(ShopCursors::CHARACTER); }
    void ClickItemTab() override { ChangeTab(ShopCursors::ITEM); }
    void ClickPotionTab() { ChangeTab(ShopCursors::POTION); }
    void ChangeTab(int tab);
    // The rows under the character and potion cursors take the highlight, the others lose it.
    void HighlightRows();
    void ChangeLeftTab() override { MoveTab(-1); }
    void ChangeRightTab() override { MoveTab(1); }
    int GetTabType() const override { return cursors_.TabType(); }

    // --- Character tab ---
    void InitCharacterTab() { cursors_.ResetCharacter(); }
    void CharacterUpdate() override;
    void UpCharacterStat() override;
    // A row's own button: the cursor to the row, then the purchase.
    void UpStatAt(int pos);
    void UpInCharacterTab() override { MoveCharacterCursor(-1); }
    void DownInCharacterTab() override { MoveCharacterCursor(1); }
    void ChangePanelForEndless();
    void SetEndlessPanel() override { ChangePanelForEndless(); }

    // --- Potion tab ---
    void InitPotionTab() { cursors_.ResetPotion(); }
    void UpInPotionTab() override { MovePotionCursor(-1); }
    void DownInPotionTab() override { MovePotionCursor(1); }
    void PotionUpdate() override;
    // Computed from the stages opened and the potions held, never read back from a label.
    int64_t GetRequiredValueHPPotion() const override;
    int64_t GetRequiredValueManaPotion() const override;
    void BuyPotion() override;
    void BuyPotionAt(int pos);

    // --- Monster cards ---
    void InitMonster();
    void MonsterInit();
    void EnableMonster(const std::string& id) { CardLook(id, "MonsterTexture", "Undefined", true); }
    void DisableMonster(const std::string& id) { CardLook(id, "MonsterTexture", "Undefined", false); }
    void UnlockMonster(const std::string& id) { CardLook(id, "Button/Label", "Button/Texture", true); }
    void LockMonster(const std::string& id) { CardLook(id, "Button/Label", "Button/Texture", false); }
    void EnableUpButton(const std::string& id) { ShowCardPart(id, "Button", true); }
    void DisableUpButton(const std::string& id) { ShowCardPart(id, "Button", false); }
    // After a level bought: the card owned, its up button gone, the next one open.
    void UnlockMonster(int id) override;
    // A card's up button: only the next level's card buys, and only within the stage's cap.
    void ClickUpMonster(int id);
    // The grid shows one page of cards; it opens on the page of the card that can be bought.
    void MonsterPageLeft() { ShowMonsterPage(monsterPage_ - 1); }
    void MonsterPageRight() { ShowMonsterPage(monsterPage_ + 1); }
    void ShowMonsterPage(int page);

    // --- Item tab, drawn here ---
    void ItemUpdate();
    void SelectedItemUpdate(EquipKind kind);
    void SelectedOptionMoney(EquipKind kind);
    void SetItemInfo(const std::string& text);
    void InitItemPanel();
    // The selection frame on the kind's entry only.
    void ShowSelection(EquipKind kind);
    void InitItemTab();
    void BuyItem() override;
    void LeftInItemTab() override { MoveInItemTab(ItemTabRules::PadKey::Left); }
    void RightInItemTab() override { MoveInItemTab(ItemTabRules::PadKey::Right); }
    void UpInItemTab() override { MoveInItemTab(ItemTabRules::PadKey::Up); }
    void DownInItemTab() override { MoveInItemTab(ItemTabRules::PadKey::Down); }
    void AutoItemSelect() override;
    bool CanAffordAnItem() const override;
    const cv::Texture* FindItemTexture(int id) const;
    ITEM FindItem(const std::string& name) const { return ports_.tables->FindItemByName(name); }
    int FindRequireMoney(int id) const { return ports_.tables->FindItem(id).price; }
    bool IsSameType(int id1, int id2) const;

    // --- Tooltips: shown while pressed ---
    void CharacterTooltip(const std::string& key);
    void MonsterTooltip(int id);
    // The item a picture of the item panel shows, by the picture's path under the panel; the preview of the
    // next item ("UpgradeItem/Texture") gives its first line only.
    void ItemTooltip(const std::string& picturePath);
    void HideTooltip();

    // At the run's start: the item tab, the character tab and the potion tab drawn.
    void RefreshAll() override;
    // Away from English the item text takes the run's notice font.
    void LocalizeProceed();
    bool IsEndless() const { return ports_.run->IsEndlessMode(); }
    bool IsSorcerer() const { return ports_.run->GetSelectedChar() != 1; }
    const RunPorts& Ports() const { return ports_; }

private:
    void MoveCharacterCursor(int by);
    void MovePotionCursor(int by);
    void MoveTab(int by);
    // The open tab's colour and panel, without the sound of a change.
    void ShowTab(int tab);
    void MoveInItemTab(ItemTabRules::PadKey key);
    cv::Object* CharPanel() const { return endlessPanel_ ? refs_.objChar2Panel : refs_.objCharPanel; }
    cv::Object* Card(const std::string& id) const;
    void CardLook(const std::string& id, const char* shown, const char* hidden, bool on);
    void ShowCardPart(const std::string& id, const char* part, bool on);
    void ShowPicture(cv::Object* holder, int id);
    int64_t PotionBase() const;
    void PlaySound(const std::string& name);

    ShopCursors cursors_;
    bool endlessPanel_ = false;
    int monsterPage_ = 0;
    Refs refs_;
    RunPorts ports_;
};

} // namespace corvane
