#pragma once
// The bot's report: one CSV row per try, a summary table per stage, and the progress line of a long run.
// Numbers are written in a fixed form so that the same session gives the same bytes.
#include <string>
#include <vector>

#include "bot/SettledSlot.h"
#include "bot/TryRecord.h"

namespace corvane {

struct StageSummary {
    int stage = 0;
    int tries = 0;
    int clearedAtTry = 0; // 0: not cleared in the session
    double meanGameSeconds = 0;
    double goldPerMinute = 0;
    int64_t bestDistance = 0; // metres, the longest try's
    int topLevel = 0;         // the highest monster level a try reached
};

class BotReport {
public:
    static std::string CsvHeader();
    static std::string CsvRow(const TryRecord& r);
    static std::string Csv(const std::vector<TryRecord>& tries);
    // The last row: what the store holds once the session has ended ("settled"), in the try rows' columns
    // where it has them, blank where it has not, and the stored try count of every stage.
    static std::string CsvSettledRow(const std::string& hero, const std::string& mode,
                                     double totalGameSeconds, const SettledSlot& s);
    static std::string Csv(const std::vector<TryRecord>& tries, const SettledSlot& settled);
    // "settled: gold 0, gems 41, ..." for summary.txt.
    static std::string SettledLine(const SettledSlot& s);
    // Per stage in the order first played.
    static std::vector<StageSummary> Summarize(const std::vector<TryRecord>& tries);
    // The summary as a table for the terminal and summary.txt, with the reason the session stopped.
    static std::string SummaryText(const std::vector<TryRecord>& tries, const std::string& stopReason);
    // "[#####.....]  50%  stage 3  try 2" over a budget fraction 0..1.
    static std::string ProgressLine(double fraction, int stage, int tryNumber, int width = 30);
};

} // namespace corvane
