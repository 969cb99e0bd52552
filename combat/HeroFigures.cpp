/*
 * Computes the hero's combat figures from table rows, ability rates and equipment options. Figures
 * from a table row are scaled by the rebirth rate in Multiplied, and skill attack and maximum
 * health then go through Percent with their summed bonus rates. Others, such as the critical rate,
 * are plain sums on a fixed base. Sums are formed in 64 bits and narrowed by ClampToInt, so an
 * extreme result stops at an int limit.
 */
#include "combat/HeroFigures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace corvane {
namespace {

using K = EquipKind;

template <class T> int ClampToInt(T v) {
    return static_cast<int>(
        std::clamp<T>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

int Doubled(int v, bool power) { return power ? ClampToInt(static_cast<int64_t>(v) * 2) : v; }

} // namespace

// The division drops the fraction toward zero: base 50 at rate 25 gives 62, and a rate of -100
// gives 0.
int HeroFigures::Percent(int base, int rate) {
    return ClampToInt(static_cast<int64_t>(base) * (100 + static_cast<int64_t>(rate)) / 100);
}

// At a rebirth rate of 1.5 a figure of 3 makes 4.5 and gives 4, while 5 makes 7.5 and gives 8.
int HeroFigures::Multiplied(int tableFigure) const {
    // Halves go to the even neighbour (the float rounding the figures are defined with).
    return ClampToInt(std::nearbyint(static_cast<double>(static_cast<float>(tableFigure) * rebirthRate_)));
}

int HeroFigures::NormalAtk(const CharacterProperty& strRow) const { return Multiplied(strRow.p_atk); }

int HeroFigures::SkillAtk(const CharacterProperty& intRow) const {
    const int64_t rate = static_cast<int64_t>(abilities_.skillAttackRate) + equipment_.Option(K::Helmet, 1) +
                         equipment_.Option(LegKind(), 2);
    return Percent(Multiplied(intRow.m_atk), ClampToInt(rate));
}

int HeroFigures::HpMax(const CharacterProperty& endRow) const {
    const int64_t rate = static_cast<int64_t>(abilities_.hpMaxRate) + equipment_.Option(K::Armor, 1) +
                         equipment_.Option(K::Shoes, 1);
    return Percent(Multiplied(endRow.hp), ClampToInt(rate));
}

int HeroFigures::RateCritical(int dex) const {
    return ClampToInt(int64_t{5} + dex + equipment_.Option(K::Weapon, 2) + equipment_.Option(K::Shield, 1) +
                      abilities_.criticalRate);
}

int HeroFigures::MpMax() const {
    return ClampToInt(int64_t{100} + equipment_.Option(K::Armor, 2) + equipment_.Option(K::Shield, 2) +
                      abilities_.manaMaxRate);
}

// Doubled after Percent has truncated: a sum of 15 at rate 10 becomes 16, then 32 and not 33.
int HeroFigures::Defence(int armourSum, bool power) const {
    return Doubled(Percent(armourSum, abilities_.defenceRate), power);
}

int HeroFigures::MeleeBound(int normalAtk, int weaponFigure, bool power) const {
    const int base = ClampToInt(static_cast<int64_t>(normalAtk) + weaponFigure);
    return Doubled(Percent(base, abilities_.meleeAttackRate), power);
}

int HeroFigures::KnockbackChance() const {
    return ClampToInt(int64_t{10} + equipment_.Option(K::Weapon, 1) + abilities_.kockbackRate +
                      equipment_.Option(LegKind(), 1));
}

int HeroFigures::Absorption() const {
    return ClampToInt(static_cast<int64_t>(equipment_.Option(K::Helmet, 2)) + equipment_.Option(K::Shoes, 2));
}

// A dex of 0 gives 300 and each point adds 300, so 10 gives 3300.
int HeroFigures::BombAtk(int dex) { return ClampToInt(static_cast<int64_t>(dex) * 300 + 300); }

} // namespace corvane
