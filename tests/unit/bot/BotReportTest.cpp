// The report: its rows, the summary per stage and the progress line.
#include <gtest/gtest.h>

#include <map>

#include "bot/BotReport.h"

namespace corvane {
namespace {

// Builds small try records with known figures and compares the report's text and sums with results
// worked out by hand. The same records feed the table rows, the summary per stage and the closing
// row of stored figures, so a change of column order or width shows up here as a changed string.
// Gold held is set to twice the gold gained, which keeps the two columns apart in a row, and
// fields not set here keep the record's defaults.
TryRecord Try(int stage, int n, const char* outcome, double seconds, double total, int64_t gained) {
    TryRecord r;
    r.hero = "Knight";
    r.mode = "Story";
    r.stage = stage;
    r.tryNumber = n;
    r.outcome = outcome;
    r.gameSeconds = seconds;
    r.totalGameSeconds = total;
    r.goldGained = gained;
    r.goldHeld = gained * 2;
    r.attack = 30;
    r.health = 100;
    return r;
}

TEST(BotReportTest, OneRowPerTryInAFixedForm) {
    TryRecord r = Try(2, 3, "death", 95.126, 400.5, 1200);
    r.kills = 41;
    r.gemsGained = 2;
    r.gemsHeld = 9;
    r.str = 4;
    r.dex = 1;
    r.intel = 2;
    r.end = 3;
    r.charges = 5;
    r.lightnings = 7;
    r.distance = 2345;
    r.level = 47;
    // Seconds are rounded to two places, so 95.126 becomes 95.13, and 1200 gained appears beside
    // 2400 held. The three empty fields at the end are columns for which a try has no figure.
    EXPECT_EQ(BotReport::CsvRow(r),
              "Knight,Story,2,3,death,95.13,400.50,0.00,41,1200,2400,2,9,4,1,2,3,30,100,0,0,"
              "0,0,0,0,5,7,2345,47,,,\n");
    const std::string csv = BotReport::Csv({r, r});
    // A reverse search limited to position 0 is a "starts with" test.
    EXPECT_EQ(csv.rfind(BotReport::CsvHeader(), 0), 0u);
    // One line break for the header and one for each of the two rows.
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 3);
    // A number that is no number is written as 0, never "nan" in a column others read as a number.
    r.gameSeconds = std::numeric_limits<double>::quiet_NaN();
    // The outcome stands just before the seconds, so including it ties the 0.00 to the right
    // column.
    EXPECT_NE(BotReport::CsvRow(r).find(",death,0.00,"), std::string::npos);
    // An outcome with a comma stays one field.
    r.outcome = "no handler for the shop, yet";
    EXPECT_NE(BotReport::CsvRow(r).find(",\"no handler for the shop, yet\","), std::string::npos);
}

TEST(BotReportTest, SummaryPerStageCountsTriesToClearAndGoldPerMinute) {
    const std::vector<TryRecord> tries = {Try(1, 1, "death", 60, 60, 100), Try(1, 2, "clear", 120, 180, 500),
                                          Try(2, 1, "death", 90, 270, 300)};
    const std::vector<StageSummary> s = BotReport::Summarize(tries);
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0].stage, 1);
    EXPECT_EQ(s[0].tries, 2);
    EXPECT_EQ(s[0].clearedAtTry, 2);
    // (60 + 120) / 2 = 90.
    EXPECT_DOUBLE_EQ(s[0].meanGameSeconds, 90);
    EXPECT_DOUBLE_EQ(s[0].goldPerMinute, 200); // 600 gold over 3 minutes
    // 0 stands for a stage not cleared yet, and the summary text prints it as a dash.
    EXPECT_EQ(s[1].clearedAtTry, 0);
    const std::string text = BotReport::SummaryText(tries, "the budget of 3 tries is spent");
    EXPECT_NE(text.find("    1      2       try 2        90.0     200.0"), std::string::npos) << text;
    EXPECT_NE(text.find("    2      1           -        90.0     200.0"), std::string::npos) << text;
    // The tries add up to 270 s, and 270 / 3600 = 0.075.
    EXPECT_NE(text.find("game time 0.075 h"), std::string::npos) << text;
    EXPECT_NE(text.find("stopped: the budget of 3 tries is spent"), std::string::npos);
}

// The settled row: the store's figures in the try rows' columns (the header's names), blank where the
// store has none, so that a reader finds gold, gems and rebirths where it finds a try's.
TEST(BotReportTest, TheLastRowHoldsWhatTheStoreHoldsInTheTryRowsColumns) {
    SettledSlot st;
    st.stage = 12;
    st.gold = 0;
    st.gems = 41;
    st.str = 20;
    st.dex = 3;
    st.intel = 2;
    st.end = 19;
    st.rebirths = 7;
    st.stageFlags = "111111111111";
    st.artifacts = 9;
    // One entry per stage in stage order, so stage 12 finds its 4 at the end.
    st.tries = {1, 1, 2, 1, 1, 1, 1, 1, 1, 1, 3, 4};
    const std::string csv = BotReport::Csv({Try(12, 4, "clear", 150, 9000, 5000)}, st);
    // Starts with one empty field and adds one per comma, so trailing blanks are kept and n commas
    // give n + 1 fields. It knows nothing of quotes, which is enough as long as no field in these
    // rows holds a comma.
    auto split = [](const std::string& line) {
        std::vector<std::string> out(1);
        for (char c : line)
            if (c == ',')
                out.emplace_back();
            else if (c != '\n')
                out.back() += c;
        return out;
    };
    const std::vector<std::string> header = split(BotReport::CsvHeader());
    // The text ends in a line break, so the search starts one character before it and finds the
    // break that closes the previous row; the last row begins right after that.
    const std::string last = csv.substr(csv.rfind('\n', csv.size() - 2) + 1);
    const std::vector<std::string> row = split(last);
    // Must hold before the loop below, which indexes the row by the header's positions.
    ASSERT_EQ(row.size(), header.size()) << last;
    std::map<std::string, std::string> byName;
    for (std::size_t i = 0; i < header.size(); ++i)
        byName[header[i]] = row[i];
    EXPECT_EQ(byName["hero"], "Knight");
    EXPECT_EQ(byName["outcome"], "settled");
    EXPECT_EQ(byName["stage"], "12");
    EXPECT_EQ(byName["try"], "4"); // the stored tries of its stage
    // The settled figures were given no time; this one matches the total of the last try, 9000.
    EXPECT_EQ(byName["total_game_seconds"], "9000.00");
    // A stored zero is a real figure and is written as 0, unlike the blank that kills and attack
    // get below.
    EXPECT_EQ(byName["gold_held"], "0");
    EXPECT_EQ(byName["gems_held"], "41");
    EXPECT_EQ(byName["str"], "20");
    EXPECT_EQ(byName["end"], "19");
    EXPECT_EQ(byName["rebirths"], "7");
    EXPECT_EQ(byName["stage_flags"], "111111111111");
    EXPECT_EQ(byName["artifacts"], "9");
    EXPECT_EQ(byName["stored_tries"], "1/1/2/1/1/1/1/1/1/1/3/4");
    EXPECT_EQ(byName["kills"], "");
    EXPECT_EQ(byName["attack"], "");
    // The statistics are in the order str, dex, intel, end.
    EXPECT_EQ(BotReport::SettledLine(st),
              "settled: stage 12, gold 0, gems 41, statistics 20/3/2/19, rebirths 7, "
              "stages 111111111111, artifacts 9 of 20, stored tries "
              "1/1/2/1/1/1/1/1/1/1/3/4\n");
}

// Endless runs: the longest walk and the highest level per stage.
TEST(BotReportTest, TheSummaryShowsTheLongestWalkAndTheTopLevel) {
    std::vector<TryRecord> tries = {Try(1, 1, "death", 300, 300, 100), Try(1, 2, "death", 400, 700, 100)};
    tries[0].distance = 4200;
    tries[0].level = 55;
    tries[1].distance = 3900;
    tries[1].level = 57;
    const std::vector<StageSummary> s = BotReport::Summarize(tries);
    // The two bests are taken independently: the distance comes from the first try and the level
    // from the second.
    EXPECT_EQ(s[0].bestDistance, 4200);
    EXPECT_EQ(s[0].topLevel, 57);
    const std::string text = BotReport::SummaryText(tries, "");
    EXPECT_NE(text.find("best m  top lv\n"), std::string::npos) << text;
    EXPECT_NE(text.find("    4200      57\n"), std::string::npos) << text;
}

TEST(BotReportTest, ProgressLineFillsWithTheBudget) {
    // Half of a bar 10 wide fills 5 cells; the last argument is the width. The percentage is
    // padded to three places, so the text after it stays in line from 0 to 100.
    EXPECT_EQ(BotReport::ProgressLine(0.5, 3, 2, 10), "[#####.....]  50%  stage 3  try 2");
    EXPECT_EQ(BotReport::ProgressLine(0, 1, 1, 4), "[....]   0%  stage 1  try 1");
    // A fraction above 1 is held at a full bar and 100%, so overrunning the budget cannot stretch
    // the line.
    EXPECT_EQ(BotReport::ProgressLine(7, 12, 9, 4), "[####] 100%  stage 12  try 9");
    // A nan has to be turned into 0 before it becomes a cell count, because converting it to an
    // integer is undefined in C++.
    EXPECT_EQ(BotReport::ProgressLine(std::numeric_limits<double>::quiet_NaN(), 1, 1, 4),
              "[....]   0%  stage 1  try 1");
}

} // namespace
} // namespace corvane
