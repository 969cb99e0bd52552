/*
 * Keeps the selected equipment kind and carries out the two purchases made for it, the next item
 * and a new roll of options. A purchase pays through the wallet first, then changes the hero's
 * equipment, and ends in Select, which rebuilds the description and has the shop redraw.
 * Everything about the worn item is read afresh from the hero's port and the item table, so
 * Connect has to run before these calls.
 */
#include "progression/ItemTabManager.h"

#include "frontend/SoundManager.h"
#include "platform/ui/Localization.h"
#include "progression/ItemTabRules.h"
#include "progression/ItemText.h"
#include "progression/ShopManager.h"

namespace corvane {

CV_DESCRIBE(ItemTabManager) {
    using I = ItemTabManager;
    t.Field("selectedType", [](I& i) -> std::string& { return i.selectedType_; });
    t.Field("description", [](I& i) -> std::string& { return i.description_; });
    t.Method("SelectWeapon", &I::SelectWeapon);
    t.Method("SelectArmor", &I::SelectArmor);
    t.Method("SelectHelmet", &I::SelectHelmet);
    t.Method("SelectPants", &I::SelectPants);
    t.Method("SelectGloves", &I::SelectGloves);
    t.Method("SelectShield", &I::SelectShield);
    t.Method("SelectShoes", &I::SelectShoes);
    t.Method("ClickUp", &I::ClickUp);
    t.Method("AddOption", &I::AddOption);
    t.Method("AutoItemSelect", &I::AutoItemSelect);
    t.Method("SetDescription", &I::SetDescription);
    t.Method("GetColorItemGrade", &I::GetColorItemGrade);
    t.Method("GetSelectedType", &I::GetSelectedType);
}

void ItemTabManager::Start() {
    if (shop_)
        SelectWeapon();
}

// Without a shop only the kind and its name change; the description keeps its former text.
void ItemTabManager::Select(EquipKind kind) {
    selected_ = kind;
    selectedType_ = InfoOf(kind).name;
    if (!shop_)
        return;
    shop_->ShowSelection(kind);
    shop_->SelectedItemUpdate(kind);
    description_ = Describe(ports_.tables->FindItem(ports_.hero->GetEquip(kind).id), false);
    shop_->SetItemInfo(description_);
    shop_->SelectedOptionMoney(kind);
}

std::string ItemTabManager::Describe(const ITEM& item, bool firstLineOnly) const {
    // A row whose type is outside 1..kEquipKinds keeps the default options, and ItemText then
    // returns an empty text. Table types start at 1 and kinds at 0, hence the - 1.
    EquipSlot options;
    if (item.type >= 1 && item.type <= kEquipKinds)
        options = ports_.hero->GetEquip(static_cast<EquipKind>(item.type - 1));
    return ItemText::Describe(item, options, firstLineOnly,
                              [](const std::string& key) { return cv::Localization::Get(key); });
}

// Only the stored text changes here; the shop's label is written by Select.
void ItemTabManager::SetDescription(const std::string& pictureName) {
    description_ = Describe(ports_.tables->FindItemByName(pictureName), false);
}

std::string ItemTabManager::GetColorItemGrade(int grade) const { return ItemText::GetColorItemGrade(grade); }

int ItemTabManager::OptionPrice(EquipKind kind) const {
    // Character 1 is priced from the knight's first id, any other character from the sorcerer's.
    return ItemTabRules::OptionGemPrice(kind, ports_.hero->GetEquip(kind).id,
                                        ports_.run->GetSelectedChar() != 1);
}

void ItemTabManager::ClickUp() {
    const EquipKind kind = selected_;
    const int id = ports_.hero->GetEquip(kind).id;
    const ITEM worn = ports_.tables->FindItem(id);
    // The next item is simply the following id; the check below decides whether that row really
    // continues the worn item.
    const ITEM next = ports_.tables->FindItem(id + 1);
    const bool valid = ItemTabRules::IsSameType(worn, next, ports_.run->IsEndlessMode());
    // A price of 0 stands for "nothing to buy" as well, so one test covers both cases.
    const int price = valid ? next.price : 0;
    if (price <= 0) {
        ports_.texts->PickupMessage({0, 0, 0}, cv::Localization::Get("NoMoreItem"), 0, 1.0f);
        return;
    }
    // The wallet tells the player when the gold is short.
    if (!ports_.wallet->SpendMoney(price))
        return;
    // Reached only once the gold is paid, so a refused payment leaves the item as it was.
    ports_.hero->SetItemID(kind, id + 1);
    if (shop_) {
        shop_->ItemUpdate();
        shop_->SelectedItemUpdate(kind);
    }
    ports_.score->AddGradeCount();
    SoundManager::Instance()->Play_Effect_Sound("sfx_se_ui_spend_money_01", false, 0.65f);
    ports_.hero->InitItemOption(kind);
    // Comes last so that the text and the gem price are built from the new item and its options.
    Select(kind);
}

void ItemTabManager::AddOption() {
    const EquipKind kind = selected_;
    // The price follows from the id worn now. A refused payment skips the roll, the redraw and the
    // sound.
    if (ports_.wallet->SpendGem(OptionPrice(kind))) {
        ports_.hero->AddOption(kind, ports_.hero->GetEquip(kind).id);
        Select(kind);
        SoundManager::Instance()->Play_Effect_Sound("sfx_se_ui_addoption_01", false, 0.65f);
    }
    ports_.achievements->UnlockProgressOptionAchievements();
}

std::optional<EquipKind> ItemTabManager::AffordableKind() const {
    // Pairs the worn row with the row of the following id, the same pair ClickUp compares.
    const auto next = [this](EquipKind kind) {
        const int id = ports_.hero->GetEquip(kind).id;
        return ItemTabRules::Next{ports_.tables->FindItem(id), ports_.tables->FindItem(id + 1)};
    };
    return ItemTabRules::AutoItemSelect(next, ports_.wallet->GetHaveGold(), ports_.run->IsEndlessMode());
}

void ItemTabManager::AutoItemSelect() {
    // When the gold pays for nothing, the current selection stays.
    if (const auto kind = AffordableKind())
        Select(*kind);
}

} // namespace corvane
