#pragma once
// The achievements as the run reports to them: counters, milestones and unlocks.
namespace corvane {

class AchievementPort {
public:
    virtual ~AchievementPort() = default;

    virtual void AddDangerHeal() = 0;
    virtual void AddKillDragon() = 0;
    virtual void AddDeathBySkill() = 0;
    virtual void AddPassTreasure() = 0;
    // An angel tapped (or its offer taken), and one that flew off untouched in a run without a tap.
    virtual void AddTouchAngel() = 0;
    virtual void AddPassAngel() = 0;
    virtual void ReportKillTotal(int killTotal) = 0;
    virtual void ReportAirCombo(int hits) = 0;

    virtual void UnlockProgressNewbiegAchievement() = 0;
    virtual void UnlockProgressMilionAchievement() = 0;
    virtual void UnlockProgressRichAchievement() = 0;
    virtual void UnlockProgressNotAfraidAchievement() = 0;
    virtual void UnlockProgressBeginningAchievement() = 0;
    virtual void UnlockProgressWelldoneAchievement() = 0; // the last stage's ending
    virtual void UnlockProgressPrincessAchievement() = 0; // the real ending
};

} // namespace corvane
