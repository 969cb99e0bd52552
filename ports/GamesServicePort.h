#pragma once
// The games service's screens as the menu opens them: the highscore leaderboard and the achievements.
namespace corvane {

class GamesServicePort {
public:
    virtual ~GamesServicePort() = default;

    virtual void PostToLeaderboardHighscore(int score) = 0;
    virtual void ShowRanking() = 0;
    virtual void ShowAchievementsUI() = 0;
};

} // namespace corvane
