#pragma once
// The run's balance tables once loaded (monsters, items, character rows, food), the assets they come from,
// and why the run could not start when one did not load. Lookups outside a table read the all-zero row.
#include <string>
#include <vector>

#include "ports/TableRecords.h"

namespace cv {
class Texture;
}

namespace corvane {

class RunTables {
public:
    const std::string& MonsterAsset() const { return monDB_; }
    const std::string& ItemAsset() const { return itemDB_; }
    const std::string& CharacterAsset() const { return characterDB_; }
    const std::string& FoodAsset() const { return foodDB_; }

    const std::vector<MonsterProperty>& Monsters() const { return monsters_; }
    const std::vector<ITEM>& Items() const { return items_; }
    const std::vector<CharacterProperty>& Characters() const { return characters_; }
    const std::vector<FoodProperty>& Foods() const { return foods_; }
    void SetMonsters(std::vector<MonsterProperty> rows) { monsters_ = std::move(rows); }
    void SetItems(std::vector<ITEM> rows) { items_ = std::move(rows); }
    void SetCharacters(std::vector<CharacterProperty> rows) { characters_ = std::move(rows); }
    void SetFoods(std::vector<FoodProperty> rows) { foods_ = std::move(rows); }

    ITEM FindItem(int id) const;
    ITEM FindItemByName(const std::string& name) const;
    // The all-zero row for a level outside the table.
    const CharacterProperty& CharacterRow(int level) const;
    // The row clamped into the table; the all-zero row when there is none.
    const MonsterProperty& MonsterRow(int row) const;
    // What a monster of this level drops (its row level - 1, clamped); 0 without a table.
    int DropMoneyAt(int level) const;
    // The picture of the monster of this level, or null outside the table.
    const cv::Texture* MonsterTexture(int level) const;

    // Why the run could not start; empty when it did.
    const std::string& Error() const { return error_; }
    void SetError(std::string text) { error_ = std::move(text); }

private:
    friend class GameManager; // publishes the design's field names

    std::string monDB_ = "tables/monster";
    std::string itemDB_ = "tables/item";
    std::string characterDB_ = "tables/character";
    std::string foodDB_ = "tables/food";
    std::vector<MonsterProperty> monsters_;
    std::vector<ITEM> items_;
    std::vector<CharacterProperty> characters_;
    std::vector<FoodProperty> foods_;
    std::string error_; // tableErrorText
};

} // namespace corvane
