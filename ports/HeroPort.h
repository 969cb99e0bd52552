#pragma once
// What the run asks of the hero: its state, the gem, key and potion counters, the slot's hero data and
// starting kits, the ground speed, stopping, healing, the special items' power-ups, the skill attack, the
// charge and the automatic attack.
#include "ports/CharState.h"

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

    virtual void SkillAttack(int type) = 0;
    virtual float GetChargeAttackSpeed() const = 0;
    virtual void OnChargeEffect() = 0;
    virtual void OnAutoAttack() = 0;
    virtual void OffAutoAttack() = 0;
};

} // namespace corvane
