#pragma once
// What the desktop's games-service screens list: every achievement, earned or not, and each leaderboard's
// local entries, best first (the highest score, the shortest clear time).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace corvane {

class GamesServiceRows {
public:
    static constexpr std::size_t kEntriesShown = 5;

    struct AchievementRow {
        std::string name; // "Monster Hunter"
        bool unlocked = false;
    };
    // percentOf: the service's progress of an id, 100 = unlocked.
    static std::vector<AchievementRow>
    Achievements(const std::function<double(const std::string& id)>& percentOf);

    // The best entries of a leaderboard; clear times are better when shorter.
    static std::vector<int64_t> Best(std::vector<int64_t> scores, bool lowerIsBetter);
    // Milliseconds as minutes, seconds and thousandths: 83250 gives "1:23.250".
    static std::string FormatClearTime(int64_t milliseconds);
    // "MonsterHunter" gives "Monster Hunter".
    static std::string Words(const std::string& name);
};

} // namespace corvane
