// The achievement table, a slot's flag text and the thresholds, without a scene.
#include <gtest/gtest.h>

#include <set>

#include "services/AchievementFlags.h"
#include "services/AchievementProgress.h"
#include "services/AchievementTable.h"

namespace corvane {
namespace {

using enum Achievement;

// A set drops duplicates, so 25 entries with 0 as the smallest and 24 as the largest can only be
// each position from 0 to 24 used once. The running value also holds the rows to the order of the
// enumerators.
TEST(AchievementRules, EveryAchievementHasItsOwnFlagPosition) {
    std::set<int> positions;
    int value = 0;
    for (const AchievementTable::Row& row : AchievementTable::Rows()) {
        EXPECT_EQ(static_cast<int>(row.achievement), value++);
        positions.insert(row.flagPosition);
    }
    EXPECT_EQ(positions.size(), 25u);
    EXPECT_EQ(*positions.begin(), 0);
    EXPECT_EQ(*positions.rbegin(), 24);
    // Positions index the characters of the stored flag text, so moving one would make a text
    // already saved read as other achievements.
    EXPECT_EQ(AchievementTable::Of(ACH_Monster_Hunter).flagPosition, 5);
    EXPECT_EQ(AchievementTable::Of(ACH_Millionaire).flagPosition, 20);
    EXPECT_EQ(AchievementTable::Of(ACH_Air_Combo_Master).flagPosition, 0);
}

TEST(AchievementRules, AFlagTextOfAnyOtherShapeReadsAsNoneEarned) {
    // Empty, far too short, one character short, one too long, and the right length with a
    // character that is neither 0 nor 1. A single bad character discards the whole text, not just
    // its own flag.
    const char* odd[] = {"", "1", "111111111111111111111111", "11111111111111111111111111",
                         "1111111111111111111111112"};
    for (const char* text : odd) {
        SCOPED_TRACE(text);
        EXPECT_EQ(AchievementFlags(text).Text(), std::string(25, '0'));
    }
    // Set tells whether the text changed: position 0 is already set and 25 lies past the end, so
    // both give false, while 7 gives true and turns the eighth character to 1.
    AchievementFlags flags("1000000000000000000000001");
    EXPECT_TRUE(flags.IsSet(0) && flags.IsSet(24) && !flags.IsSet(1));
    EXPECT_FALSE(flags.Set(0)) << "already set: nothing to store";
    EXPECT_TRUE(flags.Set(7));
    EXPECT_FALSE(flags.Set(25));
    EXPECT_FALSE(flags.IsSet(-1));
    EXPECT_EQ(flags.Text(), "1000000100000000000000001");
}

TEST(AchievementRules, CountedGroupsReportAtTheirThresholds) {
    struct Case {
        std::span<const Threshold> group;
        bool atLeast;
        int count;
        std::vector<Achievement> due;
    };
    // With Equal a count between thresholds reports nothing, so 5 air combos report and 6 do not.
    // With AtLeast each threshold passed is due, so 20 artifacts give both, the lower one first.
    const Case cases[] = {
        {AchievementTable::AirCombos(), false, 4, {}},
        {AchievementTable::AirCombos(), false, 5, {ACH_Air_Combo_Beginner}},
        {AchievementTable::AirCombos(), false, 6, {}},
        {AchievementTable::AirCombos(), false, 30, {ACH_Air_Combo_Master}},
        {AchievementTable::Angels(), false, 7, {ACH_Fairy_Expert}},
        {AchievementTable::Enchants(), false, 100, {ACH_Enchant_Master}},
        {AchievementTable::Candles(), false, 3, {ACH_Candle_In_The_Wind}},
        {AchievementTable::Candles(), false, 4, {}},
        {AchievementTable::Artifacts(), true, 9, {}},
        {AchievementTable::Artifacts(), true, 20, {ACH_Artifact_Collector, ACH_Artifact_Expert}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        EXPECT_EQ(c.atLeast ? AchievementProgress::AtLeast(c.group, c.count)
                            : AchievementProgress::Equal(c.group, c.count),
                  c.due);
    }
}

// DueOnce does not mark what it returns: the Slayer, due at 1500, is due again at 600. Only
// MarkSent takes one out, as it does the Hunter here, and the Destroyer is missing because 600 is
// below its threshold.
TEST(AchievementRules, OncePerLaunchGroupsReportTheHardestFirstAndOnlyUntilSent) {
    AchievementProgress progress;
    EXPECT_EQ(progress.DueOnce(AchievementTable::Kills(), 99), std::vector<Achievement>{});
    const std::vector<Achievement> all = {ACH_Monster_Destroyer, ACH_Monster_Slayer, ACH_Monster_Hunter};
    EXPECT_EQ(progress.DueOnce(AchievementTable::Kills(), 1500), all);
    progress.MarkSent(ACH_Monster_Hunter);
    EXPECT_EQ(progress.DueOnce(AchievementTable::Kills(), 600), std::vector<Achievement>{ACH_Monster_Slayer});
    // Dragons are counted with at-least: a count loaded past a threshold still reports it once.
    EXPECT_EQ(progress.DueOnce(AchievementTable::Dragons(), 5),
              (std::vector<Achievement>{ACH_Dragon_Hunter, ACH_Dragon_Slayer}));
}

} // namespace
} // namespace corvane
