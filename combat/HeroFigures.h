#pragma once
// The hero's figures from their inputs: the character table's row at each statistic level, the worn
// items (their options, and the table's figures of the weapon and the armour), the summed abilities of
// the worn artifacts, the rebirth multiplier and the mode. Percentages apply as base × (100 + rate) / 100
// with the product formed first; a multiplied table figure rounds half to even. Results stop at the ends
// of the int range.
#include "combat/Equipment.h"
#include "ports/ArtifactAbility.h"
#include "ports/TableRecords.h"

namespace corvane {

// The attack figures a full recompute sets; health and mana maxima are the vitals'.
struct AttackFigures {
    int normalAtk = 25;
    int skillAtk = 25;
    int rateCritical = 5;
};

class HeroFigures {
public:
    HeroFigures(const Equipment& equipment, const ArtifactAbility& abilities, float rebirthRate, bool endless)
        : equipment_(equipment), abilities_(abilities), rebirthRate_(rebirthRate), endless_(endless) {}

    // row: the character table's row at the strength, intelligence or endurance level.
    int NormalAtk(const CharacterProperty& strRow) const;
    // The helmet's first option and, in story mode the pants', in endless mode the gloves' second.
    int SkillAtk(const CharacterProperty& intRow) const;
    // The armour's and the shoes' first options.
    int HpMax(const CharacterProperty& endRow) const;
    // 5 + dexterity + the weapon's second and the shield's first option + the artifacts' rate.
    int RateCritical(int dex) const;
    // 100 + the armour's and the shield's second options + the artifacts' rate.
    int MpMax() const;
    // armourSum: the table's first figure of the armour kinds summed. Doubled under the power effect.
    int Defence(int armourSum, bool power) const;
    // weaponFigure: the weapon's first (lower bound) or second (upper bound) table figure.
    int MeleeBound(int normalAtk, int weaponFigure, bool power) const;
    // The percent chance a blow throws a monster: 10 + the weapon's first option + in story mode the
    // pants', in endless mode the gloves' first option + the artifacts' rate.
    int KnockbackChance() const;
    // The percent of a blow's damage the helmet's and the shoes' second options keep off the health.
    int Absorption() const;

    static int BombAtk(int dex);
    // (100 + rate) percent of base.
    static int Percent(int base, int rate);

private:
    int Multiplied(int tableFigure) const;
    EquipKind LegKind() const { return endless_ ? EquipKind::Gloves : EquipKind::Pants; }

    const Equipment& equipment_;
    const ArtifactAbility& abilities_;
    float rebirthRate_;
    bool endless_;
};

} // namespace corvane
