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
    // An enchantment added: the enchant counter, also stored with the slot when store is set.
    virtual void AddEnchantCount(bool store) = 0;
    // The enchant counter told to the option achievements.
    virtual void UnlockProgressOptionAchievements() = 0;
    // Artifacts owned, at the run's start and when one is found; the master once every one is at its top.
    virtual void UnlockProgressArtifactAchievements(int owned) = 0;
    virtual void UnlockProgressArtifactMasterAchievement() = 0;

    virtual void UnlockProgressNewbiegAchievement() = 0;
    virtual void UnlockProgressMilionAchievement() = 0;
    virtual void UnlockProgressRichAchievement() = 0;
    virtual void UnlockProgressNotAfraidAchievement() = 0;
    virtual void UnlockProgressBeginningAchievement() = 0;
    virtual void UnlockProgressWelldoneAchievement() = 0; // the last stage's ending
    virtual void UnlockProgressPrincessAchievement() = 0; // the real ending
};

// What a record nobody wired reports to: nothing is counted.
class SilentAchievements : public AchievementPort {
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
    void UnlockProgressArtifactAchievements(int) override {}
    void UnlockProgressArtifactMasterAchievement() override {}
    void UnlockProgressNewbiegAchievement() override {}
    void UnlockProgressWelldoneAchievement() override {}
    void UnlockProgressPrincessAchievement() override {}
    void UnlockProgressMilionAchievement() override {}
    void UnlockProgressRichAchievement() override {}
    void UnlockProgressNotAfraidAchievement() override {}
    void UnlockProgressBeginningAchievement() override {}
};

} // namespace corvane
