#include "run/CSVReader.h"

#include <algorithm>
#include <charconv>

#include "platform/core/ParseNumber.h"

namespace corvane {
namespace {

constexpr std::size_t NONE = std::string_view::npos;

bool IsSeparator(char c) { return c == ',' || c == '\r' || c == '\n'; }

// A quoted field at p: the opening quote, at least one piece (any character but a quote, or a doubled
// quote), the closing quote. Pieces are taken greedily; when the line ends before a lone closing quote,
// the match falls back to the last doubled quote that follows at least one piece and closes on its first
// half. Returns the index of the closing quote, or NONE when the field is not a quoted one after all.
std::size_t QuotedFieldClose(std::string_view line, std::size_t p) {
    const std::size_t n = line.size();
    std::size_t fallback = NONE;
    bool anyPiece = false;
    std::size_t i = p + 1;
    while (i < n) {
        if (line[i] != '"') {
            ++i;
        } else if (i + 1 < n && line[i + 1] == '"') {
            if (anyPiece)
                fallback = i;
            i += 2;
        } else {
            return anyPiece ? i : NONE;
        }
        anyPiece = true;
    }
    return fallback;
}

std::string Undouble(std::string_view field) {
    std::string out;
    out.reserve(field.size());
    for (std::size_t i = 0; i < field.size(); ++i) {
        out += field[i];
        if (field[i] == '"' && i + 1 < field.size() && field[i + 1] == '"')
            ++i;
    }
    return out;
}

// Calls field(p, length) for each field of the line, left to right: the rules of SplitCsvLine.
template <class Field> void ForEachField(std::string_view line, Field field) {
    const std::size_t n = line.size();
    std::size_t p = 0;
    while (p < n) {
        if (IsSeparator(line[p])) {
            // An empty field; a comma is consumed with it, a carriage return or line feed is stepped over.
            field(p, 0);
            ++p;
            continue;
        }
        if (line[p] == '"') {
            const std::size_t close = QuotedFieldClose(line, p);
            if (close != NONE) {
                field(p + 1, close - p - 1);
                p = close + 1;
                if (p < n && line[p] == ',')
                    ++p;
                continue;
            }
        }
        std::size_t end = line.find_first_of(",\r\n", p);
        if (end == NONE)
            end = n;
        field(p, end - p);
        p = end;
        if (p < n && line[p] == ',')
            ++p;
    }
}

} // namespace

std::vector<std::string> CSVReader::SplitCsvLine(std::string_view line) {
    std::vector<std::string> fields;
    ForEachField(line,
                 [&](std::size_t p, std::size_t length) { fields.emplace_back(line.substr(p, length)); });
    return fields;
}

CsvGrid::CsvGrid(std::vector<std::vector<CsvCell>> lines) : lines_(std::move(lines)) {
    std::size_t width = 0;
    for (const auto& fields : lines_)
        width = std::max(width, fields.size());
    columns_ = width + 1;
    rows_ = lines_.size() + 1;
}

const CsvCell& CsvGrid::Cell(std::size_t x, std::size_t y) const {
    static const CsvCell kNoCell;
    if (y >= lines_.size() || x >= lines_[y].size())
        return kNoCell;
    return lines_[y][x];
}

std::size_t CsvGrid::StoredCells() const {
    std::size_t cells = 0;
    for (const auto& fields : lines_)
        cells += fields.capacity();
    return cells;
}

CsvGrid CSVReader::SplitCsvGrid(std::string_view text) {
    std::vector<std::vector<CsvCell>> lines;
    lines.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        const std::string_view line = text.substr(start, end == NONE ? NONE : end - start);
        // Counted first, so a wide line holds exactly its fields and no spare room.
        std::size_t count = 0;
        ForEachField(line, [&](std::size_t, std::size_t) { ++count; });
        std::vector<CsvCell>& cells = lines.emplace_back();
        cells.reserve(count);
        ForEachField(line, [&](std::size_t p, std::size_t length) {
            cells.emplace_back(Undouble(line.substr(p, length)));
        });
        if (end == NONE)
            break;
        start = end + 1;
    }
    return CsvGrid(std::move(lines));
}

int CSVReader::RowUpperBound(const CsvGrid& grid) {
    if (grid.empty() || grid.RowCount() == 0)
        return 0;
    return static_cast<int>(grid.RowCount()) - 1;
}

std::optional<int32_t> ParseDecimalInt(std::string_view text) { return cv::ParseDecimal<int32_t>(text); }

} // namespace corvane
