#include "progression/ArtifactAbilityTable.h"

#include <array>

#include "progression/ArtifactLevels.h"
#include "progression/ArtifactWorn.h"

namespace corvane::ArtifactAbilityTable {
namespace {

using A = ArtifactAbility;

// value = perLevel × L + base, or, halfUp, the smallest whole number not below 0.5 × L + 1.
struct Figure {
    int A::*field = nullptr;
    int perLevel = 0;
    int base = 0;
    bool halfUp = false;
};
struct Gives {
    Figure first, second;
};

constexpr std::array<Gives, ArtifactLevels::kCount> kTable = {{
    {{&A::criticalRate, 2, 3}, {}},                               // 1 skull ring
    {{&A::chanceHPPotionRecover, 3, 7}, {}},                      // 2 heart stone
    {{&A::meleeAttackRate, 2, 8}, {}},                            // 3 ring of strength
    {{&A::skillAttackRate, 2, 8}, {}},                            // 4 magic book
    {{&A::defenceRate, 2, 8}, {}},                                // 5 necklace of defence
    {{&A::hpMaxRate, 2, 8}, {}},                                  // 6 mushroom of life
    {{&A::getGoldRate, 2, 8}, {}},                                // 7 eye of treasure
    {{&A::kockbackRate, 2, 8}, {}},                               // 8 skull accessory
    {{&A::manaRecoverRate, 2, 8}, {}},                            // 9 mana marble
    {{&A::manaMaxRate, 2, 8}, {}},                                // 10 mushroom of mana
    {{&A::chanceManaRecover, 2, 3}, {&A::rateManaRecover, 2, 8}}, // 11 necklace of mana
    {{&A::chanceDropGem, 3, 7}, {}},                              // 12 necklace of treasure
    {{&A::chanceProtect, 2, 3}, {}},                              // 13 jewel of protection
    {{&A::chanceAirSkill, 2, 8}, {}},                             // 14 recluse's spell book
    {{&A::chanceAddSkill, 2, 10}, {&A::numAddSkill, 0, 0, true}}, // 15 destroyer's spell book
    {{&A::chanceHPRecover, 2, 3}, {&A::rateHPRecover, 2, 8}},     // 16 ring of health
    {{&A::chanceManaPotionRecover, 3, 7}, {}},                    // 17 ring of mana
    {{&A::chanceCriticalKnockback, 4, 16}, {}},                   // 18 griffon feather
    {{&A::rateTreasureReward, 4, 16}, {}},                        // 19 candlestick of luck
    {{&A::chanceExplosion, 2, 3}, {}},                            // 20 magic lamp
}};

void Apply(const Figure& f, int level, A& ability) {
    if (!f.field)
        return;
    ability.*f.field = f.halfUp ? (level + 3) / 2 : f.perLevel * level + f.base;
}

} // namespace

void ApplyArtfact(int n, int level, ArtifactAbility& ability) {
    if (!ArtifactLevels::IsNumber(n))
        return;
    const Gives& g = kTable[static_cast<std::size_t>(n - 1)];
    Apply(g.first, level, ability);
    Apply(g.second, level, ability);
}

ArtifactAbility Sum(const ArtifactWorn& worn, const ArtifactLevels& levels) {
    ArtifactAbility ability;
    for (int slot = 0; slot < ArtifactWorn::kSlots; ++slot) {
        const int n = worn.Get(slot);
        ApplyArtfact(n, levels.Level(n), ability);
    }
    return ability;
}

} // namespace corvane::ArtifactAbilityTable
