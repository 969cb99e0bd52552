#pragma once
// The twelve stages and the figures of the scrolling world that are plain arithmetic: the stage unlock
// string, the progress percentage, the two-leading-digit cut of large gold drops and the ends of the spawn
// draws. GameManager's stage and spawn operations are thin entry points over these.
#include <string>
#include <string_view>

namespace corvane::StageModel {

inline constexpr int STAGE_COUNT = 12;

// The unlock string as the run trusts it: exactly twelve "0"/"1" characters with at least one "1";
// anything else (missing, empty, the wrong length, other characters, all "0") is the initial
// "100000000000", so a damaged value can never lock the first stage or crash an index.
std::string ReadUnlockString(std::string_view stored);

// posStage 0..10 whose next stage is open; the last stage never counts as cleared.
bool IsClearedStage(std::string_view unlock, int posStage);
// Character num - 1 becomes "1"; a number outside 1..12 leaves the string as it is.
std::string UnlockStage(std::string_view unlock, int num);
int GetClearStageCount(std::string_view unlock);

// truncate((level - posStage × 10 - 1) ÷ (maxLevel - posStage × 10) × 100), in floating point, capped
// at 100 (a level above the cap before clamping shows 100).
int ProgressPercent(int level, int posStage, int maxLevel);

// Amounts of 1000 and more keep their two leading digits: 4567 -> 4500, 98765 -> 98000; 999 stays.
int KeepTwoLeadingDigits(int amount);

// The lowest row a monster group draws from (e is drawn from here up to but not including the level).
int GroupLowestRow(int level, int posStage, bool endless);
// The lowest row an endless elite draws from.
int EliteLowestRow(int level);
// The upper end of the next bonfire interval (the lower end is 2000, or 7000 at level 63 and above).
float BonfireIntervalMin(int level);
float BonfireIntervalMax(int level);

} // namespace corvane::StageModel
