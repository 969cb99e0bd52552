// The game-over menu's two rows: left and right stay on the menu row as they always did, down reaches the
// rebirth and video row only when something shows on it, and the cursor never stays on a button gone.
#include <gtest/gtest.h>

#include "run/GameOverCursor.h"

namespace {

using corvane::GameOverCursor;

TEST(GameOverCursor, LeftAndRightWalkTheMenuRowAndStopAtItsEnds) {
    GameOverCursor c;
    EXPECT_FALSE(c.Move(-1, false, 3));
    EXPECT_TRUE(c.Move(1, false, 3));
    EXPECT_TRUE(c.Move(1, false, 3));
    EXPECT_FALSE(c.Move(1, false, 3)) << "main menu is the last entry";
    EXPECT_EQ(c.Pos(), 2);
    EXPECT_FALSE(c.OnExtraRow());
}

TEST(GameOverCursor, DownReachesTheOtherRowUpComesBackToTheSameMenuEntry) {
    GameOverCursor c;
    c.Move(1, false, 1);
    EXPECT_FALSE(c.Move(-1, true, 1)) << "nothing above the menu row";
    EXPECT_TRUE(c.Move(1, true, 1));
    EXPECT_TRUE(c.OnExtraRow());
    EXPECT_FALSE(c.Move(1, true, 1)) << "nothing below the other row";
    EXPECT_FALSE(c.Move(1, false, 1)) << "one button shown: right stays on it";
    EXPECT_TRUE(c.Move(-1, true, 1));
    EXPECT_FALSE(c.OnExtraRow());
    EXPECT_EQ(c.Pos(), 1);
}

TEST(GameOverCursor, AStepDownLandsOnTheButtonNearestTheEntryItLeaves) {
    // The video for gems at -190, the rebirth at 105, the video for gold at 190; the menu row at -315,
    // -105 and 315.
    const float others[] = {-190, 105, 190};
    EXPECT_EQ(GameOverCursor::Nearest(others, 3, -315), 0);
    EXPECT_EQ(GameOverCursor::Nearest(others, 3, -105), 0);
    EXPECT_EQ(GameOverCursor::Nearest(others, 3, 315), 2);
    EXPECT_EQ(GameOverCursor::Nearest(others, 2, 315), 1) << "without the gold offer the rebirth is nearest";
    GameOverCursor c;
    EXPECT_TRUE(c.Move(1, true, 2, 1));
    EXPECT_EQ(c.ExtraPos(), 1);
    c.Move(-1, true, 2);
    EXPECT_TRUE(c.Move(1, true, 1, 5));
    EXPECT_EQ(c.ExtraPos(), 0) << "a landing place past the row's end keeps inside it";
}

TEST(GameOverCursor, TheEndlessRunsMenuWithoutItsShopNeverFramesIt) {
    GameOverCursor c;
    c.FitMenu(false, true, true);
    EXPECT_EQ(c.Pos(), 1) << "the cursor starts on the shop, which does not show: onto Retry";
    EXPECT_FALSE(c.Move(-1, false, 0));
    EXPECT_EQ(c.Pos(), 1);
    EXPECT_TRUE(c.Move(1, false, 0));
    EXPECT_EQ(c.Pos(), 2);
    c.FitMenu(true, false, true);
    EXPECT_TRUE(c.Move(-1, false, 0)) << "a hidden Retry is stepped over";
    EXPECT_EQ(c.Pos(), 0);
}

TEST(GameOverCursor, AnEmptyOtherRowIsNeverEnteredAndOneThatEmptiesGivesTheCursorBack) {
    GameOverCursor c;
    EXPECT_FALSE(c.Move(1, true, 0));
    EXPECT_FALSE(c.OnExtraRow());
    c.Move(1, true, 3);
    c.Move(1, false, 3);
    c.Move(1, false, 3);
    EXPECT_EQ(c.ExtraPos(), 2);
    c.Fit(2);
    EXPECT_EQ(c.ExtraPos(), 1) << "the last video went: onto the one before it";
    c.Fit(0);
    EXPECT_FALSE(c.OnExtraRow());
    EXPECT_EQ(c.ExtraPos(), 0);
}

} // namespace
