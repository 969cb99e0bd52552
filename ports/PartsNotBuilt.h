#pragma once
// The parts of the game that are not built yet, one null class each: what the run sees of them until they
// come. Each keeps the behaviour the run has without the part (a price of 0, no tip
// opened, a log line where the game reports something). A part is built by writing its real class and
// handing that to the record in the scene builder instead of its null class here.
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "ports/AchievementPort.h"
#include "ports/AdvertPort.h"
#include "ports/CloudSavePort.h"
#include "ports/GamesServicePort.h"
#include "ports/LeaderboardPort.h"
#include "ports/LinkPort.h"
#include "ports/OptionPort.h"
#include "ports/SharePort.h"
#include "ports/ShareTextPort.h"
#include "ports/TutorialPort.h"

namespace corvane {

// The log line of a request that reaches a part not built yet: "not built yet: " and what was asked.
void LogNotBuilt(std::string_view request);

// Replaced by the achievements. Until then the gold milestones and the last stage's endings go to the log
// and nothing else is told.
class NullAchievements : public AchievementPort {
public:
    void AddDangerHeal() override {}
    void AddKillDragon() override {}
    void AddDeathBySkill() override {}
    void AddPassTreasure() override {}
    void AddTouchAngel() override {}
    void AddPassAngel() override {}
    void ReportKillTotal(int) override {}
    void ReportAirCombo(int) override {}
    void AddEnchantCount(bool) override {}
    void UnlockProgressOptionAchievements() override {}
    void UnlockProgressNewbiegAchievement() override {}
    void UnlockProgressMilionAchievement() override;
    void UnlockProgressRichAchievement() override;
    void UnlockProgressNotAfraidAchievement() override {}
    void UnlockProgressBeginningAchievement() override {}
    void UnlockProgressWelldoneAchievement() override;
    void UnlockProgressPrincessAchievement() override;
};

// What a record nobody wired reaches of the adverts (the scenes hand theirs the real AdvertManager): no
// advert is requested or shown, and no video is ever loaded.
class NullAdverts : public AdvertPort {
public:
    void SubscribeRewardVideo() override {}
    void RequestRewardVideo() override {}
    void ReleaseRewardVideo() override {}
    void ShowBanner() override {}
    void HideBanner() override {}
    void LeaveRun() override {}
    bool IsRewardVideoLoaded() const override { return false; }
    void ShowVideoAds(int) override {}
    void ShowRetryInterstitialAd() override {}
};

// Replaced by the games service's clear-time leaderboard. Until then nothing is posted.
class NullLeaderboard : public LeaderboardPort {
public:
    void PostClearTime(int) override {}
};

// What a record nobody wired reaches of sharing (the run scene hands its own the real ShareManager): no
// picture is taken.
class NullShare : public SharePort {
public:
    void TakeSnapshot() override {}
    bool HasSnapshot() const override { return false; }
    void ReleaseSnapshot() override {}
    void ShareSnapshot() override {}
};

// Replaced by the cloud save. Until then a save or a load is a log line and nothing changes.
class NullCloudSave : public CloudSavePort {
public:
    void SaveToCloud() override { LogNotBuilt("cloud save"); }
    void LoadFromCloud() override { LogNotBuilt("cloud load"); }
};

// Replaced by the games service (SocialManager). Until then nothing is posted and no screen opens.
class NullGamesService : public GamesServicePort {
public:
    void PostToLeaderboardHighscore(int score) override;
    void ShowRanking() override { LogNotBuilt("leaderboard screen"); }
    void ShowAchievementsUI() override { LogNotBuilt("achievements screen"); }
};

// Replaced by the share sheet. Until then sharing is a log line with the title.
class NullShareText : public ShareTextPort {
public:
    void ShareText(const std::string& title, const std::string&, const std::string&) override {
        LogNotBuilt("share \"" + title + "\"");
    }
};

// Replaced by the links to outside pages. Until then no browser opens.
class NullLinks : public LinkPort {
public:
    void OpenPage(const std::string& page) override { LogNotBuilt("open " + page); }
};

} // namespace corvane
