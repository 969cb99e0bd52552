/*
 * Checks the figures that worn artifacts add up to at given levels. Wearing() builds the levels
 * and the worn slots and hands both to ArtifactAbilityTable::Sum; one test calls ApplyArtfact
 * directly instead, to see a single number's effect. Figures not named in a test are checked by
 * walking the struct as ints.
 */
#include "progression/ArtifactAbilityTable.h"

#include <gtest/gtest.h>

#include "progression/ArtifactLevels.h"
#include "progression/ArtifactWorn.h"

namespace corvane {
namespace {

ArtifactAbility Wearing(std::initializer_list<std::pair<int, int>> numberAndLevel) {
    ArtifactLevels levels;
    ArtifactWorn worn;
    for (auto [n, level] : numberAndLevel) {
        levels.SetArtifact(n);
        levels.SetLevel(n, level);
        // Put finds no place once three are worn and its result is dropped here, so a fourth pair
        // would not count.
        worn.Put(n);
    }
    return ArtifactAbilityTable::Sum(worn, levels);
}

TEST(ArtifactAbilityTable, DestroyersBookAddsAnExtraHitEverySecondLevel) {
    struct Case {
        int level, chance, hits;
    };
    // The cases fit a chance of 10 + 2 × level and 1 + (level + 1) / 2 hits: level 3 gives 16 and
    // 3, level 4 gives 18 and still 3.
    for (const Case c : {Case{3, 16, 3}, Case{4, 18, 3}, Case{5, 20, 4}, Case{0, 10, 1}, Case{10, 30, 6}}) {
        SCOPED_TRACE(c.level);
        const ArtifactAbility a = Wearing({{15, c.level}});
        EXPECT_EQ(a.chanceAddSkill, c.chance);
        EXPECT_EQ(a.numAddSkill, c.hits);
    }
}

TEST(ArtifactAbilityTable, EachArtifactSetsItsOwnFigures) {
    EXPECT_EQ(Wearing({{7, 10}}).getGoldRate, 28);
    EXPECT_EQ(Wearing({{18, 1}}).chanceCriticalKnockback, 20);
    // A worn artifact at level 0 still gives its base figure.
    EXPECT_EQ(Wearing({{2, 0}}).chanceHPPotionRecover, 7);
    const ArtifactAbility a = Wearing({{11, 2}, {16, 3}, {1, 4}});
    EXPECT_EQ(a.chanceManaRecover, 7);
    EXPECT_EQ(a.rateManaRecover, 12);
    EXPECT_EQ(a.chanceHPRecover, 9);
    EXPECT_EQ(a.rateHPRecover, 14);
    EXPECT_EQ(a.criticalRate, 11);
    EXPECT_EQ(a.getGoldRate, 0); // not worn
}

TEST(ArtifactAbilityTable, EveryArtifactReachesAFigureAndNothingElseDoes) {
    for (int n = 1; n <= 20; ++n) {
        SCOPED_TRACE(n);
        ArtifactAbility a;
        ArtifactAbilityTable::ApplyArtfact(n, 1, a);
        // Reading the struct as a row of ints covers a new int figure without a change here; a
        // member of another size would upset the count.
        const int* f = reinterpret_cast<const int*>(&a);
        int set = 0;
        for (std::size_t i = 0; i < sizeof(a) / sizeof(int); ++i)
            set += f[i] != 0;
        // These three each set a pair, a chance and its amount.
        EXPECT_EQ(set, (n == 11 || n == 15 || n == 16) ? 2 : 1);
    }
    ArtifactAbility none;
    // One struct takes all four calls, so a write by any of them shows below.
    for (int n : {0, -1, 21, 99})
        ArtifactAbilityTable::ApplyArtfact(n, 5, none);
    const int* f = reinterpret_cast<const int*>(&none);
    for (std::size_t i = 0; i < sizeof(none) / sizeof(int); ++i)
        EXPECT_EQ(f[i], 0);
}

TEST(ArtifactAbilityTable, WearingNothingLeavesEveryFigureAtZero) {
    const ArtifactAbility a = Wearing({});
    const int* f = reinterpret_cast<const int*>(&a);
    for (std::size_t i = 0; i < sizeof(a) / sizeof(int); ++i)
        EXPECT_EQ(f[i], 0);
}

} // namespace
} // namespace corvane
