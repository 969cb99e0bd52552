/*
 * Holds the item tables behind the worn equipment and the operations that rewrite several slots at
 * once. A new object starts in the knight's story kit. Wear overwrites only the item ids a kit
 * names and ClearOptions only the options and grades, so changing the kit does not reset the
 * options by itself. FixItemID lifts ids out of an older numbering with a type lookup supplied by
 * the caller.
 */
#include "combat/Equipment.h"

#include "persistence/SaveKeys.h"

namespace corvane {
namespace {

using K = EquipKind;
namespace S = SaveKeys;

// Indexed by EquipKind.
constexpr std::array<EquipKeys, kEquipKinds> kKeys{{
    {S::weapon, {S::weaponOption1, S::weaponOption2}, {S::gradeWeaponOpt1, S::gradeWeaponOpt2}},
    {S::armor, {S::armorOption1, S::armorOption2}, {S::gradeArmorOpt1, S::gradeArmorOpt2}},
    {S::helmet, {S::helmetOption1, S::helmetOption2}, {S::gradeHelmetOpt1, S::gradeHelmetOpt2}},
    {S::pants, {S::pantsOption1, S::pantsOption2}, {S::gradePantsOpt1, S::gradePantsOpt2}},
    {S::shield, {S::shieldOption1, S::shieldOption2}, {S::gradeShieldOpt1, S::gradeShieldOpt2}},
    {S::shoes, {S::shoesOption1, S::shoesOption2}, {S::gradeShoesOpt1, S::gradeShoesOpt2}},
    {S::gloves, {S::glovesOption1, S::glovesOption2}, {nullptr, nullptr}},
}};

struct KitPiece {
    EquipKind kind;
    int knight;
    int sorcerer;
};

// The story kit keeps the gloves worn; the endless kit keeps the pants.
constexpr KitPiece kStoryKit[] = {{K::Weapon, 2000, 3000}, {K::Armor, 2500, 3500},  {K::Helmet, 2520, 3520},
                                  {K::Pants, 2538, 2538},  {K::Shield, 2558, 2558}, {K::Shoes, 2580, 2580}};
constexpr KitPiece kEndlessKit[] = {{K::Weapon, 2011, 3011}, {K::Armor, 2509, 3509}, {K::Helmet, 2527, 3527},
                                    {K::Shield, 2560, 2560}, {K::Shoes, 2580, 2580}, {K::Gloves, 2591, 2591}};

// How far each moved kind's old numbering lay below the new one.
struct IdShift {
    EquipKind kind;
    int offset;
};
constexpr IdShift kOldNumbering[] = {{K::Helmet, 10}, {K::Pants, 20}, {K::Shield, 20}, {K::Shoes, 30}};

} // namespace

Equipment::Equipment() {
    // The story kit names no gloves, so they are set on their own afterwards.
    Wear(Kit::Story, false);
    (*this)[K::Gloves].id = 2591;
}

const EquipKeys& Equipment::KeysOf(EquipKind kind) { return kKeys[Index(kind)]; }

void Equipment::Wear(Kit kit, bool sorcerer) {
    auto put = [this, sorcerer](const auto& pieces) {
        for (const KitPiece& p : pieces)
            (*this)[p.kind].id = sorcerer ? p.sorcerer : p.knight;
    };
    if (kit == Kit::Story)
        put(kStoryKit);
    else
        put(kEndlessKit);
}

void Equipment::ClearOptions() {
    for (EquipSlot& slot : slots_) {
        slot.option = {};
        slot.grade = {};
    }
}

void Equipment::FixItemID(const std::function<int(int id)>& typeOf, bool sorcerer) {
    for (const IdShift& shift : kOldNumbering) {
        int& id = (*this)[shift.kind].id;
        const int type = ItemTypeOf(shift.kind);
        const int first = sorcerer ? InfoOf(shift.kind).sorcererBase : InfoOf(shift.kind).knightBase;
        // The old range is half open: if a helmet line starts at 2520, the offset 10 makes 2510 to
        // 2519 candidates. A moved id lands in 2520 to 2529, outside that range, so running this
        // again leaves it alone.
        const bool oldNumber = id >= first - shift.offset && id < first;
        // An id whose row already has the right type is a current item and stays.
        if (oldNumber && typeOf(id) != type && typeOf(id + shift.offset) == type)
            id += shift.offset;
    }
}

} // namespace corvane
