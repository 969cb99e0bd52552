/*
 * Counts a run's feats and forwards them to the social manager, which is handed the whole count
 * each time, not a step of one. LoadSlot has to come first: it sets the prefix that later writes
 * put in front of their keys, and it loads the dragon count those writes build on. Only the dragon
 * count, the enchant count and the flags are written to the store here; the angel and heal counts
 * stay in memory. The flags take a separate path, from a games-service id through AchievementTable
 * to a position in AchievementFlags.
 */
#include "services/AchievementsManager.h"

#include "persistence/EncryptedPlayerPrefs.h"
#include "persistence/SaveDomains.h"
#include "persistence/SaveKeys.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/Saturating.h"
#include "services/AchievementTable.h"
#include "services/SocialManager.h"

namespace corvane {
namespace {

using Prefs = EncryptedPlayerPrefs;

SocialManager& Social() { return *SocialManager::Instance(); }

// Stops at the largest int: 4 becomes 5, while 2147483647 stays as it is instead of overflowing to
// a negative total.
int Plus1(int count) { return cv::SaturatingAdd(count, 1); }

} // namespace

CV_DESCRIBE(AchievementsManager) {
    using M = AchievementsManager;
    t.Field("achievements", [](M& m) { return m.GetAchievements(); });
    t.Field("saveTempString", [](M& m) { return m.GetSaveTempString(); });
    t.Field("countKillDragon", [](M& m) { return m.GetCountKillDragon(); });
    t.Field("countAddOption", [](M& m) { return m.GetCountAddOption(); });
    t.Field("countTouchAngel", [](M& m) { return m.GetCountTouchAngel(); });
    t.Field("countDangerHeal", [](M& m) { return m.GetCountDangerHeal(); });
    t.Method("AddKillDragon", &M::AddKillDragon);
    t.Method("AddEnchantCount", &M::AddEnchantCount);
    t.Method("AddTouchAngel", &M::AddTouchAngel);
    t.Method("AddDangerHeal", &M::AddDangerHeal);
    t.Method("AddDeathBySkill", &M::AddDeathBySkill);
    t.Method("AddPassTreasure", &M::AddPassTreasure);
    t.Method("SetAchievements", &M::SetAchievements);
    t.Method("IsCompletedAchievement", &M::IsCompletedAchievement);
}

// The prefix is stored first because both reads build their keys from it. The current flags text
// is passed as the fallback, and the dragon count falls back to 0. The enchant count is not read
// back.
void AchievementsManager::LoadSlot(const std::string& prefix) {
    saveTempString = prefix;
    achievements = AchievementFlags(
        SaveDomains::GetString(saveTempString + SaveKeys::achievements, achievements.Text()));
    countKillDragon = SaveDomains::GetInt(saveTempString + SaveKeys::countKillDragon, 0);
}

// With a loaded count of 4, this logs, reports and stores 5. The write happens on each kill, so
// the count does not depend on a later save step.
void AchievementsManager::AddKillDragon() {
    countKillDragon = Plus1(countKillDragon);
    cv::Log::Write("Kill Dragon =" + std::to_string(countKillDragon));
    Social().UnlockProgressDragonAchievements(countKillDragon);
    Prefs::SetInt(saveTempString + SaveKeys::countKillDragon, countKillDragon);
}

// Does not report to the social manager itself; UnlockProgressOptionAchievements sends the count
// built up here. With store false the increase stays in memory until a later call with true writes
// the whole count.
void AchievementsManager::AddEnchantCount(bool store) {
    countAddOption = Plus1(countAddOption);
    if (store)
        Prefs::SetInt(saveTempString + SaveKeys::countAddOption, countAddOption);
}

void AchievementsManager::AddTouchAngel() {
    countTouchAngel = Plus1(countTouchAngel);
    Social().UnlockProgressAngelAchievements(countTouchAngel);
}

void AchievementsManager::AddDangerHeal() {
    countDangerHeal = Plus1(countDangerHeal);
    Social().UnlockProgressCandleAchievements(countDangerHeal);
}

void AchievementsManager::ReportKillTotal(int killTotal) {
    Social().UnlockProgressMonsterKillAchievements(killTotal);
}
void AchievementsManager::ReportAirCombo(int hits) { Social().UnlockProgressAirAchievements(hits); }
void AchievementsManager::UnlockProgressOptionAchievements() {
    Social().UnlockProgressOptionAchievements(countAddOption);
}
void AchievementsManager::UnlockProgressArtifactAchievements(int owned) {
    Social().UnlockProgressArtifactAchievements(owned);
}
void AchievementsManager::UnlockProgressArtifactMasterAchievement() {
    Social().UnlockProgressArtifactMasterAchievement();
}
void AchievementsManager::UnlockProgressNewbiegAchievement() { Social().UnlockProgressNewbiegAchievement(); }
void AchievementsManager::UnlockProgressWelldoneAchievement() {
    Social().UnlockProgressWelldoneAchievement();
}
void AchievementsManager::UnlockProgressPrincessAchievement() {
    Social().UnlockProgressPrincessAchievement();
}
void AchievementsManager::UnlockProgressMilionAchievement() { Social().UnlockProgressMilionAchievement(); }
void AchievementsManager::UnlockProgressRichAchievement() { Social().UnlockProgressRichAchievement(); }
void AchievementsManager::UnlockProgressNotAfraidAchievement() {
    Social().UnlockProgressNotAfraidAchievement();
}
void AchievementsManager::UnlockProgressBeginningAchievement() {
    Social().UnlockProgressBeginningAchievement();
}

void AchievementsManager::SetAchievements(const std::string& key) {
    const std::optional<Achievement> achievement = AchievementTable::FromId(key);
    if (!achievement)
        return;
    // The store is written only when Set returns true, and then with the whole flags text rather
    // than one flag.
    if (achievements.Set(AchievementTable::Of(*achievement).flagPosition))
        Prefs::SetString(saveTempString + SaveKeys::achievements, achievements.Text());
}

// An unknown id is logged and counts as not completed; the result alone does not tell it from a
// known achievement whose flag is unset.
bool AchievementsManager::IsCompletedAchievement(const std::string& key) const {
    const std::optional<Achievement> achievement = AchievementTable::FromId(key);
    if (!achievement) {
        cv::Log::Write("There is no achievements.");
        return false;
    }
    return achievements.IsSet(AchievementTable::Of(*achievement).flagPosition);
}

} // namespace corvane
