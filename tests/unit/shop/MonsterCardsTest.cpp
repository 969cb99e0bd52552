// The monster cards: owned, buyable and locked at a monster level (up to the table's last row), which
// click buys (the next level's card, within the stage's cap) and the tooltip of a card.
#include "progression/MonsterCards.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

using L = MonsterCards::Look;

TEST(MonsterCardsTest, AtLevelThreeTheFirstThreeAreOwnedTheFourthBuyableAndTheRestLocked) {
    const L looks[] = {L::Owned, L::Owned, L::Owned, L::Buyable, L::Locked, L::Locked};
    for (int row = 0; row < 6; ++row)
        EXPECT_EQ(MonsterCards::LookOf(row, 3, 119), looks[row]) << row;
}

TEST(MonsterCardsTest, TheTablesLastRowCanBeBoughtAndNothingPastIt) {
    EXPECT_EQ(MonsterCards::LookOf(29, 29, 119), L::Buyable); // past the thirtieth card
    EXPECT_EQ(MonsterCards::LookOf(118, 118, 119), L::Buyable);
    EXPECT_EQ(MonsterCards::LookOf(118, 119, 119), L::Owned);
    EXPECT_EQ(MonsterCards::LookOf(119, 119, 119), L::Locked);
}

TEST(MonsterCardsTest, OnlyTheNextLevelsCardBuysAndOnlyWithinTheStagesCap) {
    using C = MonsterCards::Click;
    struct Case {
        int id, level, maxLevel;
        C click;
    };
    const Case cases[] = {
        {1003, 3, 10, C::Buy},  {1004, 3, 10, C::Locked},  {1005, 3, 10, C::Locked}, {1002, 3, 10, C::Locked},
        {1009, 9, 10, C::Buy},  {1010, 10, 10, C::Locked}, // the cap reached: refused, not paid and clamped
        {1025, 25, 30, C::Buy}, {999, 0, 10, C::Locked},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(MonsterCards::ClickUp(c.id, c.level, c.maxLevel), c.click);
    }
}

TEST(MonsterCardsTest, TheTooltipNamesTheMonsterInYellowThenItsFigures) {
    MonsterProperty bat;
    bat.id = 1000;
    bat.name = "Bat";
    bat.atk = 5;
    bat.hp = 20;
    EXPECT_EQ(MonsterCards::TooltipText(bat),
              "[FFFF00]Bat\n[-]Atk : 5\nMelee Def : 0\nMagic Def : 0\nHealth : 20");
}

} // namespace
} // namespace corvane
