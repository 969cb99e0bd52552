#pragma once
// The loaders of the balance tables. A loader takes the whole grid or nothing: the first malformed cell
// stops it with an error naming the asset, the row and the column, so a bad table can never turn into a
// silent all-zero record.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ports/TableRecords.h"
#include "run/CSVReader.h"

namespace cv {
class Texture;
}

namespace corvane {

// A texture by resource path ("texture/monster/Bat_1"), or nullptr when there is none. An empty lookup
// leaves every texture field empty (and logs nothing).
using TextureLookup = std::function<const cv::Texture*(const std::string& path)>;

// Where a table went wrong: row and column are grid indexes (0-based); Text() also gives the line and field
// numbers an editor shows.
struct TableError {
    std::string asset;
    int row = 0;
    int column = 0;
    std::string problem;
    std::string Text() const;
};

template <class Record> struct TableLoad {
    std::vector<Record> records; // empty when error is set
    std::optional<TableError> error;
    bool ok() const { return !error.has_value(); }
};

// What the run indexes without further checks: the boss row posStage × 10 + 9 of all twelve stages, and
// the statistic levels 0..20.
inline constexpr std::size_t MONSTER_ROWS_NEEDED = 120;
inline constexpr std::size_t CHARACTER_ROWS_NEEDED = 21;

// asset names the table in error messages (for example "tables/monster"); a table with fewer than minRows
// rows is refused as well.
TableLoad<MonsterProperty> LoadMonsterData(const CsvGrid& grid, std::string_view asset,
                                           const TextureLookup& lookup = {}, std::size_t minRows = 0);
TableLoad<ITEM> LoadItemData(const CsvGrid& grid, std::string_view asset, const TextureLookup& lookup = {});
TableLoad<CharacterProperty> LoadCharacterData(const CsvGrid& grid, std::string_view asset,
                                               std::size_t minRows = 0);
TableLoad<FoodProperty> LoadFoodData(const CsvGrid& grid, std::string_view asset,
                                     const TextureLookup& lookup = {});

// The first item with this id in table order; the all-zero record (empty name, no texture) when none has it.
ITEM FindItem(const std::vector<ITEM>& items, int id);

} // namespace corvane
