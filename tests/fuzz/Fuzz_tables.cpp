// The table splitter and the four loaders on any text: a modder's table, damaged or hostile.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/core/Log.h"
#include "run/CSVReader.h"
#include "run/GameData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace corvane;
    cv::Log::SetEcho(false);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const CsvGrid grid = CSVReader::SplitCsvGrid(text);
    const int rows = CSVReader::RowUpperBound(grid);
    // The shape the loaders rely on: every column as tall as the grid, the extra row and column empty.
    if (grid.empty() || rows < 1 || grid[0].size() != static_cast<std::size_t>(rows) + 1)
        __builtin_trap();
    for (std::size_t y = 0; y <= static_cast<std::size_t>(rows); ++y)
        if (grid[grid.size() - 1][y])
            __builtin_trap();
    if (!CSVReader::SplitCsvLine(text).empty() && text.empty())
        __builtin_trap();

    auto monsters = LoadMonsterData(grid, "tables/monster", {}, 0);
    auto items = LoadItemData(grid, "tables/item");
    auto characters = LoadCharacterData(grid, "tables/character", 0);
    auto food = LoadFoodData(grid, "tables/food");
    for (const auto* error : {&monsters.error, &items.error, &characters.error, &food.error})
        if (*error)
            (void)(*error)->Text();
    cv::Log::Clear();
    return 0;
}
