/*
 * Checks the decisions taken at the end of a try or a stage: prices, limits, the next level,
 * artifact finds, video offers and endings. Each rule is called as a plain function of its
 * arguments, and random draws are passed in as numbers, so no engine, scene or store is needed.
 * Most tests walk a table placed on both sides of a threshold and name the failing row through a
 * trace.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "run/GameOverRules.h"

namespace {

using namespace corvane;

// The argument is the number of rebirths already made, so 0 gives the price of the first. The
// price reaches 500 by the ninth and stays there up to the hundredth.
TEST(GameOverRulesTest, RebirthPriceRisesToFiveHundredAndStaysThere) {
    struct Case {
        int noRebirth;
        int price;
    };
    const Case cases[] = {{0, 20}, {1, 40}, {4, 190}, {8, 500}, {9, 500}, {57, 500}, {99, 500}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.noRebirth);
        EXPECT_EQ(GameOverRules::RebirthPrice(c.noRebirth), c.price);
    }
}

TEST(GameOverRulesTest, TheHundredAndFirstRebirthIsRefused) {
    EXPECT_FALSE(GameOverRules::IsRebirthLimit(0));
    EXPECT_FALSE(GameOverRules::IsRebirthLimit(99));
    EXPECT_TRUE(GameOverRules::IsRebirthLimit(100));
    EXPECT_TRUE(GameOverRules::IsRebirthLimit(250));
}

// Two levels are taken off, but never below 1 in story mode or 31 in endless mode: 15 becomes 13
// and 2 becomes 1, while endless 32 stops at 31 and 45 becomes 43.
TEST(GameOverRulesTest, TheNextTryStartsTwoLevelsDownWithinTheModesFloor) {
    struct Case {
        int level;
        bool endless;
        int next;
    };
    const Case cases[] = {{15, false, 13}, {2, false, 1},  {1, false, 1},  {3, false, 1},
                          {31, true, 31},  {32, true, 31}, {33, true, 31}, {45, true, 43}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + (c.endless ? " endless" : " story"));
        EXPECT_EQ(GameOverRules::MonsterLevelAfterGameOver(c.level, c.endless), c.next);
    }
}

// A first clear ignores the draw. After that, draws 0 to 9 find an artifact and wait 8 seconds,
// while 10 and above find nothing and wait 0.
TEST(GameOverRulesTest, AReclearedStageFindsAnArtifactOnlyOnItsTenPercentDraw) {
    struct Case {
        bool clearedBefore;
        int draw;
        bool artifact;
        float wait;
    };
    const Case cases[] = {{false, 0, true, 8}, {false, 99, true, 8}, {true, 0, true, 8},
                          {true, 9, true, 8},  {true, 10, false, 0}, {true, 99, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.clearedBefore) + " " + std::to_string(c.draw));
        const GameOverRules::StageEnd end = GameOverRules::ChooseStageEnd(c.clearedBefore, c.draw);
        EXPECT_EQ(end.artifact, c.artifact);
        EXPECT_FLOAT_EQ(end.wait, c.wait);
    }
}

// The reward passed in is already the halved amount, so the label shows it unchanged. The last row
// is beyond 32 bits and would break if the value were narrowed.
TEST(GameOverRulesTest, TheGoldWatchButtonNeedsAVideoAndHalfAGainAboveZero) {
    struct Case {
        bool loaded;
        int64_t reward;
        bool gems, gold;
        const char* label;
    };
    // A gain of 1 gold halves to 0 and a fall gives a negative reward: neither offers gold.
    const Case cases[] = {{false, 500, false, false, ""},
                          {true, 0, true, false, ""},
                          {true, -3, true, false, ""},
                          {true, 1, true, true, "+1 G"},
                          {true, 4000000000LL, true, true, "+4000000000 G"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.loaded) + " " + std::to_string(c.reward));
        const GameOverRules::WatchOffer offer = GameOverRules::ChooseWatchOffer(c.loaded, c.reward);
        EXPECT_EQ(offer.gems, c.gems);
        EXPECT_EQ(offer.gold, c.gold);
        EXPECT_EQ(offer.goldLabel, c.label);
    }
}

// Draws outside 1 to 6 give an empty key, which callers must take as no hint.
TEST(GameOverRulesTest, TheBadEndingHintsForDrawsOneToSixOnly) {
    EXPECT_EQ(GameOverRules::EndingHintKey(1), "Hint1");
    EXPECT_EQ(GameOverRules::EndingHintKey(6), "Hint6");
    EXPECT_EQ(GameOverRules::EndingHintKey(7), "");
    EXPECT_EQ(GameOverRules::EndingHintKey(0), "");
}

TEST(GameOverRulesTest, OnlyAllTwentyArtifactsEarnTheRealEnding) {
    EXPECT_FALSE(GameOverRules::IsRealEnding(0));
    EXPECT_FALSE(GameOverRules::IsRealEnding(19));
    EXPECT_TRUE(GameOverRules::IsRealEnding(20));
}

} // namespace
