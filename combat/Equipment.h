#pragma once
// The seven kinds of worn items as one table: per kind the item id and its two options and two option
// grades, and the keys they are stored under (gloves have no grades). The starting kits of a new slot are
// tables too.
#include <array>
#include <cstddef>
#include <functional>

#include "ports/EquipKind.h"

namespace corvane {

// The stored keys of one kind, without the slot prefix; a grade key is null where the kind has none.
struct EquipKeys {
    const char* id;
    std::array<const char*, 2> option;
    std::array<const char*, 2> grade;
};

class Equipment {
public:
    enum class Kit { Story, Endless };

    // The pieces whose first figure is defence.
    static constexpr std::array<EquipKind, 5> kArmourKinds = {
        EquipKind::Armor, EquipKind::Helmet, EquipKind::Pants, EquipKind::Shoes, EquipKind::Shield};

    // The knight's story kit, no options.
    Equipment();

    static const EquipKeys& KeysOf(EquipKind kind);

    EquipSlot& operator[](EquipKind kind) { return slots_[Index(kind)]; }
    const EquipSlot& operator[](EquipKind kind) const { return slots_[Index(kind)]; }
    int Id(EquipKind kind) const { return (*this)[kind].id; }
    // n is 1 or 2, as in the design's names (weaponOption1).
    int Option(EquipKind kind, int n) const { return (*this)[kind].option[static_cast<std::size_t>(n - 1)]; }

    // Puts on the kit's pieces for the class; a kind the kit does not name keeps its item.
    void Wear(Kit kit, bool sorcerer);
    // Every option and grade of every kind back to 0.
    void ClearOptions();
    // Saves of an older numbering kept the helmets, pants, shields and shoes lower: an id in the old range
    // just below its line's first id, whose row is of another kind, moves up by the kind's offset when the
    // row it moves to is of its kind. Anything else stays, so an id is never moved twice. typeOf gives an
    // id's item type (0 for an id without a row). The weapon and the armour are never moved.
    void FixItemID(const std::function<int(int id)>& typeOf, bool sorcerer);

private:
    static std::size_t Index(EquipKind kind) { return static_cast<std::size_t>(kind); }
    std::array<EquipSlot, kEquipKinds> slots_;
};

} // namespace corvane
