// The worn items as one slot per kind: the starting kits of each class, what a kit leaves on, clearing
// the options and grades, and the keys each kind is stored under.
#include "combat/Equipment.h"

#include <gtest/gtest.h>

#include <string>

namespace corvane {
namespace {

using K = EquipKind;

// These tests dress an Equipment through its constructor, Wear or its slots, and check the ids,
// options, grades and stored keys that come out. The expected ids are filled by position, so the
// order of these members must match the brace lists below, and ExpectWorn pairs each with its
// kind. Inside the cases, Equipment::Kit names the kit to put on, while this struct holds the ids
// that should then be worn. The last test brings its own table of item types, so the id repair is
// checked without the game's data.
struct Kit {
    int weapon, armor, helmet, pants, shield, shoes, gloves;
};

void ExpectWorn(const Equipment& e, const Kit& k) {
    EXPECT_EQ(e.Id(K::Weapon), k.weapon);
    EXPECT_EQ(e.Id(K::Armor), k.armor);
    EXPECT_EQ(e.Id(K::Helmet), k.helmet);
    EXPECT_EQ(e.Id(K::Pants), k.pants);
    EXPECT_EQ(e.Id(K::Shield), k.shield);
    EXPECT_EQ(e.Id(K::Shoes), k.shoes);
    EXPECT_EQ(e.Id(K::Gloves), k.gloves);
}

TEST(EquipmentTest, AHeroStartsInTheKnightsStoryKit) {
    // The gloves 2591 come from the constructor: the story kit names no gloves, as the next test
    // shows.
    ExpectWorn(Equipment(), {2000, 2500, 2520, 2538, 2558, 2580, 2591});
}

TEST(EquipmentTest, EachKitDressesTheClassAndLeavesTheKindItDoesNotNameOn) {
    struct Case {
        const char* name;
        Equipment::Kit kit;
        bool sorcerer;
        Kit worn;
    };
    // Every piece is swapped for 1 first: what the kit does not name stays 1.
    const Case cases[] = {
        {"story knight", Equipment::Kit::Story, false, {2000, 2500, 2520, 2538, 2558, 2580, 1}},
        {"story sorcerer", Equipment::Kit::Story, true, {3000, 3500, 3520, 2538, 2558, 2580, 1}},
        {"endless knight", Equipment::Kit::Endless, false, {2011, 2509, 2527, 1, 2560, 2580, 2591}},
        {"endless sorcerer", Equipment::Kit::Endless, true, {3011, 3509, 3527, 1, 2560, 2580, 2591}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Equipment e;
        // A new hero already wears gloves 2591, the id the endless kits give, so without this
        // swap, putting them on and leaving them on would look the same.
        for (int k = 0; k < kEquipKinds; ++k)
            e[static_cast<K>(k)].id = 1;
        e.Wear(c.kit, c.sorcerer);
        ExpectWorn(e, c.worn);
    }
}

TEST(EquipmentTest, ClearingTheOptionsClearsEveryOptionAndGradeButNoItem) {
    Equipment e;
    for (int k = 0; k < kEquipKinds; ++k) {
        EquipSlot& slot = e[static_cast<K>(k)];
        slot.option = {k + 1, k + 2};
        slot.grade = {k + 3, k + 4};
    }
    // Option counts from 1 while the array counts from 0: the shoes are kind 5, so their second
    // option is option[1] = 5 + 2 = 7.
    EXPECT_EQ(e.Option(K::Shoes, 2), 7);
    e.ClearOptions();
    for (int k = 0; k < kEquipKinds; ++k) {
        SCOPED_TRACE(k);
        const EquipSlot& slot = e[static_cast<K>(k)];
        // Every figure was set above zero, so one that was missed keeps the sum above 0 when the
        // others are cleared.
        EXPECT_EQ(slot.option[0] + slot.option[1] + slot.grade[0] + slot.grade[1], 0);
    }
    EXPECT_EQ(e.Id(K::Weapon), 2000);
}

TEST(EquipmentTest, EveryKindHasItsStoredKeysAndTheGlovesNoGrades) {
    struct Case {
        EquipKind kind;
        const char *id, *option1, *option2, *grade1, *grade2;
    };
    const Case cases[] = {
        {K::Weapon, "weapon", "weaponOption1", "weaponOption2", "gradeWeaponOpt1", "gradeWeaponOpt2"},
        {K::Armor, "armor", "armorOption1", "armorOption2", "gradeArmorOpt1", "gradeArmorOpt2"},
        {K::Helmet, "helmet", "helmetOption1", "helmetOption2", "gradeHelmetOpt1", "gradeHelmetOpt2"},
        {K::Pants, "pants", "pantsOption1", "pantsOption2", "gradePantsOpt1", "gradePantsOpt2"},
        {K::Shield, "shield", "shieldOption1", "shieldOption2", "gradeShieldOpt1", "gradeShieldOpt2"},
        {K::Shoes, "shoes", "shoesOption1", "shoesOption2", "gradeShoesOpt1", "gradeShoesOpt2"},
        {K::Gloves, "gloves", "glovesOption1", "glovesOption2", nullptr, nullptr},
    };
    // A std::string must not be built from a null pointer, so a missing key becomes a text that
    // can be compared and printed.
    auto text = [](const char* s) { return std::string(s ? s : "(none)"); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const EquipKeys& keys = Equipment::KeysOf(c.kind);
        EXPECT_EQ(text(keys.id), c.id);
        EXPECT_EQ(text(keys.option[0]), c.option1);
        EXPECT_EQ(text(keys.option[1]), c.option2);
        EXPECT_EQ(text(keys.grade[0]), text(c.grade1));
        EXPECT_EQ(text(keys.grade[1]), text(c.grade2));
    }
}

// The item types by id, laid out as the table lays them out: each class's armour, helmets, then the shared
// pants, shields, shoes and gloves; nothing past 2600.
int TypeOf(int id) {
    // Sorcerer ids sit 1000 higher: 3512 is looked up as 2512, armour. The shared kinds below are
    // tested on the id itself, so 3540 has no type.
    const int base = id >= 3000 ? id - 1000 : id;
    if (id >= 2538 && id < 2600)
        return id < 2558 ? 4 : id < 2580 ? 5 : id < 2591 ? 6 : 7;
    if (base >= 2500 && base < 2520)
        return 2;
    if (base >= 2520 && base < 2538)
        return 3;
    return 0;
}

TEST(EquipmentTest, AnIdOfTheOldNumberingMovesUpOnceAndOnlyToARowOfItsKind) {
    struct Case {
        const char* name;
        EquipKind kind;
        bool sorcerer;
        int saved, fixed;
    };
    // Helmets move by 10, pants and shields by 20, shoes by 30, if the new id has the right type.
    // 2512 is armour today and 2522 a helmet, so it moves; 2505 would land on 2515, still armour,
    // and stays; shoes 2575 would land on 2605, past the table, and stay.
    const Case cases[] = {
        {"old helmet", K::Helmet, false, 2512, 2522},
        {"helmet of today", K::Helmet, false, 2525, 2525},
        {"below the old helmets", K::Helmet, false, 2505, 2505},
        {"old sorcerer helmet", K::Helmet, true, 3512, 3522},
        {"old pants", K::Pants, false, 2530, 2550},
        {"old shield", K::Shield, false, 2545, 2565},
        {"old shoes", K::Shoes, false, 2560, 2590},
        {"old shoes without a row to go to", K::Shoes, false, 2575, 2575},
        {"a weapon is never moved", K::Weapon, false, 1995, 1995},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Equipment e;
        e[c.kind].id = c.saved;
        e.FixItemID(TypeOf, c.sorcerer);
        EXPECT_EQ(e.Id(c.kind), c.fixed);
        e.FixItemID(TypeOf, c.sorcerer); // the next load finds it of its kind
        // Shifting without a look at the type would turn 2522 into 2532, also a helmet row, and
        // the item would change with each load.
        EXPECT_EQ(e.Id(c.kind), c.fixed);
    }
}

} // namespace
} // namespace corvane
