#pragma once
// The shop as the run and the hero reach it: its potion prices, the refreshes of its panels and the
// monster shop's buttons, and the tabs the tips open it on.
#include <cstdint>

namespace corvane {

class ShopPort {
public:
    virtual ~ShopPort() = default;

    // What the next potion costs in gold, as the potion tab shows it.
    virtual int64_t GetRequiredValueHPPotion() const = 0;
    virtual int64_t GetRequiredValueManaPotion() const = 0;
    virtual void CharacterUpdate() = 0; // the hero panel
    virtual void PotionUpdate() = 0;
    // At the run's start: the hero panel, the item panel, the items and the potions, the weapon tab chosen.
    virtual void RefreshAll() = 0;
    virtual void SetEndlessPanel() = 0;
    // After a level bought in the monster shop: monster id on, its up button off, id + 1 open.
    virtual void UnlockMonster(int id) = 0;
    // The tabs a tip opens the shop on; the item tab may choose the kind the player can afford.
    virtual void ClickCharTab() = 0;
    virtual void ClickItemTab() = 0;
    virtual void AutoItemSelect() = 0;
    // The gold pays the next item of a kind the hero wears: what the item tab would choose by itself.
    virtual bool CanAffordAnItem() const = 0;

    // The pad's share: the open tab (0 character, 1 item, 2 potion), the tabs left and right, the cursor
    // of each tab, and the purchase under it.
    virtual int GetTabType() const = 0;
    virtual void ChangeLeftTab() = 0;
    virtual void ChangeRightTab() = 0;
    virtual void UpInCharacterTab() = 0;
    virtual void DownInCharacterTab() = 0;
    virtual void UpInItemTab() = 0;
    virtual void DownInItemTab() = 0;
    virtual void LeftInItemTab() = 0;
    virtual void RightInItemTab() = 0;
    virtual void UpInPotionTab() = 0;
    virtual void DownInPotionTab() = 0;
    virtual void UpCharacterStat() = 0;
    virtual void BuyItem() = 0;
    virtual void BuyPotion() = 0;
};

} // namespace corvane
