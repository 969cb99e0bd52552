/*
 * Turns achievement progress and leaderboard scores into short lists and display text. It keeps no
 * state: the caller passes in the progress lookup and the scores.
 */
#include "services/GamesServiceRows.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "services/AchievementTable.h"

namespace corvane {

std::vector<GamesServiceRows::AchievementRow>
GamesServiceRows::Achievements(const std::function<double(const std::string&)>& percentOf) {
    std::vector<AchievementRow> rows;
    for (const AchievementTable::Row& row : AchievementTable::Rows())
        rows.push_back({Words(row.name), percentOf(AchievementTable::Id(row.achievement)) >= 100.0});
    return rows;
}

// The scores arrive by value, so sorting and cutting leave the caller's list as it was. An empty
// list stays empty.
std::vector<int64_t> GamesServiceRows::Best(std::vector<int64_t> scores, bool lowerIsBetter) {
    if (lowerIsBetter)
        std::sort(scores.begin(), scores.end());
    else
        std::sort(scores.begin(), scores.end(), std::greater<>());
    if (scores.size() > kEntriesShown)
        scores.resize(kEntriesShown);
    return scores;
}

// Minutes are not carried into hours: 3605007 gives "60:05.007". Negative times read as zero.
std::string GamesServiceRows::FormatClearTime(int64_t ms) {
    if (ms < 0)
        ms = 0;
    char text[48];
    std::snprintf(text, sizeof text, "%lld:%02lld.%03lld", static_cast<long long>(ms / 60000),
                  static_cast<long long>(ms / 1000 % 60), static_cast<long long>(ms % 1000));
    return text;
}

// Each capital after the first character gets a space, so "HPMax" becomes "H P Max".
std::string GamesServiceRows::Words(const std::string& name) {
    std::string out;
    for (char c : name) {
        if (!out.empty() && std::isupper(static_cast<unsigned char>(c)))
            out += ' ';
        out += c;
    }
    return out;
}

} // namespace corvane
