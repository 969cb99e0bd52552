// The item tab's rules: the next item of a line, the gem price of a roll of options (never below 1), the
// kind the automatic selection picks, and the pad's moves between the kinds.
#include "progression/ItemTabRules.h"

#include <gtest/gtest.h>

#include <map>

namespace corvane {
namespace {

using K = EquipKind;

// Fields not listed here keep the defaults of ITEM, so a test that depends on another one must set
// it itself.
ITEM Row(int id, int type, int subtype, int price) {
    ITEM item;
    item.id = id;
    item.type = type;
    item.subtype = subtype;
    item.price = price;
    return item;
}

// The last argument is the endless flag. In story mode type and subtype must both match, so
// subtype 1 against 2 is refused; in endless mode only the type counts. An empty ITEM never
// matches, not even another empty one, so equal types alone are not enough.
TEST(ItemTabRulesTest, TheNextItemIsOfTheSameTypeAndInStoryModeOfTheSameLine) {
    const ITEM sword = Row(2010, 1, 1, 100);
    EXPECT_TRUE(ItemTabRules::IsSameType(sword, Row(2011, 1, 1, 120), false));
    EXPECT_FALSE(ItemTabRules::IsSameType(sword, Row(2011, 1, 2, 120), false));
    EXPECT_TRUE(ItemTabRules::IsSameType(sword, Row(2011, 1, 2, 120), true));
    EXPECT_FALSE(ItemTabRules::IsSameType(sword, Row(2011, 2, 1, 120), true));
    EXPECT_FALSE(ItemTabRules::IsSameType(sword, ITEM{}, true));
    EXPECT_FALSE(ItemTabRules::IsSameType(ITEM{}, ITEM{}, true));
}

// The price is the id's offset from the start of its line, divided by 6 and rounded down, plus 1.
// With the weapons counted from 2000, id 2013 gives 13 / 6 = 2, so 3 gems, and 2005 gives 0, so 1
// gem. The sorcerer flag chooses the line to count from: 2013 lies below the sorcerer's weapons
// and falls to the minimum of 1.
TEST(ItemTabRulesTest, ARollOfOptionsCostsBySteps0fSixItemsAndNeverBelowOneGem) {
    struct Case {
        EquipKind kind;
        int id;
        bool sorcerer;
        int gems;
    };
    const Case cases[] = {
        {K::Weapon, 2013, false, 3},
        {K::Weapon, 2011, false, 2},
        {K::Weapon, 2005, false, 1},
        {K::Weapon, 3013, true, 3},
        {K::Armor, 3506, true, 2},
        {K::Armor, 2512, false, 3},
        {K::Helmet, 2527, false, 2},
        {K::Helmet, 3527, true, 2},
        {K::Pants, 2550, false, 3},
        {K::Shield, 2560, true, 1},
        {K::Shoes, 2592, false, 3},
        {K::Gloves, 2600, false, 1},
        // A worn id below its kind's first one (an old numbering, a hand-edited save) still costs 1.
        {K::Weapon, 1990, false, 1},
        {K::Shield, 2538, false, 1},
        {K::Weapon, 2013, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(ItemTabRules::OptionGemPrice(c.kind, c.id, c.sorcerer), c.gems);
    }
}

class AutoSelect : public ::testing::Test {
protected:
    // The callable reads the map through the fixture at each call, so a later Line() shows
    // through, but it must not outlive the fixture. A kind with no Line() gets a default entry
    // from operator[], which stands for a kind without a next item.
    std::function<ItemTabRules::Next(EquipKind)> Lines() {
        return [this](EquipKind kind) { return next[kind]; };
    }
    // The first row is the item worn and the second the one offered, so price belongs to the
    // second. The worn row has subtype 1; any other nextSubtype puts the offer in another line.
    void Line(EquipKind kind, int type, int price, int nextSubtype = 1) {
        const int id = 2000 + 100 * static_cast<int>(kind);
        next[kind] = {Row(id, type, 1, 10), Row(id + 1, type, nextSubtype, price)};
    }
    std::map<EquipKind, ItemTabRules::Next> next;
};

// The order decides, not the price: with 100 gold the shield at 90 wins over the cheaper helmet
// and armor. A price equal to the gold is affordable, as the weapon at 200 shows, and with 9 gold
// there is no pick at all.
TEST_F(AutoSelect, PicksTheFirstAffordableKindInItsOrder) {
    Line(K::Weapon, 1, 200);
    Line(K::Shield, 5, 90);
    Line(K::Helmet, 3, 60);
    Line(K::Armor, 2, 10);
    EXPECT_EQ(ItemTabRules::AutoItemSelect(Lines(), 100, false), K::Shield);
    EXPECT_EQ(ItemTabRules::AutoItemSelect(Lines(), 80, false), K::Helmet);
    EXPECT_EQ(ItemTabRules::AutoItemSelect(Lines(), 200, false), K::Weapon);
    EXPECT_EQ(ItemTabRules::AutoItemSelect(Lines(), 9, false), std::nullopt);
}

TEST_F(AutoSelect, SkipsAKindWithoutANextItemOrAPriceAndTakesTheModesLegKind) {
    Line(K::Weapon, 1, 0);     // the next one would be free: not an upgrade to pick
    Line(K::Shield, 5, 50, 2); // another line: no upgrade in story mode
    Line(K::Pants, 4, 40);
    Line(K::Gloves, 7, 30);
    EXPECT_EQ(ItemTabRules::AutoItemSelect(Lines(), 100, false), K::Pants);
    EXPECT_EQ(ItemTabRules::AutoItemSelect(Lines(), 100, true), K::Shield);
    // This replaces the shield's entry, now at 500 and out of reach of 100 gold. The pants at 40
    // are still affordable, yet endless mode passes them over for the gloves.
    Line(K::Shield, 5, 500);
    EXPECT_EQ(ItemTabRules::AutoItemSelect(Lines(), 100, true), K::Gloves);
}

// Moves need not reverse: Left from the helmet reaches the weapon, but Right from the weapon
// reaches the armor. At the top and bottom the selection stays where it is.
TEST(ItemTabRulesTest, ThePadMovesBetweenTheKindsAsTheyAreLaidOut) {
    using P = ItemTabRules::PadKey;
    struct Case {
        EquipKind from;
        P key;
        EquipKind to;
    };
    const Case cases[] = {
        {K::Shield, P::Left, K::Armor},  {K::Armor, P::Left, K::Weapon},  {K::Helmet, P::Left, K::Weapon},
        {K::Weapon, P::Right, K::Armor}, {K::Armor, P::Right, K::Shield}, {K::Shoes, P::Right, K::Shield},
        {K::Helmet, P::Down, K::Armor},  {K::Pants, P::Down, K::Shoes},   {K::Shoes, P::Down, K::Shoes},
        {K::Armor, P::Down, K::Pants},   {K::Weapon, P::Down, K::Pants},  {K::Shoes, P::Up, K::Pants},
        {K::Pants, P::Up, K::Armor},     {K::Armor, P::Up, K::Helmet},    {K::Helmet, P::Up, K::Helmet},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << static_cast<int>(c.from) << " key " << static_cast<int>(c.key));
        EXPECT_EQ(ItemTabRules::PadMove(c.from, c.key), c.to);
    }
}

} // namespace
} // namespace corvane
