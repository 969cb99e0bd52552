/*
 * Turns CSV grids into typed records for monsters, items, characters and food, all or nothing: a
 * load returns every row or an error and no records. Each loader hands LoadTable a function that
 * reads one row through a RowReader, which remembers the first problem so the function needs no
 * checks of its own. Pictures are attached afterwards, through the lookup the caller passes, and a
 * missing picture does not fail the load.
 */
#include "run/GameData.h"

#include "platform/core/Log.h"

namespace corvane {
namespace {

// A cell as it goes into a message: long cells are cut, the rest is quoted as it stands.
std::string Quoted(const std::string& cell) {
    // Counted in bytes: a cell of 40 is shown whole, one of 41 loses its last byte and gains the
    // dots.
    constexpr std::size_t MAX = 40;
    return "\"" + (cell.size() > MAX ? cell.substr(0, MAX) + "..." : cell) + "\"";
}

// Reads one row's cells; the first bad cell is kept and every later read returns a blank.
class RowReader {
public:
    RowReader(const CsvGrid& grid, std::string_view asset, int row) : grid(grid), asset(asset), row(row) {
        // An empty line fails here, before a cell is asked for, so the message names the line and
        // not a missing column.
        if (grid.FieldCount(static_cast<std::size_t>(row)) == 0)
            Fail(0, "the line is empty");
    }

    int Int(int column) {
        const CsvCell* cell = Cell(column);
        // The 0 is only a filler that lets the row function run to its end; LoadTable drops the
        // record once error is set.
        if (!cell)
            return 0;
        std::optional<int32_t> value = ParseDecimalInt(**cell);
        if (!value) {
            Fail(column, Quoted(**cell) + " is not a 32-bit whole number");
            return 0;
        }
        return *value;
    }

    std::string Text(int column) {
        const CsvCell* cell = Cell(column);
        return cell ? **cell : std::string();
    }

    void Fail(int column, std::string problem) {
        if (!error)
            error = TableError{std::string(asset), row, column, std::move(problem)};
    }

    std::optional<TableError> error;

private:
    // The cell if it is there and holds text; otherwise records why not and gives nullptr.
    const CsvCell* Cell(int column) {
        if (error)
            return nullptr;
        const std::size_t x = static_cast<std::size_t>(column);
        const std::size_t y = static_cast<std::size_t>(row);
        // The grid is indexed by column first, then by row, and columns may differ in length, so
        // both bounds are tested before the cell is touched.
        if (x >= grid.size() || y >= grid[x].size() || !grid[x][y]) {
            Fail(column, "the column is missing");
            return nullptr;
        }
        if (grid[x][y]->empty()) {
            Fail(column, "the cell is empty");
            return nullptr;
        }
        return &grid[x][y];
    }

    const CsvGrid& grid;
    std::string_view asset;
    int row;
};

const cv::Texture* Look(const TextureLookup& lookup, const std::string& path) {
    return lookup ? lookup(path) : nullptr;
}

// Reads each row with a fresh RowReader and stops at the first bad one, dropping the good rows
// before it, so a caller does not get a partly filled table.
template <class Record, class ReadRow>
TableLoad<Record> LoadTable(const CsvGrid& grid, std::string_view asset, std::size_t minRows,
                            ReadRow readRow) {
    TableLoad<Record> load;
    const int rows = CSVReader::RowUpperBound(grid);
    // A grid without rows fails even with a minRows of 0, which the item and food tables pass.
    if (rows == 0) {
        load.error = TableError{std::string(asset), 0, 0, "the table has no rows"};
        return load;
    }
    load.records.reserve(static_cast<std::size_t>(rows));
    for (int i = 0; i < rows; ++i) {
        RowReader reader(grid, asset, i);
        Record record = readRow(reader, i);
        if (reader.error) {
            load.records.clear();
            load.error = std::move(reader.error);
            return load;
        }
        load.records.push_back(std::move(record));
    }
    if (load.records.size() < minRows) {
        // The row reported is the first one missing: with rows 0 to 11 present it is 12.
        load.error = TableError{std::string(asset), rows, 0,
                                "the table has " + std::to_string(rows) + " rows, the run needs at least " +
                                    std::to_string(minRows)};
        load.records.clear();
    }
    return load;
}

} // namespace

std::string TableError::Text() const {
    return "table " + asset + ", row " + std::to_string(row) + ", column " + std::to_string(column) +
           " (line " + std::to_string(row + 1) + ", field " + std::to_string(column + 1) + "): " + problem;
}

TableLoad<MonsterProperty> LoadMonsterData(const CsvGrid& grid, std::string_view asset,
                                           const TextureLookup& lookup, std::size_t minRows) {
    TableLoad<MonsterProperty> load =
        LoadTable<MonsterProperty>(grid, asset, minRows, [](RowReader& r, int row) {
            MonsterProperty m;
            m.id = r.Int(0);
            m.name = r.Text(1);
            m.level = r.Int(2);
            m.atk = r.Int(3);
            m.p_def = r.Int(4);
            m.m_def = r.Int(5);
            m.hp = r.Int(6);
            m.drop_money = r.Int(7);
            m.up_money = r.Int(8);
            // The monster shop turns an id back into a row as id - 1000.
            if (!r.error && m.id != 1000 + row)
                r.Fail(0, "the id is " + std::to_string(m.id) + ", row " + std::to_string(row) +
                              " must hold " + std::to_string(1000 + row));
            return m;
        });
    // Without a lookup the texture fields keep their defaults and no warnings are logged. After a
    // failed load the list is empty, so the loop below does nothing.
    if (!lookup)
        return load;
    for (MonsterProperty& m : load.records) {
        m.texture1 = Look(lookup, "texture/monster/" + m.name + "_1");
        m.texture2 = Look(lookup, "texture/monster/" + m.name + "_2");
        // Only a missing first picture is logged, and the monster stays in the table either way.
        if (!m.texture1)
            cv::Log::Warning("monster texture missing: " + m.name);
    }
    return load;
}

TableLoad<ITEM> LoadItemData(const CsvGrid& grid, std::string_view asset, const TextureLookup& lookup) {
    TableLoad<ITEM> load = LoadTable<ITEM>(grid, asset, 0, [](RowReader& r, int) {
        ITEM item;
        item.id = r.Int(0);
        item.name = r.Text(1);
        item.type = r.Int(2);
        item.subtype = r.Int(3);
        item.data1 = r.Int(4);
        item.data2 = r.Int(5);
        item.data3 = r.Int(6);
        item.data4 = r.Int(7);
        item.data5 = r.Int(8);
        item.data6 = r.Int(9);
        item.price = r.Int(10);
        return item;
    });
    // A picture that is not found leaves a null texture, without a warning.
    for (ITEM& item : load.records)
        item.itemTexture = Look(lookup, "texture/item/" + item.name);
    return load;
}

TableLoad<CharacterProperty> LoadCharacterData(const CsvGrid& grid, std::string_view asset,
                                               std::size_t minRows) {
    return LoadTable<CharacterProperty>(grid, asset, minRows, [](RowReader& r, int) {
        CharacterProperty c;
        // Columns are taken by position and row 0 is already a record, so a column moved in the
        // table needs the same move here.
        c.level = r.Int(0);
        c.p_atk = r.Int(1);
        c.strMoney = r.Int(2);
        c.speed = r.Int(3);
        c.dexMoney = r.Int(4);
        c.m_atk = r.Int(5);
        c.intMoney = r.Int(6);
        c.hp = r.Int(7);
        c.hpMoney = r.Int(8);
        return c;
    });
}

TableLoad<FoodProperty> LoadFoodData(const CsvGrid& grid, std::string_view asset,
                                     const TextureLookup& lookup) {
    TableLoad<FoodProperty> load = LoadTable<FoodProperty>(grid, asset, 0, [](RowReader& r, int) {
        FoodProperty f;
        f.id = r.Int(0);
        f.name = r.Text(1);
        f.createType = r.Int(2);
        f.dropType = r.Int(3);
        f.score = r.Int(4);
        return f;
    });
    for (FoodProperty& f : load.records)
        f.foodTexture = Look(lookup, "texture/food/" + f.name);
    return load;
}

// Searches from the front and returns a copy of the first match; an unknown id gives a default
// ITEM, which the caller has to tell from a real one.
ITEM FindItem(const std::vector<ITEM>& items, int id) {
    for (const ITEM& item : items)
        if (item.id == id)
            return item;
    return ITEM{};
}

} // namespace corvane
