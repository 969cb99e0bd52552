// The design's fields of the hero stay readable and writable by name, each backed by its own place in the
// hero's parts: a name mapped to the wrong kind, option or counter shows.
#include <functional>

#include "HeroScene.h"

namespace corvane::test {
namespace {

// A table pairs each design name with a reader that goes to the place behind it, through the
// equipment or one of the hero's getters. The test writes a different number through every name,
// and only then reads them all back, by the reader and by the name. The two loops must walk the
// table in the same order, because the expected number is counted up again and not stored.
TEST_F(HeroTest, EveryDesignFieldByNameReachesItsOwnPlace) {
    Load();
    using K = EquipKind;
    const Equipment& e = hero->GetEquipment();
    struct Case {
        const char* name;
        std::function<int()> read;
    };
    // The kind is captured by value because the helper's parameter is gone once it returns; the
    // equipment is captured by reference, so the reader sees what is there when it is called and
    // not when the table was built.
    auto id = [&e](K k) { return [&e, k] { return e[k].id; }; };
    auto option = [&e](K k, int n) { return [&e, k, n] { return e.Option(k, n); }; };
    // Grades are indexed from 0 but options are numbered from 1, so armorOption2 is read with 2
    // and gradeArmorOpt2 with 1.
    auto grade = [&e](K k, std::size_t n) { return [&e, k, n] { return e[k].grade[n]; }; };
    const Case cases[] = {
        {"weaponID", id(K::Weapon)},
        {"armorID", id(K::Armor)},
        {"helmetID", id(K::Helmet)},
        {"pantsID", id(K::Pants)},
        {"shieldID", id(K::Shield)},
        {"shoesID", id(K::Shoes)},
        {"glovesID", id(K::Gloves)},
        {"weaponOption1", option(K::Weapon, 1)},
        {"weaponOption2", option(K::Weapon, 2)},
        {"armorOption1", option(K::Armor, 1)},
        {"armorOption2", option(K::Armor, 2)},
        {"helmetOption1", option(K::Helmet, 1)},
        {"helmetOption2", option(K::Helmet, 2)},
        {"pantsOption1", option(K::Pants, 1)},
        {"pantsOption2", option(K::Pants, 2)},
        {"shieldOption1", option(K::Shield, 1)},
        {"shieldOption2", option(K::Shield, 2)},
        {"shoesOption1", option(K::Shoes, 1)},
        {"shoesOption2", option(K::Shoes, 2)},
        {"glovesOption1", option(K::Gloves, 1)},
        {"glovesOption2", option(K::Gloves, 2)},
        {"gradeWeaponOpt1", grade(K::Weapon, 0)},
        {"gradeArmorOpt2", grade(K::Armor, 1)},
        {"gradeShoesOpt2", grade(K::Shoes, 1)},
        {"str", [this] { return hero->GetStr(); }},
        {"dex", [this] { return hero->GetDex(); }},
        {"intel", [this] { return hero->GetInt(); }},
        {"end", [this] { return hero->GetEnd(); }},
        {"curHp", [this] { return hero->GetCurHP(); }},
        {"hpMax", [this] { return hero->GetHPMax(); }},
        {"curMp", [this] { return hero->GetCurMP(); }},
        {"mpMax", [this] { return hero->GetMPMax(); }},
        {"hpPotionCount", [this] { return hero->GetHPPotion(); }},
        {"manaPotionCount", [this] { return hero->GetManaPotion(); }},
        {"gemCount", [this] { return hero->GetGem(); }},
        {"keyCount", [this] { return hero->GetKey(); }},
        {"normalAtk", [this] { return hero->GetNormalAtk(); }},
        {"skillAtk", [this] { return hero->GetSkillAtk(); }},
        {"rateCritical", [this] { return hero->GetRateCritical(); }},
    };
    // Distinct values, so that two names on one place, or one name on another's place, show.
    int value = 700;
    // All writes come before the first read. If weaponID (701) and armorID (702) shared a place,
    // weaponID would read 702; checked straight after its own write it would still look right.
    for (const Case& c : cases)
        SetField(*hero, c.name, ++value);
    value = 700;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ++value;
        // The reader catches a name that leads to another field's place; the read by name below
        // catches one that does not give back what was written through it.
        EXPECT_EQ(c.read(), value);
        EXPECT_EQ(GetField<int>(*hero, c.name), value);
    }
    // These two are only read by name and compared with their getters; the test writes no value
    // through them.
    EXPECT_EQ(GetField<int>(*hero, "def"), hero->GetDef());
    EXPECT_EQ(GetField<int>(*hero, "bombAtk"), hero->GetBombAtk());
}

} // namespace
} // namespace corvane::test
