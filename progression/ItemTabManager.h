#pragma once
// The item tab of the shop: the kind selected, the next item bought for gold, a fresh roll of the kind's
// options bought for gems, the automatic choice of an affordable kind, and the text of an item. It exists
// once in "MainScene"; the drawing is the shop's.
#include <optional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneSingleton.h"
#include "ports/EquipKind.h"
#include "ports/RunPorts.h"
#include "ports/TableRecords.h"

namespace corvane {

class ShopManager;

class ItemTabManager : public cv::Component, public cv::SceneSingleton<ItemTabManager> {
    CV_TYPE(ItemTabManager)
public:
    void SetShop(ShopManager& shop) { shop_ = &shop; }
    void Connect(const RunPorts& ports) { ports_ = ports; }
    void Start() override;

    void SelectWeapon() { Select(EquipKind::Weapon); }
    void SelectArmor() { Select(EquipKind::Armor); }
    void SelectHelmet() { Select(EquipKind::Helmet); }
    void SelectPants() { Select(EquipKind::Pants); }
    void SelectGloves() { Select(EquipKind::Gloves); }
    void SelectShield() { Select(EquipKind::Shield); }
    void SelectShoes() { Select(EquipKind::Shoes); }
    void Select(EquipKind kind);
    // The next item of the selected kind for its gold price; "NoMoreItem" when there is none (or it is free).
    void ClickUp();
    // New options for the selected kind for gems; the enchant count goes to the achievements either way.
    void AddOption();
    void AutoItemSelect();
    // The first kind whose next item the gold pays, in the order AutoItemSelect looks.
    std::optional<EquipKind> AffordableKind() const;
    // The text of the item a picture shows (pictures are named after their items).
    void SetDescription(const std::string& pictureName);
    std::string GetColorItemGrade(int grade) const;
    const std::string& GetSelectedType() const { return selectedType_; }
    EquipKind SelectedKind() const { return selected_; }
    const std::string& GetDescription() const { return description_; }
    // The text of an item row with the hero's options of its kind.
    std::string Describe(const ITEM& item, bool firstLineOnly) const;
    int OptionPrice(EquipKind kind) const;

private:
    EquipKind selected_ = EquipKind::Weapon;
    std::string selectedType_ = "weapon";
    std::string description_;
    ShopManager* shop_ = nullptr;
    RunPorts ports_;
};

} // namespace corvane
