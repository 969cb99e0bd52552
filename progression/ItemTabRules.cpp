/*
 * Decides upgrades, gem prices and pad moves from its arguments alone, keeping no state.
 */
#include "progression/ItemTabRules.h"

#include <algorithm>

namespace corvane {

using K = EquipKind;

bool ItemTabRules::IsSameType(const ITEM& a, const ITEM& b, bool endless) {
    if (a.id == 0 || b.id == 0)
        return false;
    // In endless mode the subtype may differ, so an upgrade can cross into another line of the
    // same type.
    return a.type == b.type && (endless || a.subtype == b.subtype);
}

int ItemTabRules::OptionGemPrice(EquipKind kind, int wornId, bool sorcerer) {
    if (kind == K::Gloves)
        return 1;
    const EquipKindInfo& info = InfoOf(kind);
    const int first = sorcerer ? info.sorcererBase : info.knightBase;
    // With a first id of 100, ids 100 to 105 cost 1 gem and id 113 costs 13 / 6 + 1 = 3.
    return std::max(1, (wornId - first) / 6 + 1);
}

std::optional<EquipKind> ItemTabRules::AutoItemSelect(const std::function<Next(EquipKind)>& next,
                                                      int64_t gold, bool endless) {
    const K order[] = {K::Weapon, K::Shield, K::Helmet, K::Armor, LegKind(endless), K::Shoes};
    for (K kind : order) {
        const Next n = next(kind);
        if (IsSameType(n.worn, n.next, endless) && n.next.price > 0 && gold >= n.next.price)
            return kind;
    }
    return std::nullopt;
}

EquipKind ItemTabRules::PadMove(EquipKind from, PadKey key) {
    // The middle column runs helmet, armour, pants, shoes, with weapon to its left and shield to
    // its right. Gloves have no case of their own, so the caller passes pants in their place.
    switch (key) {
    case PadKey::Left:
        return from == K::Shield ? K::Armor : K::Weapon;
    case PadKey::Right:
        return from == K::Weapon ? K::Armor : K::Shield;
    case PadKey::Down:
        if (from == K::Helmet)
            return K::Armor;
        return from == K::Pants || from == K::Shoes ? K::Shoes : K::Pants;
    case PadKey::Up:
        if (from == K::Shoes)
            return K::Pants;
        return from == K::Pants ? K::Armor : K::Helmet;
    }
    return from;
}

} // namespace corvane
