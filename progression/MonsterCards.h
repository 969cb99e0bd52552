#pragma once
// The monster cards of the shop: which cards are owned, which one can be bought and which are locked at a
// monster level, what a click on a card does, and the tooltip of a card's monster.
#include <string>

#include "ports/TableRecords.h"

namespace corvane {

class MonsterCards {
public:
    enum class Look { Owned, Buyable, Locked };
    enum class Click { Buy, Locked };

    static constexpr int kFirstId = 1000;

    // Card row at monster level `level` with `rows` rows in the table: rows below the level are owned, the
    // one at the level can be bought (up to the table's last row), the rest are locked.
    static Look LookOf(int row, int level, int rows);
    // Only the card of the next level can be bought, and only while that level stays within the stage's cap;
    // any other card answers "Locked" and costs nothing.
    static Click ClickUp(int id, int level, int maxLevel);
    // "[FFFF00]" name, then the attack, both defences and the health, a line each.
    static std::string TooltipText(const MonsterProperty& row);
};

} // namespace corvane
