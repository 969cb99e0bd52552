// A monster's blow as numbers: what gets through the defence, the guard's halving, the random part's
// draw, the absorption, and the ends of the int range.
#include "combat/HeroHit.h"

#include <gtest/gtest.h>

#include <limits>

namespace corvane {
namespace {

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

TEST(HeroHitRuleTest, DamageIsWhatGetsThroughTheDefenceNeverBelowZeroPlusTheRandomPart) {
    struct Case {
        const char* name;
        int monAtk, defence, type, randomPart;
        int damage;
    };
    const Case cases[] = {
        {"attack above defence", 1000, 900, 0, 50, 150},
        {"defence above attack leaves the random part", 1000, 1200, 0, 7, 7},
        {"the guard halves what gets through", 1000, 900, 1, 50, 100},
        {"the guard halves an odd remainder down", 1001, 900, 1, 0, 50},
        {"the guard halves nothing below zero", 1000, 1200, 1, 3, 3},
        {"another type is not the guard", 1000, 900, 2, 50, 150},
        {"no attack at all still grazes", 0, 900, 0, 1, 1},
        {"the largest attack stops at the int range", kMax, 0, 0, 10, kMax},
        {"the smallest attack gets nothing through", kMin, kMax, 0, 5, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(HeroHit::Damage(c.monAtk, c.defence, c.type, c.randomPart), c.damage);
    }
}

TEST(HeroHitRuleTest, TheRandomPartIsDrawnUpToATenthOfTheAttack) {
    struct Case {
        int monAtk, end;
    };
    // The draw runs from 1 up to but not including the end: an end of 1 or less always gives 1.
    const Case cases[] = {{0, 0}, {9, 0}, {19, 1}, {20, 2}, {1000, 100}, {3500, 350}, {-50, -5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.monAtk);
        EXPECT_EQ(HeroHit::RandomPartEnd(c.monAtk), c.end);
    }
}

TEST(HeroHitRuleTest, AbsorptionTakesItsPercentageOffTheHealthLostAndNeverHeals) {
    struct Case {
        const char* name;
        int damage, absorption;
        int lost;
    };
    const Case cases[] = {
        {"no absorption", 150, 0, 150},
        {"30 % of a 100 blow", 100, 30, 70},
        {"a fraction is cut toward zero", 99, 50, 49},
        {"all of it", 100, 100, 0},
        {"above 100 % takes nothing and gives nothing", 150, 120, 0},
        {"a negative absorption adds to the loss", 100, -50, 150},
        {"the largest blow stops at the int range", kMax, -100, kMax},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(HeroHit::HealthLost(c.damage, c.absorption), c.lost);
    }
}

} // namespace
} // namespace corvane
