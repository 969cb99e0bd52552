#pragma once
// The run's score and the stage's high score, the grade count, and the slot's run statistics (ResultData)
// with their rules: the score saturates at the int range, the clear time is shown in total hours and kept
// in whole milliseconds, the grade follows the count through its bands, and an air-hit combo scores by
// its length.
#include <algorithm>
#include <cstdint>
#include <string>

#include "run/ResultData.h"

#include "persistence/SaveDomains.h"
#include "platform/core/Saturating.h"

namespace corvane {

class ScoreBoard {
public:
    int Score() const { return score_; }
    void SetScore(int score) { score_ = score; }
    int High() const { return highScore_; }
    void SetHigh(int score) { highScore_ = score; }
    // Adds points, saturating at the int range; true when the score passed the high score, which follows.
    bool Add(int points);

    int GradeCount() const { return gradeCount_; }
    void SetGradeCount(int count) { gradeCount_ = count; }
    void ClearGradeChanged() { changedGrade_ = false; }

    const ResultData& Result() const { return result_; }
    void SetResult(const ResultData& result) { result_ = result; }
    // A new slot's statistics: everything but the endings reached starts again.
    void ResetRun();
    void AddPlayTime(double seconds) { result_.playTime += seconds; }
    // The counts stop at the most their stored domain holds, the gold at the end of its range: a stored
    // total may already stand there.
    void AddAcquiredGold(int64_t gold) { result_.goldAmount = cv::SaturatingAdd(result_.goldAmount, gold); }
    int AddDeath() { return result_.deathCount = OneMore(result_.deathCount); }
    int AddKill() { return result_.killTotal = OneMore(result_.killTotal); }
    int AddSaveKingdom() { return result_.saveKingdom = OneMore(result_.saveKingdom); }
    void SetMaxKill(int count) { result_.maxKill = count; }

    // Milliseconds played when the result screen was built.
    int ClearTime() const { return clearTime_; }
    void SetClearTime(int ms) { clearTime_ = ms; }
    int AutosavedScore() const { return autosaveScore_; }
    void SetAutosavedScore(int score) { autosaveScore_ = score; }

    // Total hours, minutes and seconds ("26:00:00" after 26 hours); negative durations show as zero.
    static std::string GetSringClearTime(double seconds);
    // Whole milliseconds, clamped to the int range.
    static int GetIntClearTime(double seconds);
    // "Grade1" .. "Grade8": the count's band.
    static std::string GradeKey(int gradeCount);

private:
    friend class GameManager; // publishes the design's field names

    static int OneMore(int count) {
        return static_cast<int>(std::min<int64_t>(int64_t{count} + 1, SaveDomains::kMaxCount));
    }

    int score_ = 0;
    int highScore_ = 0;
    int gradeCount_ = 0;
    bool changedGrade_ = false;
    ResultData result_;
    int clearTime_ = 0;
    int autosaveScore_ = 0;
};

// The score of an air-hit combo: 100 a hit below ten hits, above that (hits / 10) × hits × 1000, stopping
// at the largest int.
int HitComboScore(int hits);

} // namespace corvane
