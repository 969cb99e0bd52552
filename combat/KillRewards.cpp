#include "combat/KillRewards.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace corvane {

int KillComboScore(int killStreak, int attackType, bool isElite, int level) {
    const int perKill = attackType == 2 ? 2500 : attackType == 4 ? 5000 : 500;
    int64_t score = static_cast<int64_t>(killStreak) * perKill;
    if (isElite)
        score *= 10;
    if (level % 10 == 0)
        score *= 20;
    // A streak of thousands would overflow the score: it stops at the largest figure instead.
    return static_cast<int>(std::clamp<int64_t>(score, 0, std::numeric_limits<int32_t>::max()));
}

int KillGold(int dropMoney, int level) {
    if (level <= 50)
        return dropMoney;
    int64_t gold = static_cast<int64_t>(dropMoney) * (level / 50);
    return static_cast<int>(std::min<int64_t>(gold, std::numeric_limits<int32_t>::max()));
}

int KillGems(int level) { return level < 16 ? 1 : level / 15; }

} // namespace corvane
