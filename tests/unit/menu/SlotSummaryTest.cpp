// What a slot card shows of the slot's stored values.
#include "frontend/SlotSummary.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// The numbers in the record all differ, so a view field filled from the wrong record field shows
// up as a mismatch.
TEST(SlotSummaryTest, AHeroShowsItsClassPictureAndPlainCounters) {
    SlotRecord r;
    r.gameState = "continue";
    r.selectCharacter = 2;
    r.weapon = 3001;
    r.shield = 77;
    // Larger than a 32-bit int can hold (2147483647), so the text below comes out right only if
    // gold stays 64-bit all the way.
    r.gold = 123456789012;
    r.gem = 1000000;
    r.key = 7;
    r.rebirthCount = 3;
    // Ones at places 1, 3 and 20 give "3/20"; the last one also catches a count that stops a place
    // short.
    r.artifact = "10100000000000000001";
    const SlotView v = SlotSummary::Make(r);
    EXPECT_TRUE(v.occupied);
    EXPECT_EQ(v.characterTexture, "texture/character/Sorcerer_1");
    EXPECT_EQ(v.classKey, "Sorceress");
    EXPECT_EQ(v.weaponId, 3001);
    EXPECT_EQ(v.shieldId, 77);
    EXPECT_EQ(v.gold, "123456789012");
    EXPECT_EQ(v.gem, "1000000");
    EXPECT_EQ(v.key, "7");
    EXPECT_EQ(v.rebirth, "3");
    EXPECT_EQ(v.artifact, "3/20");
}

TEST(SlotSummaryTest, OnlyTheSorcererIsNotAKnightAndOnlyContinueHoldsAHero) {
    // Only 1 gives the Knight. Kind 0 shows that the other branch is a fallback and not a test for
    // 2.
    const std::pair<int, const char*> classes[] = {{1, "Knight"}, {2, "Sorceress"}, {0, "Sorceress"}};
    for (const auto& [kind, key] : classes) {
        SlotRecord r;
        r.selectCharacter = kind;
        EXPECT_EQ(SlotSummary::Make(r).classKey, key) << kind;
    }
    // "Continue" with a capital does not count as occupied: the comparison is case-sensitive.
    for (const char* state : {"new", "", "Continue"}) {
        SlotRecord r;
        r.gameState = state;
        EXPECT_FALSE(SlotSummary::Make(r).occupied) << state;
    }
}

TEST(SlotSummaryTest, ArtifactsCountTheFoundOnesOutOfTwenty) {
    // Both ends of the range and a single find away from the first place, so the count cannot rest
    // on the first character alone.
    const std::pair<const char*, const char*> cases[] = {{"00000000000000000000", "0/20"},
                                                         {"11111111111111111111", "20/20"},
                                                         {"01000000000000000000", "1/20"}};
    for (const auto& [artifact, shown] : cases) {
        SlotRecord r;
        r.artifact = artifact;
        EXPECT_EQ(SlotSummary::Make(r).artifact, shown) << artifact;
    }
}

} // namespace
} // namespace corvane
