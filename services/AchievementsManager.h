#pragma once
// The run scene's achievement counters and the slot's achievement flags. The counters of a run (enchants,
// angel taps, danger heals) start at 0 with each run scene; the dragon count and the flags are the slot's.
// The slot is read when the manager is made, so a report during another controller's start already
// writes under the slot's prefix. The thresholds are the games-service controller's.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/SceneSingleton.h"
#include "ports/AchievementPort.h"
#include "services/AchievementFlags.h"

namespace corvane {

class AchievementsManager : public cv::Component,
                            public cv::SceneSingleton<AchievementsManager>,
                            public AchievementPort {
    CV_TYPE(AchievementsManager)
public:
    // The slot's prefix ("Slot1_"): reads the flags and the dragon count.
    void LoadSlot(const std::string& prefix);

    void AddKillDragon() override;
    // The count goes to the store only when told (every kind but the weapon).
    void AddEnchantCount(bool store) override;
    void AddTouchAngel() override;
    void AddDangerHeal() override;
    void AddDeathBySkill() override { ++countKillBySkill; }
    void AddPassTreasure() override { ++countPassTreasure; }
    void AddPassAngel() override { ++countPassAngel; }
    void ReportKillTotal(int killTotal) override;
    void ReportAirCombo(int hits) override;
    void UnlockProgressOptionAchievements() override;
    void UnlockProgressArtifactAchievements(int owned) override;
    void UnlockProgressArtifactMasterAchievement() override;
    void UnlockProgressNewbiegAchievement() override;
    void UnlockProgressWelldoneAchievement() override;
    void UnlockProgressPrincessAchievement() override;
    void UnlockProgressMilionAchievement() override;
    void UnlockProgressRichAchievement() override;
    void UnlockProgressNotAfraidAchievement() override;
    void UnlockProgressBeginningAchievement() override;

    // The flag of a games-service id; an id the game does not have changes nothing.
    void SetAchievements(const std::string& key);
    bool IsCompletedAchievement(const std::string& key) const;

    const std::string& GetAchievements() const { return achievements.Text(); }
    const std::string& GetSaveTempString() const { return saveTempString; }
    int GetCountKillDragon() const { return countKillDragon; }
    int GetCountAddOption() const { return countAddOption; }
    int GetCountTouchAngel() const { return countTouchAngel; }
    int GetCountDangerHeal() const { return countDangerHeal; }

private:
    AchievementFlags achievements;
    std::string saveTempString;
    int countKillDragon = 0;
    int countAddOption = 0;
    int countTouchAngel = 0;
    int countDangerHeal = 0;
    int countKillBySkill = 0;
    int countPassTreasure = 0;
    int countPassAngel = 0;
};

} // namespace corvane
