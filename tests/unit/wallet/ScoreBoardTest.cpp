// The score board's rules on their own: the saturating score and its high score, the statistics of a new
// slot, the clear time, the grade bands and the air-hit combo's score.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "run/ScoreBoard.h"

namespace {

using corvane::ScoreBoard;

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

// Add returns true only when the high score was beaten: 50 + 100 = 150 stays under 200 and gives
// false, and adding 0 to a score that equals the high score gives false as well.
TEST(ScoreBoardRules, TheScoreSaturatesAtTheIntRangeAndTheHighScoreFollowsItUp) {
    struct Case {
        int score, high, points;
        int newScore, newHigh;
        bool passed;
    };
    // Both ends clamp: one below the maximum plus 1000 gives the maximum, not a wrapped negative.
    // A falling score never pulls the high score down, as 100 - 300 = -200 leaves it at 0.
    const Case cases[] = {{0, 0, 100, 100, 100, true},           {50, 200, 100, 150, 200, false},
                          {kMax - 1, 0, 1000, kMax, kMax, true}, {kMin + 1, 0, -1000, kMin, 0, false},
                          {100, 100, 0, 100, 100, false},        {100, 0, -300, -200, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.score << " + " << c.points);
        ScoreBoard b;
        b.SetScore(c.score);
        b.SetHigh(c.high);
        EXPECT_EQ(b.Add(c.points), c.passed);
        EXPECT_EQ(b.Score(), c.newScore);
        EXPECT_EQ(b.High(), c.newHigh);
    }
}

TEST(ScoreBoardRules, ANewSlotKeepsOnlyTheEndingsReached) {
    ScoreBoard b;
    // The values go by position: deaths, gold, longest streak, total kills, play time, endings.
    // Only the last, 2, outlives ResetRun.
    b.SetResult({4, 1'000, 7, 80, 3600.5, 2});
    b.ResetRun();
    const corvane::ResultData& r = b.Result();
    EXPECT_EQ(r.deathCount, 0);
    EXPECT_EQ(r.goldAmount, 0);
    EXPECT_EQ(r.maxKill, 0);
    EXPECT_EQ(r.killTotal, 0);
    EXPECT_EQ(r.playTime, 0);
    EXPECT_EQ(r.saveKingdom, 2);
}

// A stored total may already stand at the most its domain holds (nine digits): one more keeps it there.
TEST(ScoreBoardRules, TheRunsCountsStopAtNineDigits) {
    ScoreBoard b;
    // Endings start at the int maximum, already past nine digits, and one more brings them down to
    // 999999999. Gold has another limit, the int64 range, so the maximum less 1 plus 5 ends at the
    // maximum.
    b.SetResult({999999999, std::numeric_limits<int64_t>::max() - 1, 0, 999999998, 0, kMax});
    EXPECT_EQ(b.AddDeath(), 999999999);
    EXPECT_EQ(b.AddKill(), 999999999);
    EXPECT_EQ(b.AddKill(), 999999999);
    EXPECT_EQ(b.AddSaveKingdom(), 999999999);
    b.AddAcquiredGold(5);
    EXPECT_EQ(b.Result().goldAmount, std::numeric_limits<int64_t>::max());
    // An empty result clears the capped counts, so the next kill is number 1 again.
    b.SetResult({});
    EXPECT_EQ(b.AddKill(), 1);
}

TEST(ScoreBoardRules, TheClearTimeShowsTotalHoursAndKeepsWholeMillisecondsInTheIntRange) {
    struct Case {
        double seconds;
        const char* text;
        int ms;
    };
    // Fractions are cut, not rounded: 59.999 s still shows 59. Hours don't roll over into days:
    // 93665.25 s is 26 h, 1 min and 5 s. A negative time shows as zero but keeps its sign in
    // milliseconds, and NaN gives zero in both. For 1e300 the text stops at the largest int64
    // count of seconds, while the milliseconds stop at the int maximum.
    const Case cases[] = {{0, "00:00:00", 0},
                          {59.999, "00:00:59", 59999},
                          {26 * 3600.0 + 65.25, "26:01:05", 93665250},
                          {-5, "00:00:00", -5000},
                          {1e12, "277777777:46:40", kMax},
                          {-1e12, "00:00:00", kMin},
                          {std::nan(""), "00:00:00", 0},
                          {1e300, "2562047788015215:30:07", kMax}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(ScoreBoard::GetSringClearTime(c.seconds), c.text);
        EXPECT_EQ(ScoreBoard::GetIntClearTime(c.seconds), c.ms);
    }
}

TEST(ScoreBoardRules, TheGradeRisesAtTheLowerEndOfEachBand) {
    // The pairs 9 and 10, 44 and 45, 102 and 103 stand on either side of a border. Negative counts
    // fall into the first band, and the last band has no upper end.
    const std::pair<int, const char*> cases[] = {{-1, "Grade1"},  {0, "Grade1"},   {9, "Grade1"},
                                                 {10, "Grade2"},  {44, "Grade4"},  {45, "Grade5"},
                                                 {102, "Grade7"}, {103, "Grade8"}, {kMax, "Grade8"}};
    for (const auto& [count, key] : cases)
        EXPECT_EQ(ScoreBoard::GradeKey(count), key) << count;
}

TEST(ScoreBoardRules, AnAirComboScoresAHundredAHitBelowTenAndByTensAbove) {
    // From ten hits on, the score is hits times full tens times 1000: 35 hits give 35 * 3 * 1000 =
    // 105000. 4638 * 463 * 1000 = 2147394000 still fits an int; one hit more does not and is
    // clamped.
    const std::pair<int, int> cases[] = {{0, 0},       {1, 100},      {9, 900},     {10, 10000},
                                         {19, 19000},  {20, 40000},   {35, 105000}, {4638, 2147394000},
                                         {4639, kMax}, {100000, kMax}};
    for (const auto& [hits, score] : cases)
        EXPECT_EQ(corvane::HitComboScore(hits), score) << hits;
}

} // namespace
