#pragma once
// The splitter of the comma-separated table assets. A grid is indexed [column][row] and is one column and
// one row larger than its data; cells that no field reached are empty (nullopt), which a loader tells
// apart from a field that is present but holds no text.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

using CsvCell = std::optional<std::string>;
using CsvGrid = std::vector<std::vector<CsvCell>>;

class CSVReader {
public:
    // Lines end at line feeds only (a carriage return stays in its line); every line is split with
    // SplitCsvLine and every doubled quote of a field becomes one. The grid is (width + 1) columns ×
    // (lines + 1) rows, width being the largest field count of any line.
    static CsvGrid SplitCsvGrid(std::string_view text);

    // The fields of one line, left to right: a quoted field may hold commas, carriage returns and line
    // feeds, and keeps its doubled quotes; an unquoted field runs to the next comma, carriage return or
    // line feed; a comma, carriage return or line feed where a field should start is an empty field; the
    // comma after a field belongs to it, so a line ending in a comma has no empty last field.
    static std::vector<std::string> SplitCsvLine(std::string_view line);

    // The rows a loader reads: the row dimension's upper bound, which is the number of lines.
    static int RowUpperBound(const CsvGrid& grid);
};

// A decimal 32-bit whole number with optional white space around it and an optional sign: "+7" and " 12 "
// are numbers, "1.5", "2147483648" and "" are not.
std::optional<int32_t> ParseDecimalInt(std::string_view text);

} // namespace corvane
