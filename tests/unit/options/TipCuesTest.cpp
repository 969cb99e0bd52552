// When the tips the scene binds are due, without a scene.
#include <gtest/gtest.h>

#include "frontend/TipCues.h"

namespace corvane {
namespace {

// The bounds are not symmetric: 400 still counts as in view and 401 does not, while -639 counts
// and -640 does not. Both edges are pinned from each side because a swapped < and <= would only
// show there.
TEST(TipCuesTest, AThingIsInViewOncePastTheRightPartOfTheScreenAndUntilItLeavesOnTheLeft) {
    const struct {
        float x;
        bool inView;
    } cases[] = {{700, false}, {401, false},  {400, true},  {0, true},
                 {-639, true}, {-640, false}, {-700, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(TipCues::InView(c.x), c.inView);
    }
}

// A price of 0 marks a statistic at its cap and is skipped, so 9 gems against four zeros give no
// tip. One affordable price is enough: 9 gems meet {0, 0, 0, 9} exactly, 8 fall one short.
TEST(TipCuesTest, TheCharacterTipWantsGemsForANextLevelAndIgnoresStatisticsAtTheirCap) {
    const struct {
        int gems;
        std::array<int, 4> prices;
        bool due;
    } cases[] = {{0, {1, 1, 1, 1}, false}, {1, {1, 2, 2, 2}, true}, {1, {2, 2, 2, 2}, false},
                 {9, {0, 0, 0, 0}, false}, {9, {0, 0, 0, 9}, true}, {8, {0, 0, 0, 9}, false},
                 {-3, {0, 0, 0, 0}, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gems);
        EXPECT_EQ(TipCues::CharacterTipDue(c.gems, c.prices), c.due);
    }
}

TEST(TipCuesTest, TheLastTwoPromptsAndTheArtifactsTip) {
    EXPECT_FALSE(TipCues::Viral4Due(2));
    EXPECT_TRUE(TipCues::Viral4Due(3));
    EXPECT_TRUE(TipCues::Viral4Due(40));
    EXPECT_FALSE(TipCues::Viral5Due(0));
    EXPECT_TRUE(TipCues::Viral5Due(1));
    // Of the four pairs only (true, false) counts.
    EXPECT_TRUE(TipCues::ArtifactPanelClosed(true, false));
    EXPECT_FALSE(TipCues::ArtifactPanelClosed(true, true));
    EXPECT_FALSE(TipCues::ArtifactPanelClosed(false, false));
    EXPECT_FALSE(TipCues::ArtifactPanelClosed(false, true));
}

} // namespace
} // namespace corvane
