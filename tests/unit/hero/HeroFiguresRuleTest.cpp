// The hero's figures from their inputs: the table row at each level, the options that count for each
// figure (the gloves instead of the pants in endless mode), the artifacts' rates, the rebirth multiplier
// with its rounding, defence and the melee bounds under the power effect, and the ends of the int range.
#include "combat/HeroFigures.h"

#include <gtest/gtest.h>

#include <limits>

namespace corvane {
namespace {

using K = EquipKind;
// The tests set item options and artifact rates in the fixture, build a HeroFigures from them with
// a rebirth multiplier and a mode, and compare its figures with sums worked out by hand. Table
// figures are first multiplied by the rebirth and rounded, and then raised by the summed
// percentages, with the fraction dropped. The largest int goes in where a sum or product would
// pass it, and the result must stay there.
constexpr int kMax = std::numeric_limits<int>::max();

// Row n of a plain table: strength attack 20 + 3n, skill attack 25 + 14n, health 100 + 34n.
CharacterProperty Row(int n) { return {n, 20 + 3 * n, n, 100, n, 25 + 14 * n, n, 100 + 34 * n, n}; }

// The test framework builds a new fixture for each test, so options and rates set in one do not
// reach the next.
class HeroFiguresRuleTest : public ::testing::Test {
protected:
    void SetOption(EquipKind kind, int n, int value) {
        // n is the option's number, 1 or 2, as in the item's fields; 0 would wrap to a huge index.
        equipment[kind].option[static_cast<std::size_t>(n - 1)] = value;
    }
    HeroFigures Figures(float rebirth = 1, bool endless = false) const {
        return {equipment, abilities, rebirth, endless};
    }
    Equipment equipment;
    ArtifactAbility abilities;
};

TEST_F(HeroFiguresRuleTest, TableFiguresTakeTheRebirthMultiplierRoundedHalfToEven) {
    struct Case {
        int tableFigure;
        float rebirth;
        int figure;
    };
    // 23 * 1.2 = 27.6 gives 28. The halves go to the even neighbour: 7.5 becomes 8, but 4.5
    // becomes 4, where plain rounding up would give 5.
    const Case cases[] = {{23, 1.2f, 28}, {20, 1, 20}, {5, 1.5f, 8}, {3, 1.5f, 4}, {42, 2, 84}, {0, 2, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tableFigure);
        CharacterProperty row;
        row.p_atk = c.tableFigure;
        EXPECT_EQ(Figures(c.rebirth).NormalAtk(row), c.figure);
    }
    CharacterProperty huge;
    huge.p_atk = kMax;
    EXPECT_EQ(Figures(2).NormalAtk(huge), kMax);
}

TEST_F(HeroFiguresRuleTest, EachFigureTakesItsOwnOptionsAndArtifactRate) {
    SetOption(K::Helmet, 1, 10);
    SetOption(K::Pants, 2, 5);
    SetOption(K::Gloves, 2, 40); // counts in endless mode only
    SetOption(K::Armor, 1, 7);
    SetOption(K::Shoes, 1, 3);
    SetOption(K::Weapon, 2, 2);
    SetOption(K::Shield, 1, 6);
    SetOption(K::Armor, 2, 11);
    SetOption(K::Shield, 2, 9);
    const HeroFigures story = Figures(1.2f);
    EXPECT_EQ(story.NormalAtk(Row(1)), 28);
    // Row 2 has 25 + 28 = 53; times 1.2 is 63.6, rounded to 64. Helmet 10 and pants 5 make it 115
    // percent: 73.6, cut to 73.
    EXPECT_EQ(story.SkillAtk(Row(2)), 64 * 115 / 100);
    // 100 + 3 * 34 = 202, times 1.2 is 242.4, so 242. Armour 7 and shoes 3 add 10 percent.
    EXPECT_EQ(story.HpMax(Row(3)), 242 * 110 / 100);
    // A base of 5, the 4 passed in, weapon 2 and shield 6 make 17; the rebirth has no part in it.
    EXPECT_EQ(story.RateCritical(4), 5 + 4 + 2 + 6);
    EXPECT_EQ(story.MpMax(), 100 + 11 + 9);
    // The gloves' 40 takes the place of the pants' 5: 100 + 10 + 40 = 150 percent.
    EXPECT_EQ(Figures(1.2f, true).SkillAtk(Row(2)), 64 * 150 / 100);

    abilities.skillAttackRate = 100;
    abilities.hpMaxRate = 90;
    abilities.criticalRate = 3;
    abilities.manaMaxRate = 30;
    const HeroFigures worn = Figures(1.2f);
    // The artifact's 100 joins the options' 15 in one sum, 215 percent. Applied one after the
    // other they would give 230.
    EXPECT_EQ(worn.SkillAtk(Row(2)), 64 * 215 / 100);
    EXPECT_EQ(worn.HpMax(Row(3)), 242 * 200 / 100);
    EXPECT_EQ(worn.RateCritical(4), 17 + 3);
    EXPECT_EQ(worn.MpMax(), 120 + 30);
}

TEST_F(HeroFiguresRuleTest, DefenceAndTheMeleeBoundsTakeTheirRatesAndDoubleUnderPower) {
    EXPECT_EQ(Figures().Defence(800, false), 800);
    EXPECT_EQ(Figures().Defence(800, true), 1600);
    EXPECT_EQ(Figures().MeleeBound(20, 10, false), 30);
    // The power effect doubles the whole sum: (20 + 14) * 2 = 68.
    EXPECT_EQ(Figures().MeleeBound(20, 14, true), 68);
    abilities.defenceRate = 50;
    abilities.meleeAttackRate = 10;
    EXPECT_EQ(Figures().Defence(800, false), 1200);
    EXPECT_EQ(Figures().MeleeBound(20, 10, false), 33);
    EXPECT_EQ(Figures().Defence(kMax, true), kMax);
    // The two halves already pass the int range when added, before any rate or doubling.
    EXPECT_EQ(Figures().MeleeBound(kMax, kMax, true), kMax);
}

TEST_F(HeroFiguresRuleTest, OnlyArmourHelmetPantsShoesAndShieldHoldDefence) {
    EXPECT_EQ(Equipment::kArmourKinds.size(), 5u);
    for (EquipKind kind : Equipment::kArmourKinds) {
        EXPECT_NE(kind, K::Weapon);
        EXPECT_NE(kind, K::Gloves);
    }
}

TEST_F(HeroFiguresRuleTest, TheKnockbackChanceTakesThePantsInStoryAndTheGlovesInEndless) {
    SetOption(K::Weapon, 1, 5);
    SetOption(K::Pants, 1, 7);
    SetOption(K::Gloves, 1, 30);
    abilities.kockbackRate = 4;
    // 10 is the base chance, there without any option: 26 in story mode, and 49 in endless, where
    // the gloves' 30 replaces the pants' 7.
    EXPECT_EQ(Figures().KnockbackChance(), 10 + 5 + 7 + 4);
    EXPECT_EQ(Figures(1, true).KnockbackChance(), 10 + 5 + 30 + 4);
}

TEST_F(HeroFiguresRuleTest, AbsorptionIsTheHelmetsAndTheShoesSecondOptions) {
    SetOption(K::Helmet, 2, 15);
    SetOption(K::Shoes, 2, 15);
    // The armour's 50 is there to be ignored; counted in, it would make 80.
    SetOption(K::Armor, 2, 50);
    EXPECT_EQ(Figures().Absorption(), 30);
}

TEST_F(HeroFiguresRuleTest, PercentAndTheBombFollowTheirFormulasToTheIntRange) {
    struct Case {
        int base, rate, result;
    };
    // The rate is added to 100 percent: 64 * 115 / 100 = 73.6, cut to 73. A rate below -100 turns
    // the sign, so -100 at -300 gives -100 * -200 / 100 = 200.
    const Case cases[] = {{64, 15, 73}, {100, 0, 100}, {100, -100, 0}, {-100, -300, 200}, {kMax, 100, kMax}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.base);
        EXPECT_EQ(HeroFigures::Percent(c.base, c.rate), c.result);
    }
    EXPECT_EQ(HeroFigures::BombAtk(0), 300);
    // The bomb does 300 for each step above the number passed in: (3 + 1) * 300 = 1200.
    EXPECT_EQ(HeroFigures::BombAtk(3), 1200);
    EXPECT_EQ(HeroFigures::BombAtk(kMax), kMax);
}

TEST_F(HeroFiguresRuleTest, TheWorkedExampleOfAnEnchantedHero) {
    SetOption(K::Helmet, 1, 10);
    SetOption(K::Pants, 2, 5);
    SetOption(K::Gloves, 2, 12);
    SetOption(K::Armor, 1, 10);
    SetOption(K::Shoes, 1, 5);
    SetOption(K::Weapon, 2, 2);
    SetOption(K::Shield, 1, 2);
    SetOption(K::Armor, 2, 6);
    SetOption(K::Shield, 2, 4);
    CharacterProperty intRow, endRow;
    intRow.m_atk = 120;
    endRow.hp = 310;
    EXPECT_EQ(Figures().SkillAtk(intRow), 138);
    // 120 * 122 / 100 = 146.4, cut to 146, with the gloves' 12 in place of the pants' 5.
    EXPECT_EQ(Figures(1, true).SkillAtk(intRow), 146);
    // Armour 10 and shoes 5 give 310 * 115 / 100 = 356.5; the half is dropped here, unlike in the
    // rebirth rounding.
    EXPECT_EQ(Figures().HpMax(endRow), 356);
    EXPECT_EQ(Figures().RateCritical(5), 14);
    EXPECT_EQ(Figures().MpMax(), 110);
    // Armour 20, helmet 8, pants 5, shoes 3, shield 2; a weapon of 8..19 on a normal attack of 30.
    EXPECT_EQ(Figures().Defence(20 + 8 + 5 + 3 + 2, false), 38);
    EXPECT_EQ(Figures().Defence(38, true), 76);
    EXPECT_EQ(Figures().MeleeBound(30, 8, false), 38);
    EXPECT_EQ(Figures().MeleeBound(30, 19, false), 49);
}

} // namespace
} // namespace corvane
