#pragma once
// The games-service controller: sign-in once per launch, the two leaderboards, the achievements and the
// service's screens. It is made at boot, found again by name in any scene, and lives until the program
// ends, so the once-per-launch locks of the kill and dragon achievements hold until the next launch.
// Everything it sends is silent while nobody is signed in; an achievement earned then is kept in the
// slot's flags and sent after the next sign-in.
#include <string>

#include "platform/core/Component.h"
#include "ports/GamesServicePort.h"
#include "ports/LeaderboardPort.h"
#include "services/AchievementProgress.h"
#include "services/AchievementTable.h"

namespace corvane {

class SocialManager : public cv::Component, public GamesServicePort, public LeaderboardPort {
    CV_TYPE(SocialManager)
public:
    // The controller, made (and made persistent) on the first request.
    static SocialManager* Instance();
    // The controller if one exists, without making one.
    static SocialManager* Existing();

    void Authenticate();
    bool Authenticated() const;
    bool IsAuthenticating() const { return mAuthenticating; }

    void PostToLeaderboard(int score, const std::string& id);
    void PostToLeaderboardHighscore(int score, int type);
    void PostToLeaderboardHighscore(int score) override { PostToLeaderboardHighscore(score, 0); }
    void PostToLeaderboardCleartime(int milliseconds);
    void PostToLeaderboardSavetime(int milliseconds);
    // The result screen's play time in seconds, posted as the nearest whole millisecond.
    void PostClearTime(double seconds) override;
    void ShowRanking() override;
    void ShowLeaderboardUI();
    void ShowAchievementsUI() override;
    void UnlockAchievement(const std::string& id);

    void UnlockProgressMonsterKillAchievements(int n);
    void UnlockProgressDragonAchievements(int n);
    void UnlockProgressArtifactAchievements(int n);
    void UnlockProgressArtifactMasterAchievement();
    void UnlockProgressOptionAchievements(int n);
    // Called once the kingdom has been saved, so the run's saved-kingdom count is above 0.
    void UnlockProgressBeginningAchievement() { Unlock(Achievement::ACH_Newbie); }
    void UnlockProgressNewbiegAchievement() { Unlock(Achievement::ACH_Newbie); }
    void UnlockProgressWelldoneAchievement() { Unlock(Achievement::ACH_Well_Done); }
    void UnlockProgressPrincessAchievement() { Unlock(Achievement::ACH_Real_Ending); }
    void UnlockProgressAirAchievements(int n);
    void UnlockProgressAngelAchievements(int n);
    void UnlockProgressCandleAchievements(int n);
    void UnlockProgressNotAfraidAchievement() { Unlock(Achievement::ACH_Death); }
    void UnlockProgressRichAchievement() { Unlock(Achievement::ACH_The_Rich); }
    void UnlockProgressMilionAchievement() { Unlock(Achievement::ACH_Millionaire); }

    // Play time in seconds as the clear-time leaderboard takes it: the nearest millisecond, within an int.
    static int ToMilliseconds(double seconds);

    void Start() override;
    void OnApplicationQuit() override;
    void OnDestroy() override;
    ~SocialManager() override;

private:
    // Reports the achievement when signed in and sets the slot's flag in any case; true when it was sent.
    bool Unlock(Achievement achievement);
    void UnlockOnce(std::span<const Threshold> group, int count);
    void OnAuthenticated(bool success);
    // After a sign-in: every achievement flagged in any slot, once each.
    void ReportEarned();
    void Release();

    bool mAuthenticating = false;
    AchievementProgress progress_;
};

} // namespace corvane
