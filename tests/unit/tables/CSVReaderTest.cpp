// The table splitter: field rules of one line, the grid's shape, and the numeric cell rule.
#include <gtest/gtest.h>

#include <random>
#include <regex>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "run/CSVReader.h"

namespace corvane {
namespace {

using Fields = std::vector<std::string>;

// The expected fields still hold their doubled quotes, because undoubling is left to SplitCsvGrid.
// The comma is taken together with the field before it, so "a,b," ends after "b" with nothing left
// to match, while a carriage return yields an empty field of its own.
TEST(CSVReaderTest, SplitsLinesIntoFields) {
    cv::Engine::Reset();
    struct Case {
        const char* name;
        std::string line;
        Fields fields;
    } cases[] = {
        {"plain", "1000,Bat,1,5,0,0,20,10,100", {"1000", "Bat", "1", "5", "0", "0", "20", "10", "100"}},
        {"quoted keeps comma and doubled quotes",
         "7,\"Sword, \"\"long\"\"\",1",
         {"7", "Sword, \"\"long\"\"", "1"}},
        {"trailing carriage return", "a,b\r", {"a", "b", ""}},
        {"two carriage returns", "a\r\r", {"a", "", ""}},
        {"adjacent commas", "7,,1", {"7", "", "1"}},
        {"leading comma", ",a", {"", "a"}},
        {"trailing comma", "a,b,", {"a", "b"}},
        {"only a comma", ",", {""}},
        {"empty quoted field is two quotes", "\"\",1", {"\"\"", "1"}},
        {"three quotes", "\"\"\"", {"\"\"\""}},
        {"doubled quote first, then no closing quote", "\"\"\"a,b", {"\"\"\"a", "b"}},
        {"four quotes", "\"\"\"\"", {"\"\""}},
        {"quoted carriage return and line feed", "\"a\rb\nc\",d", {"a\rb\nc", "d"}},
        {"quote inside unquoted field", "x\"y,z", {"x\"y", "z"}},
        {"text after closing quote", "\"a\"b,c", {"a", "b", "c"}},
        {"unterminated quote", "\"abc,d", {"\"abc", "d"}},
        // With no lone closing quote the field closes on the last doubled quote.
        {"unterminated after doubled quote", "\"a\"\",b", {"a", "\"", "b"}},
        {"spaces stay", " 12 , x", {" 12 ", " x"}},
        {"empty line", "", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CSVReader::SplitCsvLine(c.line), c.fields) << c.name;
}

// The lines hold 2, 1 and 3 fields, so the widest sets the column count for all of them. Cells are
// addressed as grid[x][y], column before row.
TEST(CSVReaderTest, GridIsOneLargerThanTheDataAndIndexedColumnFirst) {
    cv::Engine::Reset();
    const CsvGrid grid = CSVReader::SplitCsvGrid("a,b\nc\nd,e,f");
    ASSERT_EQ(grid.size(), 4u); // width 3 + 1
    for (const auto& column : grid)
        ASSERT_EQ(column.size(), 4u); // 3 lines + 1
    // The bound is the highest row index, which is the extra empty row, so it equals the number of
    // lines.
    EXPECT_EQ(CSVReader::RowUpperBound(grid), 3);
    EXPECT_EQ(grid[1][0], "b");
    EXPECT_EQ(grid[0][1], "c");
    EXPECT_EQ(grid[1][1], std::nullopt); // a missing field is no cell, not an empty one
    EXPECT_EQ(grid[2][2], "f");
    // The extra column and the extra row hold no cells at all, so a reader that steps one past the
    // data finds nullopt instead of leaving the grid.
    for (int y = 0; y < 4; ++y)
        EXPECT_EQ(grid[3][static_cast<std::size_t>(y)], std::nullopt);
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(grid[static_cast<std::size_t>(x)][3], std::nullopt);
}

TEST(CSVReaderTest, GridUndoublesQuotesAndKeepsCarriageReturnsInTheirLine) {
    cv::Engine::Reset();
    const CsvGrid grid = CSVReader::SplitCsvGrid("7,\"Sword, \"\"long\"\"\",1\r\n\"\",x\r\n");
    EXPECT_EQ(CSVReader::RowUpperBound(grid), 3); // the final line feed starts an empty third line
    ASSERT_EQ(grid.size(), 5u);                   // "1" and the empty field after the carriage return
    EXPECT_EQ(grid[1][0], "Sword, \"long\"");
    EXPECT_EQ(grid[3][0], "");
    // A quoted field needs at least one piece between its quotes, so a bare pair is read as
    // unquoted text of two quotes. Undoubling then leaves one.
    EXPECT_EQ(grid[0][1], "\"");
    EXPECT_EQ(grid[2][1], "");
    // The third line has no fields, so even its first column is no cell, unlike the empty string
    // that a carriage return leaves behind.
    EXPECT_EQ(grid[0][2], std::nullopt);
}

TEST(CSVReaderTest, ThreeLinesGiveFourRows) {
    cv::Engine::Reset();
    const CsvGrid grid = CSVReader::SplitCsvGrid("1\n2\n3");
    EXPECT_EQ(grid[0].size(), 4u);
    EXPECT_EQ(CSVReader::RowUpperBound(grid), 3);
    // Empty text still counts as one line without fields, which gives the bound 1 and not 0.
    EXPECT_EQ(CSVReader::RowUpperBound(CSVReader::SplitCsvGrid("")), 1);
}

// The field rule as a regular expression, in the ECMAScript dialect: an empty field before a separator, a
// quoted field of pieces, or an unquoted run, each with the comma after it. A match yields its one group
// that took part.
std::vector<std::string> SplitByExpression(const std::string& line) {
    // Order matters: the quoted form is tried before the unquoted run, which also accepts quotes
    // and so catches an unclosed one. For "a"",b the quoted form backs off to the first quote
    // after a, and the remaining quote becomes a field of its own.
    static const std::regex field("(?:((?=[,\\r\\n]+))|\"((?:[^\"]|\"\")+)\"|([^,\\r\\n]+)),?");
    std::vector<std::string> fields;
    // After an empty match the iterator looks for a non-empty one at the same place and then moves
    // on by one character. Two carriage returns therefore give two empty fields, and the loop
    // cannot stall.
    for (auto it = std::sregex_iterator(line.begin(), line.end(), field); it != std::sregex_iterator();
         ++it) {
        const std::smatch& m = *it;
        // Group 1 is a lookahead that consumes nothing, so its text is empty. It serves as the
        // fallback when neither of the other two took part.
        fields.push_back(m[2].matched ? m[2].str() : m[3].matched ? m[3].str() : m[1].str());
    }
    return fields;
}

std::string RandomText(std::mt19937& draw, std::size_t maxLength, bool lineFeeds) {
    // The line feed has to stay last, since leaving it out is done by shortening the range by one.
    static const char alphabet[] = {',', '"', '\r', 'a', 'b', ' ', '\n'};
    const std::size_t letters = lineFeeds ? sizeof alphabet : sizeof alphabet - 1;
    // Both ends of the distribution are included, so empty text is drawn too.
    std::string text(std::uniform_int_distribution<std::size_t>(0, maxLength)(draw), ' ');
    for (char& c : text)
        c = alphabet[std::uniform_int_distribution<std::size_t>(0, letters - 1)(draw)];
    return text;
}

TEST(CSVReaderTest, RandomLinesSplitAsTheExpressionMatches) {
    cv::Engine::Reset();
    // The fixed seed repeats the same lines on each run with a given standard library, so a
    // failing line can be reproduced.
    std::mt19937 draw(20240611);
    for (int i = 0; i < 200000; ++i) {
        // Line feeds are drawn as well, because a quoted field may contain them and outside quotes
        // they separate like carriage returns.
        const std::string line = RandomText(draw, 24, true);
        ASSERT_EQ(CSVReader::SplitCsvLine(line), SplitByExpression(line))
            << "line: " << ::testing::PrintToString(line);
    }
}

// Every cell of a grid, compared with the full (width + 1) × (lines + 1) rectangle built from the lines.
TEST(CSVReaderTest, RandomTablesGiveTheFullRectangleOfCells) {
    cv::Engine::Reset();
    std::mt19937 draw(7);
    for (int i = 0; i < 3000; ++i) {
        const std::string text = RandomText(draw, 60, true);
        std::vector<std::vector<std::string>> lines;
        std::size_t start = 0, width = 0;
        // The exit comes after the push, so text that is empty or ends in a line feed still adds
        // its last empty line: "a\n" gives "a" and "".
        for (;;) {
            const std::size_t end = text.find('\n', start);
            lines.push_back(
                CSVReader::SplitCsvLine(text.substr(start, end == std::string::npos ? end : end - start)));
            width = std::max(width, lines.back().size());
            if (end == std::string::npos)
                break;
            start = end + 1;
        }
        const CsvGrid grid = CSVReader::SplitCsvGrid(text);
        SCOPED_TRACE(::testing::PrintToString(text));
        ASSERT_EQ(grid.size(), width + 1);
        ASSERT_EQ(CSVReader::RowUpperBound(grid), static_cast<int>(lines.size()));
        // Both loops run one past the data, so the extra column and row are checked as well.
        for (std::size_t x = 0; x <= width; ++x) {
            ASSERT_EQ(grid[x].size(), lines.size() + 1);
            for (std::size_t y = 0; y <= lines.size(); ++y) {
                // The cell starts as nullopt and gets a value only where the line has that field,
                // which keeps a missing field apart from an empty one.
                CsvCell expected;
                if (y < lines.size() && x < lines[y].size()) {
                    std::string undoubled;
                    const std::string& f = lines[y][x];
                    for (std::size_t k = 0; k < f.size(); ++k) {
                        undoubled += f[k];
                        // One quote of a pair is kept and the other skipped, so three quotes in a
                        // row become two: the first pair gives one and the third stands alone.
                        if (f[k] == '"' && k + 1 < f.size() && f[k + 1] == '"')
                            ++k;
                    }
                    expected = undoubled;
                }
                ASSERT_EQ(grid[x][y], expected) << "cell " << x << ", " << y;
            }
        }
    }
}

// Many lines and one wide line once took memory for lines × width cells (gigabytes for a 40 KB table).
TEST(CSVReaderTest, AWideLineAmongManyLinesCostsOnlyItsOwnCells) {
    cv::Engine::Reset();
    const std::size_t lines = 20000, commas = 20000;
    std::string text(lines, '\n');
    // Each of the 20000 commas closes an empty field and "x" follows as field 20000. The last line
    // is thus 20001 fields wide, while the 20000 lines before it have none.
    text += std::string(commas, ',') + "x";
    const CsvGrid grid = CSVReader::SplitCsvGrid(text);
    EXPECT_EQ(grid.size(), commas + 2); // commas empty fields, "x", and the extra column
    EXPECT_EQ(CSVReader::RowUpperBound(grid), static_cast<int>(lines + 1));
    EXPECT_EQ(grid[commas][lines], "x");
    EXPECT_EQ(grid[0][lines - 1], std::nullopt);
    EXPECT_EQ(grid[commas + 1][lines], std::nullopt);
    // Empty fields count as stored cells and absent ones do not. That makes 20001 stored cells,
    // where the full rectangle of 20002 by 20002 would hold about 400 million.
    EXPECT_EQ(grid.StoredCells(), commas + 1);
}

TEST(CSVReaderTest, NumericCellsAllowSignAndSurroundingWhiteSpaceOnly) {
    cv::Engine::Reset();
    struct Case {
        const char* text;
        // nullopt means the text was refused, which stays distinct from a valid 0 such as "-0". A
        // number one past either 32-bit limit is refused too, not clamped.
        std::optional<int32_t> value;
    } cases[] = {
        {"7", 7},
        {"+7", 7},
        {" 12 ", 12},
        {"\t-3\r", -3},
        {"007", 7},
        {"-0", 0},
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        {"1.5", std::nullopt},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"+", std::nullopt},
        {"-", std::nullopt},
        {"+-1", std::nullopt},
        {"- 1", std::nullopt},
        {"1 2", std::nullopt},
        {"0x10", std::nullopt},
        {"1e3", std::nullopt},
        {"12abc", std::nullopt},
        {"1,000", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseDecimalInt(c.text), c.value) << '"' << c.text << '"';
}

} // namespace
} // namespace corvane
