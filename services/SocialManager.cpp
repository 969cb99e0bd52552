/*
 * Signs the player in to the platform's games service and passes it scores, achievement unlocks
 * and requests for its screens. Scores and unlocks are sent only while signed in, but an unlock is
 * also handed to the local achievements manager. Once a sign-in succeeds, the flags of all save
 * slots are merged and reported, which catches up on what was earned offline. The file-scope
 * pointer ties this together: Instance() sets it, the sign-in callback looks the controller up
 * through it, and Release() clears it.
 */
#include "services/SocialManager.h"

#include <cmath>
#include <limits>

#include "persistence/SaveDomains.h"
#include "persistence/SaveKeys.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Reflection.h"
#include "platform/core/Saturating.h"
#include "platform/core/Settings.h"
#include "platform/core/TypeInfo.h"
#include "platform/services/Services.h"
#include "services/AchievementFlags.h"
#include "services/AchievementsManager.h"

namespace corvane {
namespace {

// Set only in Instance() and cleared only in Release(), so a component made by other means stays
// unknown to Existing() until Instance() finds it.
SocialManager* current = nullptr;

cv::GamesService& Service() { return cv::Services::GetGamesService(); }

// Board ids are read from the settings at each post, with the second argument as the fallback.
std::string HighscoreBoard() { return cv::Settings::GetString("leaderboards.highscore", "Highscore"); }
std::string ClearTimeBoard() { return cv::Settings::GetString("leaderboards.cleartime", "ClearTime"); }
std::string SaveTimeBoard() { return cv::Settings::GetString("leaderboards.savetime", "SaveTime"); }

} // namespace

CV_DESCRIBE(SocialManager) {
    t.Field("Authenticated", [](SocialManager& s) { return s.Authenticated(); });
    t.Field("mAuthenticating", [](SocialManager& s) { return s.IsAuthenticating(); });
    t.Method("Authenticate", &SocialManager::Authenticate);
    t.Method("PostToLeaderboard", &SocialManager::PostToLeaderboard);
    // The method has two overloads, so its address alone is ambiguous; the cast picks the one with
    // two ints.
    t.Method("PostToLeaderboardHighscore",
             static_cast<void (SocialManager::*)(int, int)>(&SocialManager::PostToLeaderboardHighscore));
    t.Method("PostToLeaderboardCleartime", &SocialManager::PostToLeaderboardCleartime);
    t.Method("PostToLeaderboardSavetime", &SocialManager::PostToLeaderboardSavetime);
    t.Method("ShowRanking", &SocialManager::ShowRanking);
    t.Method("ShowLeaderboardUI", &SocialManager::ShowLeaderboardUI);
    t.Method("ShowAchievementsUI", &SocialManager::ShowAchievementsUI);
    t.Method("UnlockAchievement", &SocialManager::UnlockAchievement);
    t.Method("UnlockProgressMonsterKillAchievements", &SocialManager::UnlockProgressMonsterKillAchievements);
    t.Method("UnlockProgressDragonAchievements", &SocialManager::UnlockProgressDragonAchievements);
    t.Method("UnlockProgressArtifactAchievements", &SocialManager::UnlockProgressArtifactAchievements);
    t.Method("UnlockProgressArtifactMasterAchievement",
             &SocialManager::UnlockProgressArtifactMasterAchievement);
    t.Method("UnlockProgressOptionAchievements", &SocialManager::UnlockProgressOptionAchievements);
    t.Method("UnlockProgressBeginningAchievement", &SocialManager::UnlockProgressBeginningAchievement);
    t.Method("UnlockProgressNewbiegAchievement", &SocialManager::UnlockProgressNewbiegAchievement);
    t.Method("UnlockProgressWelldoneAchievement", &SocialManager::UnlockProgressWelldoneAchievement);
    t.Method("UnlockProgressPrincessAchievement", &SocialManager::UnlockProgressPrincessAchievement);
    t.Method("UnlockProgressAirAchievements", &SocialManager::UnlockProgressAirAchievements);
    t.Method("UnlockProgressAngelAchievements", &SocialManager::UnlockProgressAngelAchievements);
    t.Method("UnlockProgressCandleAchievements", &SocialManager::UnlockProgressCandleAchievements);
    t.Method("UnlockProgressNotAfraidAchievement", &SocialManager::UnlockProgressNotAfraidAchievement);
    t.Method("UnlockProgressRichAchievement", &SocialManager::UnlockProgressRichAchievement);
    t.Method("UnlockProgressMilionAchievement", &SocialManager::UnlockProgressMilionAchievement);
}

SocialManager* SocialManager::Existing() { return current; }

SocialManager* SocialManager::Instance() {
    if (current)
        return current;
    cv::Object* obj = cv::Object::Find("SocialManager");
    // A found object that is already destroyed counts as none, and a new one takes its place.
    if (!obj || obj->IsDestroyed())
        obj = cv::Object::Create("SocialManager");
    auto* social = obj->GetComponent<SocialManager>();
    if (!social)
        social = obj->AddComponent<SocialManager>();
    current = social;
    cv::InstanceRegistry::Set(StaticType().name, social);
    // If a scene change took the object, the next request would build a controller whose progress_
    // no longer knows what was sent.
    cv::Object::DontDestroyOnLoad(obj);
    return social;
}

void SocialManager::Start() { Authenticate(); }

bool SocialManager::Authenticated() const { return Service().IsAuthenticated(); }

void SocialManager::Authenticate() {
    // The second test covers the time between the request and its answer, when the service does
    // not yet count as signed in.
    if (Authenticated() || mAuthenticating) {
        cv::Log::Warning("Ignoring repeated call to Authenticate().");
        return;
    }
    cv::GamesServiceConfig config;
    config.enableSavedGames = true;
    config.debugLog = true;
    Service().Initialize(config);
    Service().SetDefaultLeaderboard(HighscoreBoard());
    // Set before the request goes out: should the answer arrive inside the call, OnAuthenticated()
    // clears the mark, and setting it afterwards would block every later attempt.
    mAuthenticating = true;
    // The answer may come after this controller is gone (the program quitting): ask for it by instance.
    Service().Authenticate([](cv::ServiceStatus status) {
        if (SocialManager* social = Existing())
            social->OnAuthenticated(status == cv::ServiceStatus::SUCCESS);
    });
}

// The mark is cleared on either outcome, so Authenticate() may be called again after a failure; no
// retry is started here.
void SocialManager::OnAuthenticated(bool success) {
    mAuthenticating = false;
    if (!success) {
        cv::Log::Warning("games service: sign-in failed");
        return;
    }
    cv::Log::Write("Login successful!");
    ReportEarned();
}

// Works in two passes: first the union of the slots' flags, then one report per table row whose
// flag is in it. With position 3 set in slot 0 and positions 3 and 7 in slot 2, the union is 3 and
// 7, so 3 is not reported twice.
void SocialManager::ReportEarned() {
    AchievementFlags earned;
    for (int slot = 0; slot < SaveKeys::SLOT_COUNT; ++slot) {
        // The key is built from the slot number, so the result does not depend on which slot is
        // being played.
        const AchievementFlags flags(
            SaveDomains::GetString(SaveKeys::SlotPrefix(slot) + SaveKeys::achievements));
        for (int p = 0; p < AchievementFlags::kCount; ++p)
            if (flags.IsSet(p))
                earned.Set(p);
    }
    for (const AchievementTable::Row& row : AchievementTable::Rows())
        if (earned.IsSet(row.flagPosition))
            Service().ReportAchievement(AchievementTable::Id(row.achievement), 100.0);
}

// A score posted while signed out is dropped, not queued; the catch-up after sign-in covers
// achievements only.
void SocialManager::PostToLeaderboard(int score, const std::string& id) {
    if (!Authenticated())
        return;
    Service().ReportScore(id, score);
}

// The second argument is ignored: every type goes to the same board.
void SocialManager::PostToLeaderboardHighscore(int score, int) { PostToLeaderboard(score, HighscoreBoard()); }
void SocialManager::PostToLeaderboardCleartime(int milliseconds) {
    PostToLeaderboard(milliseconds, ClearTimeBoard());
}
void SocialManager::PostToLeaderboardSavetime(int milliseconds) {
    PostToLeaderboard(milliseconds, SaveTimeBoard());
}
void SocialManager::PostClearTime(double seconds) { PostToLeaderboardCleartime(ToMilliseconds(seconds)); }

// Rounds halves away from zero, then limits the result to the int range: 0.0625 s is 62.5 and
// gives 63, while 3,000,000 s would be 3,000,000,000 and gives 2147483647.
int SocialManager::ToMilliseconds(double seconds) {
    return cv::SaturatingCast<int>(std::round(seconds * 1000.0));
}

void SocialManager::ShowRanking() { ShowLeaderboardUI(); }

void SocialManager::ShowLeaderboardUI() {
    if (Authenticated())
        Service().ShowLeaderboardUI();
}

void SocialManager::ShowAchievementsUI() {
    if (Authenticated())
        Service().ShowAchievementsUI();
}

// An id found in the table takes the Unlock() path and so reaches the local manager too. Any other
// id goes straight to the service and leaves no local trace, so while signed out it is lost.
void SocialManager::UnlockAchievement(const std::string& id) {
    if (std::optional<Achievement> achievement = AchievementTable::FromId(id)) {
        Unlock(*achievement);
        return;
    }
    if (Authenticated())
        Service().ReportAchievement(id, 100.0);
}

// The sign-in state is read once, so the result matches what was done. True means the report was
// handed to the service, not that the service accepted it.
bool SocialManager::Unlock(Achievement achievement) {
    const bool sent = Authenticated();
    if (sent)
        Service().ReportAchievement(AchievementTable::Id(achievement), 100.0);
    if (AchievementsManager* local = AchievementsManager::Instance())
        local->SetAchievements(AchievementTable::Id(achievement));
    return sent;
}

// An achievement is marked only after it was really sent. One reached while signed out stays
// unmarked, so a later call can try it again.
void SocialManager::UnlockOnce(std::span<const Threshold> group, int count) {
    for (Achievement achievement : progress_.DueOnce(group, count))
        if (Unlock(achievement))
            progress_.MarkSent(achievement);
}

void SocialManager::UnlockProgressMonsterKillAchievements(int n) { UnlockOnce(AchievementTable::Kills(), n); }
void SocialManager::UnlockProgressDragonAchievements(int n) { UnlockOnce(AchievementTable::Dragons(), n); }

// Does not consult progress_, so nothing is remembered between calls and a repeated count reports
// the same achievements again.
void SocialManager::UnlockProgressArtifactAchievements(int n) {
    for (Achievement a : AchievementProgress::AtLeast(AchievementTable::Artifacts(), n))
        Unlock(a);
}

void SocialManager::UnlockProgressArtifactMasterAchievement() { Unlock(Achievement::ACH_Artifact_Master); }

// Matches the count exactly, as do the air, angel and candle methods below, so callers must report
// each count as it is reached: a threshold of 5 is not met by a call with 6.
void SocialManager::UnlockProgressOptionAchievements(int n) {
    for (Achievement a : AchievementProgress::Equal(AchievementTable::Enchants(), n))
        Unlock(a);
}

void SocialManager::UnlockProgressAirAchievements(int n) {
    for (Achievement a : AchievementProgress::Equal(AchievementTable::AirCombos(), n))
        Unlock(a);
}

void SocialManager::UnlockProgressAngelAchievements(int n) {
    for (Achievement a : AchievementProgress::Equal(AchievementTable::Angels(), n))
        Unlock(a);
}

void SocialManager::UnlockProgressCandleAchievements(int n) {
    for (Achievement a : AchievementProgress::Equal(AchievementTable::Candles(), n))
        Unlock(a);
}

// Quit, destroy and the destructor all end here, in whichever order they come. The first call
// clears the pointer and the later ones return at the test, which also keeps a dying duplicate
// from unregistering the live controller.
void SocialManager::Release() {
    if (current != this)
        return;
    current = nullptr;
    cv::InstanceRegistry::Clear(StaticType().name, this);
}

void SocialManager::OnApplicationQuit() { Release(); }
void SocialManager::OnDestroy() { Release(); }
SocialManager::~SocialManager() { Release(); }

} // namespace corvane
