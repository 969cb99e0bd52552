#pragma once
// The figures of a run's end that are plain arithmetic: the rebirth price and its limit, the monster level
// a game over leaves, the wait before the clear panel and whether the stage's end finds an artifact, the
// hint of the bad ending and which ending the last stage earns. GameManager's end-of-run operations are
// thin entry points over these.
#include <cstdint>
#include <string>

namespace corvane::GameOverRules {

inline constexpr int kMaxRebirths = 100;  // a slot with this many can no longer rebirth
inline constexpr int kArtifactKinds = 20; // all of them found: the real ending
inline constexpr float kArtifactWait = 8; // the artifact's presentation before the clear panel
inline constexpr float kRebirthWait = 8;  // the revive's presentation before the reborn run loads
inline constexpr int kReclearArtifactChance = 10;

// The gem price of the next rebirth after noRebirth of them: 20, 40, 80, 130, 190, 260, 340, 420, 500,
// and 500 from then on.
int RebirthPrice(int noRebirth);
// The hundred-and-first rebirth is refused.
bool IsRebirthLimit(int noRebirth);

// The game-over panel's two watch buttons: both need a loaded video; the gold one also needs half the gold
// gained in the run (last − start, truncated toward zero) to be above 0, and its label shows it.
struct WatchOffer {
    bool gems = false;
    bool gold = false;
    std::string goldLabel;
};
WatchOffer ChooseWatchOffer(bool videoLoaded, int64_t rewardGold);

// The level the next try starts at: two below, at least 31 in endless mode and at least 1 in story mode.
int MonsterLevelAfterGameOver(int level, bool endless);

// What the end of a stage does after the boss's fall: a stage cleared before finds an artifact only when
// its 10 % draw (0..99) succeeds, and without one the clear panel comes at once.
struct StageEnd {
    bool artifact = true;
    float wait = kArtifactWait;
};
StageEnd ChooseStageEnd(bool clearedBefore, int draw);

// The bad ending's hint for a draw of 1..7: "Hint1".."Hint6", none for 7.
std::string EndingHintKey(int draw);
bool IsRealEnding(int artifactsFound);

} // namespace corvane::GameOverRules
