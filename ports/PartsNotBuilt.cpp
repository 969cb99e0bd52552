#include "ports/PartsNotBuilt.h"

#include "platform/core/Log.h"

namespace corvane {

void LogNotBuilt(std::string_view request) { cv::Log::Write("not built yet: " + std::string(request)); }

void NullGamesService::PostToLeaderboardHighscore(int score) {
    LogNotBuilt("highscore " + std::to_string(score) + " to the leaderboard");
}

void NullAchievements::UnlockProgressMilionAchievement() {
    cv::Log::Write("UnlockProgressMilionAchievement");
}
void NullAchievements::UnlockProgressRichAchievement() { cv::Log::Write("UnlockProgressRichAchievement"); }

void NullAchievements::UnlockProgressWelldoneAchievement() {
    cv::Log::Write("UnlockProgressWelldoneAchievement");
}
void NullAchievements::UnlockProgressPrincessAchievement() {
    cv::Log::Write("UnlockProgressPrincessAchievement");
}

} // namespace corvane
