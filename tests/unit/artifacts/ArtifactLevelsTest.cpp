/*
 * Checks the rules under the artifact collection without a scene: the found flags and levels, the
 * choice of the artifact a find gives, and the three worn slots. Artifact numbers run from 1 to 20
 * and 0 means none or an empty slot. ArtifactFind::Choose reads the same ArtifactLevels that the
 * tests fill, so a level of 10 set there changes what a find gives.
 */
#include "progression/ArtifactLevels.h"

#include <gtest/gtest.h>

#include "progression/ArtifactFind.h"
#include "progression/ArtifactWorn.h"

namespace corvane {
namespace {

TEST(ArtifactLevels, FoundTextIsAlwaysTwentyFlags) {
    struct Case {
        const char* stored;
        const char* read;
    };
    // A short text is filled up with 0, a long one is cut at twenty, and a character other than 1
    // reads as 0, so 1a1b becomes 1010.
    for (const Case c :
         {Case{"11111", "11111000000000000000"}, Case{"1111111111111111111111111", "11111111111111111111"},
          Case{"1a1b1c10x0000000000Z", "10101010000000000000"}, Case{"", "00000000000000000000"}}) {
        SCOPED_TRACE(c.stored);
        ArtifactLevels levels;
        levels.SetFound(c.stored);
        EXPECT_EQ(levels.Found(), c.read);
    }
}

TEST(ArtifactLevels, LevelsStayInsideZeroToTenSoTheTopTestCannotBeFooled) {
    ArtifactLevels levels;
    levels.SetLevel(1, -3);
    levels.SetLevel(2, 2147483647);
    EXPECT_EQ(levels.Level(1), 0);
    EXPECT_EQ(levels.Level(2), 10);
    // Unclamped, 2147483647 and −3 with eighteen at 10 would be a sum to believe nothing of.
    for (int n = 3; n <= 20; ++n)
        levels.SetLevel(n, 10);
    // Nineteen stand at 10 and artifact 1 at 0, so one below the top is enough for false.
    EXPECT_FALSE(levels.IsAllArifactMaxLevel());
    EXPECT_EQ(levels.GetArtfactNotMaxNum(), 1);
    levels.SetLevel(1, 10);
    EXPECT_TRUE(levels.IsAllArifactMaxLevel());
    EXPECT_EQ(levels.GetArtfactNotMaxNum(), 0);
}

TEST(ArtifactLevels, UpgradeStopsAtTen) {
    ArtifactLevels levels;
    EXPECT_TRUE(levels.UpgradeArtifact(3));
    EXPECT_EQ(levels.Level(3), 1);
    levels.SetLevel(3, 10);
    EXPECT_FALSE(levels.UpgradeArtifact(3));
    EXPECT_EQ(levels.Level(3), 10);
    EXPECT_FALSE(levels.UpgradeArtifact(0));
    EXPECT_FALSE(levels.UpgradeArtifact(21));
}

TEST(ArtifactLevels, CountsAndStatesIgnoreNumbersOutsideTheList) {
    ArtifactLevels levels;
    levels.SetArtifact(3);
    levels.SetArtifact(20);
    levels.SetArtifact(0);
    levels.SetArtifact(21);
    EXPECT_EQ(levels.Found(), "00100000000000000001");
    // The argument is the last number counted: 19 leaves out artifact 20, and 99 counts no further
    // than 20.
    EXPECT_EQ(levels.GetArtifactCount(19), 1);
    EXPECT_EQ(levels.GetArtifactCount(20), 2);
    EXPECT_EQ(levels.GetArtifactCount(99), 2);
    EXPECT_EQ(levels.GetArtifactState(3), 1);
    EXPECT_EQ(levels.GetArtifactState(21), 0);
}

TEST(ArtifactFind, StageFindsTurnLowDrawsIntoTheStagesArtifact) {
    ArtifactLevels levels;
    struct Case {
        int drawn, type, expected;
    };
    // Stage index 4: draws 1..12 give artifact 5 on a stage find, any draw stands at a rebirth.
    for (const Case c : {Case{1, 0, 5}, Case{12, 0, 5}, Case{13, 0, 13}, Case{20, 0, 20}, Case{1, 2, 1},
                         Case{12, 2, 12}, Case{20, 2, 20}}) {
        SCOPED_TRACE(std::to_string(c.drawn) + " type " + std::to_string(c.type));
        EXPECT_EQ(ArtifactFind::Choose(c.drawn, c.type, 4, levels), c.expected);
    }
}

TEST(ArtifactFind, AnArtifactAtTenGivesWayToTheLowestBelowIt) {
    ArtifactLevels levels;
    levels.SetLevel(5, 10);
    levels.SetLevel(1, 10);
    // The draw of 3 first turns into artifact 5, which is at 10. Artifact 1 is at 10 too, so the
    // lowest one left is 2.
    EXPECT_EQ(ArtifactFind::Choose(3, 0, 4, levels), 2);
    for (int n = 1; n <= 20; ++n)
        levels.SetLevel(n, 10);
    // With nothing below 10 the answer is 0, no artifact, for a stage find and a rebirth alike.
    EXPECT_EQ(ArtifactFind::Choose(3, 0, 4, levels), 0);
    EXPECT_EQ(ArtifactFind::Choose(17, 2, 4, levels), 0);
}

TEST(ArtifactWorn, FillsTheFirstEmptySlotAndNeverWearsOneTwice) {
    ArtifactWorn worn;
    worn.Set(1, 4);
    worn.Set(2, 9);
    EXPECT_EQ(worn.Put(7), 0);   // slot 1 was empty
    EXPECT_EQ(worn.Put(12), -1); // all taken
    EXPECT_EQ(worn.TakeOff(1), 4);
    // The refusal comes although slot 1 is free at this point, so it is due to the 9 already worn
    // and not to a lack of room.
    EXPECT_EQ(worn.Put(9), -1); // already in slot 3
    EXPECT_EQ(worn.Put(12), 1);
    EXPECT_EQ(worn.TakeOff(0), 7);
    // Taking off an empty slot gives 0 and changes nothing.
    EXPECT_EQ(worn.TakeOff(0), 0);
    worn.Set(0, 99);
    worn.Set(1, -5);
    // Set pulls a number into 0..20, so 99 is kept as 20 and −5 as the empty slot.
    EXPECT_EQ(worn.Get(0), 20);
    EXPECT_EQ(worn.Get(1), 0);
}

} // namespace
} // namespace corvane
