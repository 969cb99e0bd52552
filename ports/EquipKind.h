#pragma once
// The seven kinds of worn items, as the hero wears them and the shop sells and enchants them: per kind the
// item id with its two options and two option grades (gloves have no grades), the item table's type
// number, the shop's name of the kind and the first id of each class's line, from which an enchantment's
// price is counted.
#include <array>
#include <cstddef>
#include <string_view>

namespace corvane {

// In the order of the item table's types: a kind's type is its index + 1.
enum class EquipKind : int { Weapon, Armor, Helmet, Pants, Shield, Shoes, Gloves };
inline constexpr int kEquipKinds = 7;

struct EquipSlot {
    int id = 0;
    std::array<int, 2> option{};
    std::array<int, 2> grade{};
};

struct EquipKindInfo {
    const char* name; // "weapon", "armor", ...: also the key the id is stored under
    int knightBase;
    int sorcererBase;
};

inline constexpr std::array<EquipKindInfo, kEquipKinds> kEquipKindInfo{{
    {"weapon", 2000, 3000},
    {"armor", 2500, 3500},
    {"helmet", 2520, 3520},
    {"pants", 2538, 2538},
    {"shield", 2558, 2558},
    {"shoes", 2580, 2580},
    {"gloves", 2591, 2591},
}};

constexpr const EquipKindInfo& InfoOf(EquipKind kind) {
    return kEquipKindInfo[static_cast<std::size_t>(kind)];
}
constexpr int ItemTypeOf(EquipKind kind) { return static_cast<int>(kind) + 1; }
// Gloves have no grades: their options are drawn from the whole range.
constexpr bool HasGrades(EquipKind kind) { return kind != EquipKind::Gloves; }
// Pants are worn in story mode, gloves in endless mode.
constexpr EquipKind LegKind(bool endless) { return endless ? EquipKind::Gloves : EquipKind::Pants; }

// The kind of a shop name; false for any other text.
constexpr bool KindNamed(std::string_view name, EquipKind& kind) {
    for (int k = 0; k < kEquipKinds; ++k)
        if (name == kEquipKindInfo[static_cast<std::size_t>(k)].name) {
            kind = static_cast<EquipKind>(k);
            return true;
        }
    return false;
}

} // namespace corvane
