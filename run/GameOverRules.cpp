/*
 * Answers the game-over questions of price, level and reward from its arguments alone. It keeps no
 * state and draws no random numbers: callers pass the draws in, so the same input gives the same
 * answer.
 */
#include "run/GameOverRules.h"

#include <array>

namespace corvane::GameOverRules {
namespace {

constexpr std::array<int, 9> kRebirthGems{20, 40, 80, 130, 190, 260, 340, 420, 500};

} // namespace

int RebirthPrice(int noRebirth) {
    // Counts outside the table take its nearest end: -1 costs 20, 12 costs 500.
    if (noRebirth < 0)
        return kRebirthGems.front();
    if (noRebirth >= static_cast<int>(kRebirthGems.size()))
        return kRebirthGems.back();
    return kRebirthGems[static_cast<std::size_t>(noRebirth)];
}

bool IsRebirthLimit(int noRebirth) { return noRebirth >= kMaxRebirths; }

WatchOffer ChooseWatchOffer(bool videoLoaded, int64_t rewardGold) {
    if (!videoLoaded)
        return {};
    if (rewardGold <= 0)
        return {true, false, {}};
    return {true, true, "+" + std::to_string(rewardGold) + " G"};
}

int MonsterLevelAfterGameOver(int level, bool endless) {
    // Two levels are lost, down to a floor: endless 40 becomes 38 and 32 becomes 31; in a stage, 2
    // becomes 1.
    const int lower = level - 2;
    if (endless)
        return lower <= 30 ? 31 : lower;
    return lower <= 0 ? 1 : lower;
}

StageEnd ChooseStageEnd(bool clearedBefore, int draw) {
    if (clearedBefore && draw >= kReclearArtifactChance)
        return {false, 0};
    return {true, kArtifactWait};
}

std::string EndingHintKey(int draw) {
    if (draw < 1 || draw > 6)
        return {};
    return "Hint" + std::to_string(draw);
}

bool IsRealEnding(int artifactsFound) { return artifactsFound >= kArtifactKinds; }

} // namespace corvane::GameOverRules
