/*
 * Looks up rows in the loaded balance tables so that a miss gives a fallback value, not an error.
 * Character and monster rows are returned by reference into the tables, so setting a table anew
 * invalidates rows still held.
 */
#include "run/RunTables.h"

#include <algorithm>
#include <cstddef>

#include "run/GameData.h"

namespace corvane {

// The qualified name reaches the free function, which this member would otherwise hide.
ITEM RunTables::FindItem(int id) const { return corvane::FindItem(items_, id); }

ITEM RunTables::FindItemByName(const std::string& name) const {
    auto found =
        std::find_if(items_.begin(), items_.end(), [&](const ITEM& item) { return item.name == name; });
    return found == items_.end() ? ITEM{} : *found;
}

const CharacterProperty& RunTables::CharacterRow(int level) const {
    static const CharacterProperty none{};
    if (level < 0 || level >= static_cast<int>(characters_.size()))
        return none;
    return characters_[static_cast<std::size_t>(level)];
}

const MonsterProperty& RunTables::MonsterRow(int row) const {
    static const MonsterProperty none;
    if (monsters_.empty())
        return none;
    return monsters_[static_cast<std::size_t>(std::clamp(row, 0, static_cast<int>(monsters_.size()) - 1))];
}

int RunTables::DropMoneyAt(int level) const {
    return monsters_.empty() ? 0 : MonsterRow(level - 1).drop_money;
}

// Not clamped as in MonsterRow: a level past the table gets null, not the last monster's picture.
const cv::Texture* RunTables::MonsterTexture(int level) const {
    const int row = level - 1;
    if (row < 0 || row >= static_cast<int>(monsters_.size()))
        return nullptr;
    return monsters_[static_cast<std::size_t>(row)].texture1;
}

} // namespace corvane
