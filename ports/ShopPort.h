#pragma once
// The shop as the run and the hero reach it: its potion prices, the refreshes of its panels and the
// monster shop's buttons.
namespace corvane {

class ShopPort {
public:
    virtual ~ShopPort() = default;

    virtual int GetRequiredValueHPPotion() const = 0;
    virtual int GetRequiredValueManaPotion() const = 0;
    virtual void CharacterUpdate() = 0; // the hero panel
    virtual void PotionUpdate() = 0;
    // At the run's start: the hero panel, the item panel, the items and the potions, the weapon tab chosen.
    virtual void RefreshAll() = 0;
    virtual void SetEndlessPanel() = 0;
    // After a level bought in the monster shop: monster id on, its up button off, id + 1 open.
    virtual void UnlockMonster(int id) = 0;
};

} // namespace corvane
