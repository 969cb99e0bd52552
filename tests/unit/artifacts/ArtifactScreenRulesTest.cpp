/*
 * Checks the rules behind the artifact screen as plain objects, with no scene. The cursor keeps
 * one position for the grid of twenty and one for the three worn slots, and each move reports
 * where it came from and where it went, which lets a caller recolour both entries. The tooltip
 * text fills its placeholders from number and level, and the feats keep a running count and what
 * has been won.
 */
#include "progression/ArtifactCursor.h"

#include <gtest/gtest.h>

#include "progression/ArtifactFeats.h"
#include "progression/ArtifactTooltipText.h"

namespace corvane {
namespace {

TEST(ArtifactCursor, DownFromTheLastRowGoesToTheWornRowAndUpComesBack) {
    ArtifactCursor c;
    c.posArtifact = 17;
    ArtifactCursor::Move m = c.DownMenu();
    EXPECT_EQ(c.menuType, 1);
    EXPECT_EQ(m.menuType, 1);
    // Leaving the grid keeps its position, which is what lets UpMenu come back to 17.
    EXPECT_EQ(c.posArtifact, 17);
    c.DownMenu(); // nothing below the worn row
    EXPECT_EQ(c.menuType, 1);
    // Three steps from slot 0 would reach 3, but the row ends at slot 2.
    c.RightMenu();
    c.RightMenu();
    c.RightMenu();
    EXPECT_EQ(c.posCharArtifact, 2);
    m = c.LeftMenu();
    EXPECT_EQ(m.previous, 2);
    EXPECT_EQ(m.current, 1);
    c.UpMenu();
    EXPECT_EQ(c.menuType, 0);
    EXPECT_EQ(c.posArtifact, 17);
}

TEST(ArtifactCursor, GridMovesStopAtItsEdges) {
    struct Case {
        int from;
        ArtifactCursor::Move (ArtifactCursor::*move)();
        int to;
    };
    // Rows are five wide, so up and down move by 5: 7 goes to 2 and 3 to 8. Left and right move by
    // 1 and run on across row ends, so 4 goes to 5. At an edge the move reports the same place
    // twice.
    for (const Case c : {Case{2, &ArtifactCursor::UpMenu, 2}, Case{7, &ArtifactCursor::UpMenu, 2},
                         Case{3, &ArtifactCursor::DownMenu, 8}, Case{0, &ArtifactCursor::LeftMenu, 0},
                         Case{6, &ArtifactCursor::LeftMenu, 5}, Case{19, &ArtifactCursor::RightMenu, 19},
                         Case{4, &ArtifactCursor::RightMenu, 5}}) {
        SCOPED_TRACE(c.from);
        ArtifactCursor cursor;
        cursor.posArtifact = c.from;
        const ArtifactCursor::Move m = (cursor.*c.move)();
        EXPECT_EQ(cursor.posArtifact, c.to);
        EXPECT_EQ(m.previous, c.from);
        EXPECT_EQ(m.current, c.to);
        EXPECT_EQ(cursor.menuType, 0);
    }
}

TEST(ArtifactTooltipText, FiguresFollowTheLevel) {
    struct Case {
        int number, level;
        const char* expected;
    };
    for (const Case c : {Case{1, 2, "7 -"}, Case{2, 1, "10 -"}, Case{7, 10, "28 -"}, Case{11, 2, "7 12"},
                         Case{16, 0, "3 8"}, Case{15, 3, "14 2"}, Case{15, 4, "16 3"}, Case{15, 0, "8 1"},
                         Case{18, 1, "20 -"}, Case{19, 2, "24 -"}, Case{21, 5, "[%1] -"}}) {
        SCOPED_TRACE(std::to_string(c.number) + " at " + std::to_string(c.level));
        const std::string text = ArtifactTooltipText::AddDescription("[%1] [%2]", c.number, c.level);
        // An artifact with one figure leaves [%2] in the text, which is shown as a dash for the
        // comparison. Artifact 1 at level 2 gives 7 [%2] and so 7 -, while 21 is outside the list
        // and fills neither placeholder.
        const std::string second = text.substr(text.find(' ') + 1);
        EXPECT_EQ(text.substr(0, text.find(' ')) + " " + (second == "[%2]" ? "-" : second), c.expected);
    }
}

TEST(ArtifactFeats, TenTappedPotsInARowWinTheSceneryFeat) {
    ArtifactFeats f;
    for (int i = 0; i < 9; ++i)
        EXPECT_FALSE(f.CountDestroyDeco(0, 1));
    f.CountDestroyDeco(2, 0); // a blow on another kind leaves the count
    EXPECT_EQ(f.CountDestoryDeco(), 9);
    EXPECT_TRUE(f.CountDestroyDeco(0, 1));
    // Kind 0 with type 0 and kind 3 with type 1 both break the row. InitDestroyDeco clears the
    // count first, so each pass has a single tap to lose.
    for (auto [kind, type] : {std::pair{0, 0}, std::pair{3, 1}}) {
        f.InitDestroyDeco();
        f.CountDestroyDeco(0, 1);
        f.CountDestroyDeco(kind, type);
        EXPECT_EQ(f.CountDestoryDeco(), 0);
    }
}

TEST(ArtifactFeats, AFeatNeedsAFoundArtifactAndIsWonOnce) {
    ArtifactFeats f;
    // Trying with no artifact found must not use the feat up: the next call still wins it, and
    // only the one after that is refused.
    EXPECT_FALSE(f.Win(ArtifactFeat::Sky, false));
    EXPECT_FALSE(f.Has(ArtifactFeat::Sky));
    EXPECT_TRUE(f.Win(ArtifactFeat::Sky, true));
    EXPECT_FALSE(f.Win(ArtifactFeat::Sky, true));
    EXPECT_TRUE(f.IsChestFeat(11));
    EXPECT_FALSE(f.IsChestFeat(10));
    // From here on even 11 no longer counts for the chest feat.
    f.DisableFirstOpenChest();
    EXPECT_FALSE(f.IsChestFeat(11));
}

} // namespace
} // namespace corvane
