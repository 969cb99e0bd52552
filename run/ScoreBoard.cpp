#include "run/ScoreBoard.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "platform/core/Saturating.h"

namespace corvane {

bool ScoreBoard::Add(int points) {
    // Saturates: a long run of big combos must not wrap the score negative.
    const int64_t sum = static_cast<int64_t>(score_) + points;
    score_ = static_cast<int>(
        std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    if (score_ <= highScore_)
        return false;
    highScore_ = score_;
    return true;
}

void ScoreBoard::ResetRun() {
    result_.deathCount = 0;
    result_.playTime = 0;
    result_.maxKill = 0;
    result_.killTotal = 0;
    result_.goldAmount = 0;
}

std::string ScoreBoard::GetSringClearTime(double seconds) {
    if (!(seconds > 0))
        seconds = 0;
    // Total hours: a slot played for more than a day must not show less than it was played.
    const auto whole = cv::SaturatingCast<long long>(std::floor(seconds));
    char text[64];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", whole / 3600, whole / 60 % 60, whole % 60);
    return text;
}

int ScoreBoard::GetIntClearTime(double seconds) {
    return cv::SaturatingCast<int>(std::trunc(seconds * 1000.0));
}

std::string ScoreBoard::GradeKey(int gradeCount) {
    static constexpr int kUpper[] = {10, 20, 30, 45, 60, 80, 103};
    int grade = 1;
    for (int upper : kUpper) {
        if (gradeCount < upper)
            break;
        ++grade;
    }
    return "Grade" + std::to_string(grade);
}

int HitComboScore(int hits) {
    if (hits < 10)
        return hits * 100;
    return cv::SaturatingMul(cv::SaturatingMul(hits / 10, hits), 1000);
}

} // namespace corvane
