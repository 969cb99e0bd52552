#pragma once
// The games-service controller: sign-in, the two leaderboards, the achievements and their screens. It is
// made at boot, found again by name in any scene, and lives until the program ends. Until the games
// service is connected, each operation is one marked call: a log line saying what was asked, and nothing
// signed in.
#include <string>

#include "platform/core/Component.h"

namespace corvane {

class SocialManager : public cv::Component {
    CV_TYPE(SocialManager)
public:
    // The controller, made (and made persistent) on the first request.
    static SocialManager* Instance();
    // The controller if one exists, without making one.
    static SocialManager* Existing();

    void Authenticate();
    bool Authenticated() const { return false; }
    void PostToLeaderboard(int score, const std::string& id);
    void PostToLeaderboardHighscore(int score, int type);
    void PostToLeaderboardCleartime(int milliseconds);
    void PostToLeaderboardSavetime(int milliseconds);
    void ShowRanking();
    void ShowLeaderboardUI();
    void ShowAchievementsUI();
    void UnlockAchievement(const std::string& id);

    void Start() override;
    void OnApplicationQuit() override;
    void OnDestroy() override;
    ~SocialManager() override;

private:
    void Release();
};

} // namespace corvane
