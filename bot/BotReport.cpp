/*
 * Turns the session's tries into text: CSV rows, a table per stage and a progress bar. Csv puts
 * CsvHeader first and then one CsvRow per record in the order given; the overload that takes a
 * SettledSlot adds CsvSettledRow at the end. The header and the two row builders share a layout of
 * 32 columns held together only by position, so a column added to one has to be added to all
 * three. SummaryText formats what Summarize gathers. Nothing is kept between calls.
 */
#include "bot/BotReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace corvane {

namespace {

std::string Fixed(double v, int digits) {
    // NaN and infinity are written as 0, so that no "nan" or "inf" lands in a numeric column.
    if (!std::isfinite(v))
        v = 0;
    char buf[64];
    // A number too long for the buffer is cut off at 63 characters instead of running past its
    // end.
    std::snprintf(buf, sizeof buf, "%.*f", digits, v);
    return buf;
}

// Outcomes are words of the bot's own; a comma or quote would still be quoted rather than split the row.
std::string CsvField(const std::string& s) {
    if (s.find_first_of(",\"\n") == std::string::npos)
        return s;
    std::string out = "\"";
    // A quote inside the field is doubled, as CSV readers expect: a"b becomes "a""b".
    for (char c : s)
        out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

// The stored try count of every stage, "1/1/2/0/...".
std::string StoredTries(const SettledSlot& st) {
    std::string out;
    // Slashes rather than commas keep the counts of all stages within one CSV column.
    for (std::size_t i = 0; i < st.tries.size(); ++i)
        out += (i ? "/" : "") + std::to_string(st.tries[i]);
    return out;
}

} // namespace

std::string BotReport::CsvHeader() {
    return "hero,mode,stage,try,outcome,game_seconds,total_game_seconds,boss_seconds,kills,gold_gained,gold_"
           "held,"
           "gems_gained,gems_held,str,dex,int,end,attack,health,rebirths,potions,slides,angel_taps,specials,"
           "boss_called,charges,lightnings,distance_m,level,stage_flags,artifacts,stored_tries\n";
}

std::string BotReport::CsvRow(const TryRecord& r) {
    std::string s;
    // The values follow CsvHeader's order up to level, the 29th column. The three commas after it
    // leave stage_flags, artifacts and stored_tries blank; only the settled row fills those.
    s += CsvField(r.hero) + "," + CsvField(r.mode) + "," + std::to_string(r.stage) + "," +
         std::to_string(r.tryNumber) + "," + CsvField(r.outcome) + "," + Fixed(r.gameSeconds, 2) + "," +
         Fixed(r.totalGameSeconds, 2) + "," + Fixed(r.bossSeconds, 2) + "," + std::to_string(r.kills) + "," +
         std::to_string(r.goldGained) + "," + std::to_string(r.goldHeld) + "," +
         std::to_string(r.gemsGained) + "," + std::to_string(r.gemsHeld) + "," + std::to_string(r.str) + "," +
         std::to_string(r.dex) + "," + std::to_string(r.intel) + "," + std::to_string(r.end) + "," +
         std::to_string(r.attack) + "," + std::to_string(r.health) + "," + std::to_string(r.rebirths) + "," +
         std::to_string(r.potions) + "," + std::to_string(r.slides) + "," + std::to_string(r.angelTaps) +
         "," + std::to_string(r.specials) + "," + (r.bossCalled ? "1" : "0") + "," +
         std::to_string(r.charges) + "," + std::to_string(r.lightnings) + "," + std::to_string(r.distance) +
         "," + std::to_string(r.level) + ",,,\n";
    return s;
}

std::string BotReport::CsvSettledRow(const std::string& hero, const std::string& mode,
                                     double totalGameSeconds, const SettledSlot& st) {
    // Stages count from 1 and the array from 0, so stage 3 reads tries[2]. A stage outside 1..12
    // gives 0 instead of an index past the array.
    const int stageTries = st.stage >= 1 && st.stage <= SettledSlot::kStages
                               ? st.tries[static_cast<std::size_t>(st.stage - 1)]
                               : 0;
    // A run of commas skips the columns the store has no figure for: the four after the total pass
    // over boss_seconds, kills and gold_gained, the ten after rebirths pass over potions to level.
    // They have to be counted anew whenever a column is added or moved.
    return CsvField(hero) + "," + CsvField(mode) + "," + std::to_string(st.stage) + "," +
           std::to_string(stageTries) + ",settled,," + Fixed(totalGameSeconds, 2) + ",,,," +
           std::to_string(st.gold) + ",," + std::to_string(st.gems) + "," + std::to_string(st.str) + "," +
           std::to_string(st.dex) + "," + std::to_string(st.intel) + "," + std::to_string(st.end) + ",,," +
           std::to_string(st.rebirths) + ",,,,,,,,,," + CsvField(st.stageFlags) + "," +
           std::to_string(st.artifacts) + "," + StoredTries(st) + "\n";
}

std::string BotReport::Csv(const std::vector<TryRecord>& tries, const SettledSlot& settled) {
    // The names come from the first try and the game time from the last. With no tries the settled
    // row is still written, with blank names and 0.00 seconds.
    const std::string hero = tries.empty() ? "" : tries.front().hero;
    const std::string mode = tries.empty() ? "" : tries.front().mode;
    return Csv(tries) + CsvSettledRow(hero, mode, tries.empty() ? 0 : tries.back().totalGameSeconds, settled);
}

std::string BotReport::SettledLine(const SettledSlot& st) {
    return "settled: stage " + std::to_string(st.stage) + ", gold " + std::to_string(st.gold) + ", gems " +
           std::to_string(st.gems) + ", statistics " + std::to_string(st.str) + "/" + std::to_string(st.dex) +
           "/" + std::to_string(st.intel) + "/" + std::to_string(st.end) + ", rebirths " +
           std::to_string(st.rebirths) + ", stages " + st.stageFlags + ", artifacts " +
           std::to_string(st.artifacts) + " of 20, stored tries " + StoredTries(st) + "\n";
}

std::string BotReport::Csv(const std::vector<TryRecord>& tries) {
    std::string s = CsvHeader();
    for (const TryRecord& r : tries)
        s += CsvRow(r);
    return s;
}

std::vector<StageSummary> BotReport::Summarize(const std::vector<TryRecord>& tries) {
    std::vector<StageSummary> out;
    // Sums that run alongside out by index: seconds[i] and gold[i] belong to out[i], so all three
    // grow together.
    std::vector<double> seconds, gold;
    for (const TryRecord& r : tries) {
        auto it =
            std::find_if(out.begin(), out.end(), [&](const StageSummary& s) { return s.stage == r.stage; });
        if (it == out.end()) {
            out.push_back({r.stage});
            seconds.push_back(0);
            gold.push_back(0);
            // push_back may have moved the storage, which makes the old iterator useless, so it is
            // taken again.
            it = out.end() - 1;
        }
        const std::size_t i = static_cast<std::size_t>(it - out.begin());
        // Counted before the check for a clear, so a stage cleared in its third record gets 3. The
        // number counts the records passed in, not r.tryNumber, and a later clear leaves it as it
        // is.
        ++it->tries;
        seconds[i] += r.gameSeconds;
        gold[i] += static_cast<double>(r.goldGained);
        if (r.outcome == "clear" && it->clearedAtTry == 0)
            it->clearedAtTry = it->tries;
        it->bestDistance = std::max(it->bestDistance, r.distance);
        it->topLevel = std::max(it->topLevel, r.level);
    }
    for (std::size_t i = 0; i < out.size(); ++i) {
        // An entry exists only because a try created it, so the divisor is at least 1. For the
        // rate, 300 gold in 90 seconds gives 300 / 1.5 = 200 a minute; a stage without game time
        // gets 0.
        out[i].meanGameSeconds = seconds[i] / out[i].tries;
        out[i].goldPerMinute = seconds[i] > 0 ? gold[i] / (seconds[i] / 60.0) : 0;
    }
    return out;
}

std::string BotReport::SummaryText(const std::vector<TryRecord>& tries, const std::string& stopReason) {
    std::string s;
    if (!tries.empty())
        s += tries.front().hero + ", " + tries.front().mode + " mode\n";
    s += "stage  tries  cleared at  game s/try  gold/min  best m  top lv\n";
    for (const StageSummary& st : Summarize(tries)) {
        char line[160];
        const std::string cleared = st.clearedAtTry ? "try " + std::to_string(st.clearedAtTry) : "-";
        // The widths match the heading line above and have to change with it.
        std::snprintf(line, sizeof line, "%5d  %5d  %10s  %10s  %8s  %6lld  %6d\n", st.stage, st.tries,
                      cleared.c_str(), Fixed(st.meanGameSeconds, 1).c_str(),
                      Fixed(st.goldPerMinute, 1).c_str(), static_cast<long long>(st.bestDistance),
                      st.topLevel);
        s += line;
    }
    // The last record's total already covers the session up to its end, so the tries are not added
    // up.
    double total = tries.empty() ? 0 : tries.back().totalGameSeconds;
    s += "tries " + std::to_string(tries.size()) + ", game time " + Fixed(total / 3600.0, 3) + " h\n";
    s += "stopped: " + stopReason + "\n";
    return s;
}

std::string BotReport::ProgressLine(double fraction, int stage, int tryNumber, int width) {
    // std::clamp lets NaN through, and turning NaN into an int is undefined, so it is caught
    // first. Infinity also becomes 0, not a full bar.
    if (!std::isfinite(fraction))
        fraction = 0;
    fraction = std::clamp(fraction, 0.0, 1.0);
    // Rounding down keeps the bar and the percentage short of full until the budget is used up:
    // 0.999 at width 30 fills 29 places and shows 99%. The width must not be negative, since it
    // becomes a string length.
    const int filled = static_cast<int>(std::floor(fraction * width));
    std::string bar = "[" + std::string(static_cast<std::size_t>(filled), '#') +
                      std::string(static_cast<std::size_t>(width - filled), '.') + "]";
    char pct[16];
    std::snprintf(pct, sizeof pct, "%4d%%", static_cast<int>(std::floor(fraction * 100)));
    return bar + pct + "  stage " + std::to_string(stage) + "  try " + std::to_string(tryNumber);
}

} // namespace corvane
