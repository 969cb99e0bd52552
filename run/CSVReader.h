#pragma once
// The splitter of the comma-separated table assets. A grid is indexed [column][row] and is one column and
// one row larger than its data; cells that no field reached are empty (nullopt), which a loader tells
// apart from a field that is present but holds no text.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

using CsvCell = std::optional<std::string>;

// The grid keeps each line's own fields only: a table of many short lines and one wide line costs what its
// text costs, not lines × the widest line. Cells past the end of a line read as empty.
class CsvGrid {
public:
    class Column {
    public:
        Column(const CsvGrid& grid, std::size_t x) : grid_(&grid), x_(x) {}
        std::size_t size() const { return grid_->RowCount(); }
        const CsvCell& operator[](std::size_t y) const { return grid_->Cell(x_, y); }

    private:
        const CsvGrid* grid_;
        std::size_t x_;
    };

    class ColumnIterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = Column;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = Column;

        ColumnIterator(const CsvGrid& grid, std::size_t x) : grid_(&grid), x_(x) {}
        Column operator*() const { return Column(*grid_, x_); }
        ColumnIterator& operator++() {
            ++x_;
            return *this;
        }
        bool operator==(const ColumnIterator& other) const { return x_ == other.x_; }

    private:
        const CsvGrid* grid_;
        std::size_t x_;
    };

    CsvGrid() = default;
    explicit CsvGrid(std::vector<std::vector<CsvCell>> lines);

    // Columns: the widest line's field count + 1. Every column has RowCount() rows: the lines + 1.
    std::size_t size() const { return columns_; }
    bool empty() const { return columns_ == 0; }
    std::size_t RowCount() const { return rows_; }
    Column operator[](std::size_t x) const { return Column(*this, x); }
    ColumnIterator begin() const { return ColumnIterator(*this, 0); }
    ColumnIterator end() const { return ColumnIterator(*this, columns_); }
    const CsvCell& Cell(std::size_t x, std::size_t y) const;
    // The fields the line holds; the cells beyond them are empty.
    std::size_t FieldCount(std::size_t y) const { return y < lines_.size() ? lines_[y].size() : 0; }
    // The cells held in memory: the fields of all lines, however wide the widest one is.
    std::size_t StoredCells() const;

private:
    std::vector<std::vector<CsvCell>> lines_; // [row][column], each line as long as its fields
    std::size_t columns_ = 0;
    std::size_t rows_ = 0;
};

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
