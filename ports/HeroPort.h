#pragma once
// What the run asks of the hero: its state, the gem, key and potion counters, the slot's hero data and
// starting kits, the ground speed, stopping, healing, the special items' power-ups, the skill attack, the
// charge and the automatic attack; and what the shop asks: the statistics, the potions and the worn items.
#include "ports/CharState.h"
#include "ports/EquipKind.h"

namespace corvane {

class HeroPort {
public:
    virtual ~HeroPort() = default;

    virtual CharState GetState() const = 0;
    virtual bool IsRunEffectShown() const = 0; // the run power-up: the hero breaks what it runs into

    virtual int GetGem() const = 0;
    virtual void AddGem(int n) = 0;
    virtual int GetKey() const = 0;
    virtual void AddKey(int n) = 0;
    virtual void AddHPPotion(int n) = 0;
    virtual void AddManaPotion(int n) = 0;
    virtual void SetHPPotion(int n) = 0;
    virtual void SetManaPotion(int n) = 0;

    virtual void LoadData() = 0;
    // Every figure again from the statistics, the items and the worn artifacts' sums.
    virtual void ApplyData(int type) = 0;
    virtual void SaveCharacterAll() = 0;
    virtual void SaveItemAll() = 0;
    virtual void ItemInit() = 0;
    virtual void InitEndlessMode() = 0;

    virtual void SetSpeed(int x, float ratio) = 0;
    virtual void Stop() = 0;
    virtual void HealHP(int rate, bool bFx) = 0;
    virtual void HealMana(int rate, bool bFx) = 0;
    virtual int GetHPMax() const = 0;
    virtual void OnPressGo() = 0;
    // The rebirth's revive: the effect, and the death pose run backwards.
    virtual void OnReviveEffect() = 0;
    virtual void ReviveAnimation() = 0;

    virtual void OnPowerEffect() = 0;
    virtual void OnRunEffect() = 0;
    virtual void OnSpeedEffect() = 0;
    virtual void UseSpecialItem5() = 0;

    // The shop's share: the four statistics and a level bought with gems, the potions bought with gold.
    virtual int GetStr() const = 0;
    virtual int GetDex() const = 0;
    virtual int GetInt() const = 0;
    virtual int GetEnd() const = 0;
    virtual void UpStr() = 0;
    virtual void UpDex() = 0;
    virtual void UpInt() = 0;
    virtual void UpEnd() = 0;
    virtual int GetMaxLevel() const = 0;
    virtual int GetHPPotion() const = 0;
    virtual int GetManaPotion() const = 0;
    virtual void BuyHPPotion() = 0;
    virtual void BuyManaPotion() = 0;
    // The worn item of a kind with its options and grades.
    virtual EquipSlot GetEquip(EquipKind kind) const = 0;
    // Wears item id of the kind, stored (the weapon and the shield also shown on the hero).
    virtual void SetItemID(EquipKind kind, int id) = 0;
    // New options rolled for the kind from item id's ranges: stored, the figures recomputed, "CompleteAdd"
    // shown and the enchantment counted.
    virtual void AddOption(EquipKind kind, int itemId) = 0;
    // Both options and grades of the kind back to 0, stored, and the figures recomputed.
    virtual void InitItemOption(EquipKind kind) = 0;

    virtual void SkillAttack(int type) = 0;
    virtual void AttackMonsterAir() = 0; // the pad's directions in a run: whatever flies is struck
    virtual float GetChargeAttackSpeed() const = 0;
    virtual void OnChargeEffect() = 0;
    virtual void OnAutoAttack() = 0;
    virtual void OffAutoAttack() = 0;
};

} // namespace corvane
