#pragma once
// The loaded balance tables as the actors read them: items by id, character rows by statistic level,
// monster rows by index.
#include <string>

#include "ports/TableRecords.h"

namespace corvane {

class TablePort {
public:
    virtual ~TablePort() = default;

    // The all-zero item when none has the id.
    virtual ITEM FindItem(int id) const = 0;
    // The first item with the name (its picture's name); the all-zero item when none has it.
    virtual ITEM FindItemByName(const std::string& name) const = 0;
    // The all-zero row for a level outside the table.
    virtual const CharacterProperty& GetCharacterRow(int level) const = 0;
    // Row r is monster level r + 1; the all-zero row outside the table.
    virtual const MonsterProperty& GetMonsterRow(int row) const = 0;
    virtual int GetMonsterCount() const = 0;
};

} // namespace corvane
