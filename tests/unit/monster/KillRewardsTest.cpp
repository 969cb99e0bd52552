// What a kill is worth: the gold above level fifty, the gems by level and the streak's score.
#include "combat/KillRewards.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// The table pairs level edges: drop 40 stays 40 at level 51, where 51 / 50 is still 1, doubles
// from 100 through 149 and triples at 150.
TEST(MonsterRewardsTest, GoldScalesAboveLevelFiftyAndGemsFollowTheLevel) {
    struct Gold {
        int drop, level, gold;
    };
    // The last row would be 6000000000, so the result stops at the largest int.
    for (const Gold& g : {Gold{40, 100, 80}, Gold{40, 50, 40}, Gold{40, 51, 40}, Gold{40, 149, 80},
                          Gold{40, 150, 120}, Gold{7, 1, 7}, Gold{2000000000, 150, 2147483647}})
        EXPECT_EQ(KillGold(g.drop, g.level), g.gold) << g.level;
    struct Gems {
        int level, gems;
    };
    // One gem for each full fifteen levels, but at least one: 29 gives 1, 30 gives 2, 63 gives 4.
    for (const Gems& g : {Gems{1, 1}, Gems{15, 1}, Gems{16, 1}, Gems{29, 1}, Gems{30, 2}, Gems{63, 4}})
        EXPECT_EQ(KillGems(g.level), g.gems) << g.level;
}

TEST(MonsterRewardsTest, TheKillScoreMultipliesTheStreakByTheBlowTheEliteAndTheRoundLevel) {
    struct Score {
        int streak, attack;
        bool elite;
        int level, score;
    };
    // The last row but one runs 500 * 3 * 5 * 10 * 20 = 1500000. In the last, each kill of the
    // streak is worth 1000000, so 2148 is the first streak past the int limit.
    const Score scores[] = {{1, 0, false, 3, 500},     {2, 1, false, 3, 1000},
                            {3, 2, false, 3, 7500},    {1, 4, false, 3, 5000},
                            {1, 0, true, 3, 5000},     {1, 0, false, 20, 10000},
                            {3, 2, true, 20, 1500000}, {2148, 4, true, 20, 2147483647}};
    for (const Score& s : scores)
        EXPECT_EQ(KillComboScore(s.streak, s.attack, s.elite, s.level), s.score)
            << s.streak << " " << s.attack << " " << s.elite << " " << s.level;
}

} // namespace
} // namespace corvane
