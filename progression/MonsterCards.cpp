/*
 * Compares a card with the monster level to give its look and the result of a click, and words its
 * tooltip.
 */
#include "progression/MonsterCards.h"

namespace corvane {

MonsterCards::Look MonsterCards::LookOf(int row, int level, int rows) {
    if (row < level)
        return Look::Owned;
    if (row == level && row < rows)
        return Look::Buyable;
    return Look::Locked;
}

MonsterCards::Click MonsterCards::ClickUp(int id, int level, int maxLevel) {
    // At level 3 only id 1003 can be bought, and only when maxLevel is at least 4.
    return id == kFirstId + level && level + 1 <= maxLevel ? Click::Buy : Click::Locked;
}

std::string MonsterCards::TooltipText(const MonsterProperty& row) {
    return "[FFFF00]" + row.name + "\n" + "[-]Atk : " + std::to_string(row.atk) + "\n" +
           "Melee Def : " + std::to_string(row.p_def) + "\n" + "Magic Def : " + std::to_string(row.m_def) +
           "\n" + "Health : " + std::to_string(row.hp);
}

} // namespace corvane
