/*
 * Works out stage unlocks, progress, gold rounding and spawn ranges from the arguments alone,
 * keeping no state. The unlock functions first pass their string through ReadUnlockString, so
 * their indexing can rely on twelve valid characters.
 */
#include "run/StageModel.h"

#include <algorithm>

#include "persistence/SaveKeys.h"

namespace corvane::StageModel {

std::string ReadUnlockString(std::string_view stored) {
    bool wellFormed =
        stored.size() == STAGE_COUNT &&
        std::all_of(stored.begin(), stored.end(), [](char c) { return c == '0' || c == '1'; }) &&
        stored.find('1') != std::string_view::npos;
    return wellFormed ? std::string(stored) : std::string(SaveKeys::StateStageInitial);
}

bool IsClearedStage(std::string_view unlock, int posStage) {
    std::string s = ReadUnlockString(unlock);
    // The bound keeps posStage + 1 inside the string: posStage 10 reads the last character, index
    // 11.
    return posStage >= 0 && posStage <= STAGE_COUNT - 2 && s[posStage + 1] == '1';
}

std::string UnlockStage(std::string_view unlock, int num) {
    std::string s = ReadUnlockString(unlock);
    if (num >= 1 && num <= STAGE_COUNT)
        s[num - 1] = '1';
    return s;
}

int GetClearStageCount(std::string_view unlock) {
    std::string s = ReadUnlockString(unlock);
    return static_cast<int>(std::count(s.begin(), s.end(), '1'));
}

int ProgressPercent(int level, int posStage, int maxLevel) {
    // Level 15 in posStage 1 with cap 20 gives (15 - 10 - 1) / 10, so 40 percent. An empty span
    // returns early, before the division.
    double span = maxLevel - posStage * 10;
    if (span <= 0)
        return 100;
    double p = (static_cast<double>(level) - posStage * 10 - 1) / span * 100.0;
    return static_cast<int>(std::clamp(p, 0.0, 100.0));
}

int KeepTwoLeadingDigits(int amount) {
    if (amount < 1000)
        return amount;
    int unit = 1;
    // For 4567 the unit grows to 100 as a shrinks to 45, and 4567 / 100 * 100 is 4500.
    for (int a = amount; a >= 100; a /= 10)
        unit *= 10;
    return amount / unit * unit;
}

int GroupLowestRow(int level, int posStage, bool endless) {
    int lowest = std::max(level - 4, posStage * 10);
    if (endless && lowest < 30)
        lowest = 30;
    return lowest;
}

int EliteLowestRow(int level) {
    int lowest = std::max(level - 7, 0);
    return lowest < 30 ? 30 : lowest;
}

float BonfireIntervalMin(int level) { return level >= 63 ? 7000.0f : 2000.0f; }

float BonfireIntervalMax(int level) {
    if (level >= 63)
        return 20000.0f;
    // The integer division comes first, so the end moves in steps: 4000 below level 30, 7000 from
    // 30, 10000 from 60.
    return static_cast<float>(level / 30 * 3000 + 4000);
}

} // namespace corvane::StageModel
