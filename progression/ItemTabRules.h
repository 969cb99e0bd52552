#pragma once
// The item tab's rules: which id is the next item of a line, what a fresh roll of options costs in gems,
// which kind the automatic selection picks, and where the pad moves the selection.
#include <cstdint>
#include <functional>
#include <optional>

#include "ports/EquipKind.h"
#include "ports/TableRecords.h"

namespace corvane {

class ItemTabRules {
public:
    enum class PadKey { Left, Right, Up, Down };

    // Both rows exist (a missing row has id 0) and are of one type, and of one line in story mode.
    static bool IsSameType(const ITEM& a, const ITEM& b, bool endless);
    // (id - the class's first id of the kind) / 6 + 1 gems, gloves 1; never below 1, so an id under its
    // kind's first one cannot make the price 0 or negative.
    static int OptionGemPrice(EquipKind kind, int wornId, bool sorcerer);
    // The first of weapon, shield, helmet, armour, the mode's leg kind and shoes whose next item is a valid
    // upgrade with a price above 0 that the gold covers; none when no kind qualifies.
    // next(kind): the worn item and the row of worn id + 1.
    struct Next {
        ITEM worn;
        ITEM next;
    };
    static std::optional<EquipKind> AutoItemSelect(const std::function<Next(EquipKind)>& next, int64_t gold,
                                                   bool endless);
    // The kind the pad moves the selection to from kind.
    static EquipKind PadMove(EquipKind from, PadKey key);
};

} // namespace corvane
