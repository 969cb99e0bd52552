#pragma once
// The summed abilities of the worn artifacts: the hero's figures take the rates, the monsters' hooks the
// chances, the chest its reward rate and the coin drop its bonus. All in percent, except numAddSkill.
namespace corvane {

struct ArtifactAbility {
    // The hero's figures and potions.
    int skillAttackRate = 0;
    int hpMaxRate = 0;
    int criticalRate = 0;
    int manaMaxRate = 0;
    int defenceRate = 0;
    int meleeAttackRate = 0;
    int chanceHPPotionRecover = 0;
    int chanceManaPotionRecover = 0;
    int manaRecoverRate = 0;
    // The hooks of a blow on a monster and of its death.
    int kockbackRate = 0;
    int chanceManaRecover = 0, rateManaRecover = 0;
    int chanceAddSkill = 0, numAddSkill = 0;
    int chanceAirSkill = 0;
    int chanceCriticalKnockback = 0;
    int chanceExplosion = 0;
    int chanceProtect = 0;
    int chanceHPRecover = 0, rateHPRecover = 0;
    int chanceDropGem = 0;
    // The chest's gold and the coin drops.
    int rateTreasureReward = 0;
    int getGoldRate = 0;
};

} // namespace corvane
