/*
 * Checks the stage rules of StageModel as plain functions, from arguments to result, with no
 * scene, run or saved data. The rules fall into two groups: reading and changing the unlock
 * string, which holds one digit for each of the twelve stages, and the arithmetic for progress,
 * amounts, spawn rows and bonfire intervals. The string functions share one fallback, in that a
 * malformed string is taken as the initial one with just stage 1 open. No state passes between the
 * tests, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "run/StageModel.h"

namespace {

using namespace corvane;

// The bad strings cover wrong lengths, a foreign character at the right length, a wide digit that
// takes several bytes, and twelve zeros, which would leave no stage open. The good one has stage 1
// closed and is still returned unchanged.
TEST(StageModelTest, MalformedUnlockStringsReadAsTheInitialString) {
    const char* bad[] = {"",
                         "1",
                         "10000000000",
                         "1000000000000",
                         "10000000000x",
                         "000000000000",
                         "１00000000000",
                         "1 0000000000"};
    for (const char* s : bad)
        EXPECT_EQ(StageModel::ReadUnlockString(s), "100000000000") << '"' << s << '"';
    EXPECT_EQ(StageModel::ReadUnlockString("010000000001"), "010000000001");
}

TEST(StageModelTest, AStageCountsAsClearedWhenTheNextOneIsOpen) {
    struct Case {
        const char* unlock;
        int posStage;
        bool cleared;
    };
    // The stage is an index from 0, and the digit after it decides: index 10 is cleared because
    // digit 11 is open. Index 11 has no next digit, so the last stage never reads as cleared, and
    // -1 must not fall through to the first digit.
    const Case cases[] = {
        {"110000000000", 0, true},   {"110000000000", 1, false},  {"111111111111", 10, true},
        {"111111111111", 11, false}, {"100000000000", 0, false},  {"garbage", 0, false},
        {"111111111111", -1, false}, {"111111111111", 12, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StageModel::IsClearedStage(c.unlock, c.posStage), c.cleared)
            << c.unlock << " " << c.posStage;
}

// Takes the stage number from 1, unlike the index from 0 in IsClearedStage: stage 2 sets the
// second digit. A malformed string is replaced before the digit is set, so "bad" with stage 3
// gives the initial string plus its third digit.
TEST(StageModelTest, UnlockWritesAWellFormedStringAndIgnoresStagesOutsideTheTwelve) {
    EXPECT_EQ(StageModel::UnlockStage("100000000000", 2), "110000000000");
    EXPECT_EQ(StageModel::UnlockStage("110000000000", 2), "110000000000"); // idempotent
    EXPECT_EQ(StageModel::UnlockStage("", 12), "100000000001");
    EXPECT_EQ(StageModel::UnlockStage("bad", 3), "101000000000");
    EXPECT_EQ(StageModel::UnlockStage("111111111111", 13), "111111111111"); // after the last stage
    EXPECT_EQ(StageModel::UnlockStage("100000000000", 0), "100000000000");
}

TEST(StageModelTest, ClearCountCountsOpenStagesWithTheDefaultForEmptyOrAllZero) {
    EXPECT_EQ(StageModel::GetClearStageCount("000000000000"), 1);
    EXPECT_EQ(StageModel::GetClearStageCount(""), 1);
    EXPECT_EQ(StageModel::GetClearStageCount("111000000000"), 3);
    EXPECT_EQ(StageModel::GetClearStageCount("111111111111"), 12);
}

TEST(StageModelTest, ProgressIsTheTruncatedShareOfTheStageLevels) {
    struct Case {
        int level, posStage, maxLevel, percent;
    };
    // The first level of a stage is index × 10 + 1. With 63 levels, level 63 gives 62 × 100 / 63 =
    // 98.4, cut to 98. The two extreme levels would overflow plain int arithmetic and must still
    // end at 100 and 0.
    const Case cases[] = {
        {25, 2, 30, 40}, // stage 3
        {21, 2, 30, 0},
        {30, 2, 30, 90},
        {31, 2, 30, 100},
        {1, 0, 10, 0},
        {4, 0, 10, 30},
        {63, 0, 63, 98},
        {64, 0, 63, 100},
        {std::numeric_limits<int>::max(), 0, 10, 100},
        {std::numeric_limits<int>::min(), 11, 120, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StageModel::ProgressPercent(c.level, c.posStage, c.maxLevel), c.percent) << c.level;
}

TEST(StageModelTest, LargeAmountsKeepTheirTwoLeadingDigits) {
    struct Case {
        int in, out;
    };
    // Rounding is downward and starts at four digits: 999 keeps all three of its digits, while
    // 4567 becomes 4500.
    const Case cases[] = {{999, 999},     {1000, 1000},       {4567, 4500}, {9876, 9800},
                          {98765, 98000}, {1234567, 1200000}, {0, 0},       {1, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(StageModel::KeepTwoLeadingDigits(c.in), c.out) << c.in;
}

// A group reaches down to level - 4 and an elite to level - 7, but not below the first row of the
// stage, or row 30 in endless mode: 23 - 4 = 19 is raised to 20, while 28 gives 24.
TEST(StageModelTest, DrawFloorsFollowTheModeAndTheLevel) {
    EXPECT_EQ(StageModel::GroupLowestRow(21, 2, false), 20);
    EXPECT_EQ(StageModel::GroupLowestRow(23, 2, false), 20);
    EXPECT_EQ(StageModel::GroupLowestRow(28, 2, false), 24);
    EXPECT_EQ(StageModel::GroupLowestRow(31, 0, true), 30);
    EXPECT_EQ(StageModel::GroupLowestRow(40, 0, true), 36);
    EXPECT_EQ(StageModel::EliteLowestRow(31), 30);
    EXPECT_EQ(StageModel::EliteLowestRow(45), 38);
}

TEST(StageModelTest, BonfireIntervalsGrowWithTheLevelAndWidenAtTheTop) {
    struct Case {
        int level;
        float lo, hi;
    };
    // The levels on both sides of each change are listed: the upper end grows at 60, and both ends
    // at 63.
    const Case cases[] = {
        {31, 2000, 7000}, {59, 2000, 7000}, {60, 2000, 10000}, {62, 2000, 10000}, {63, 7000, 20000}};
    for (const Case& c : cases) {
        EXPECT_EQ(StageModel::BonfireIntervalMin(c.level), c.lo) << c.level;
        EXPECT_EQ(StageModel::BonfireIntervalMax(c.level), c.hi) << c.level;
    }
}

} // namespace
