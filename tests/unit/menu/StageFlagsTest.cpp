// The stage flags the map reads from a slot: twelve "0"/"1" with one open, or stage 1 open alone.
#include "frontend/StageFlags.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

TEST(StageFlagsTest, AnythingButTwelveFlagsWithOneOpenReadsAsTheFirstStageAlone) {
    // Each pair is the stored text and what is read from it. Stage 1 need not be open, as
    // "000000000001" is kept, but twelve zeros fall back because none is open. The later rows
    // break the length (0, 5 and 13 characters) or hold a character other than 0 and 1; one such
    // character discards the whole text, including its valid flags.
    const std::pair<const char*, const char*> cases[] = {
        {"110000000000", "110000000000"},
        {"000000000001", "000000000001"},
        {"111111111111", "111111111111"},
        {"000000000000", "100000000000"},
        {"", "100000000000"},
        {"10101", "100000000000"},
        {"abcdefghijkl", "100000000000"},
        {"1100000000001", "100000000000"},
        {"11000000000 ", "100000000000"},
        {"1100000000x0", "100000000000"},
    };
    for (const auto& [stored, read] : cases) {
        SCOPED_TRACE(stored);
        EXPECT_EQ(StageFlags(stored).Text(), read);
    }
}

TEST(StageFlagsTest, StatesAreTheDigitsAndStagesOutsideTheMapAreLocked) {
    const StageFlags flags("101000000001");
    const int expected[] = {1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1};
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(flags.State(i), expected[i]) << i;
    // State takes an index from 0 to 11, IsUnlockedStage a stage number from 1 to 12, so State(2)
    // and IsUnlockedStage(3) look at the same flag. Both are asked just past each end and must
    // answer locked.
    EXPECT_EQ(flags.State(-1), 0);
    EXPECT_EQ(flags.State(12), 0);
    EXPECT_TRUE(flags.IsUnlockedStage(1));
    EXPECT_FALSE(flags.IsUnlockedStage(2));
    EXPECT_TRUE(flags.IsUnlockedStage(12));
    EXPECT_FALSE(flags.IsUnlockedStage(0));
    EXPECT_FALSE(flags.IsUnlockedStage(13));
}

} // namespace
} // namespace corvane
