#include "services/SocialManager.h"

#include "platform/core/Object.h"
#include "platform/core/Reflection.h"
#include "platform/core/TypeInfo.h"
#include "ports/PartsNotBuilt.h"

namespace corvane {
namespace {

SocialManager* current = nullptr;

} // namespace

CV_DESCRIBE(SocialManager) {
    t.Field("Authenticated", [](SocialManager& s) { return s.Authenticated(); });
    t.Method("Authenticate", &SocialManager::Authenticate);
    t.Method("PostToLeaderboard", &SocialManager::PostToLeaderboard);
    t.Method("PostToLeaderboardHighscore", &SocialManager::PostToLeaderboardHighscore);
    t.Method("PostToLeaderboardCleartime", &SocialManager::PostToLeaderboardCleartime);
    t.Method("PostToLeaderboardSavetime", &SocialManager::PostToLeaderboardSavetime);
    t.Method("ShowRanking", &SocialManager::ShowRanking);
    t.Method("ShowLeaderboardUI", &SocialManager::ShowLeaderboardUI);
    t.Method("ShowAchievementsUI", &SocialManager::ShowAchievementsUI);
    t.Method("UnlockAchievement", &SocialManager::UnlockAchievement);
}

SocialManager* SocialManager::Existing() { return current; }

SocialManager* SocialManager::Instance() {
    if (current)
        return current;
    cv::Object* obj = cv::Object::Find("SocialManager");
    if (!obj || obj->IsDestroyed())
        obj = cv::Object::Create("SocialManager");
    auto* social = obj->GetComponent<SocialManager>();
    if (!social)
        social = obj->AddComponent<SocialManager>();
    current = social;
    cv::InstanceRegistry::Set(StaticType().name, social);
    cv::Object::DontDestroyOnLoad(obj);
    return social;
}

void SocialManager::Start() { Authenticate(); }

void SocialManager::Authenticate() { LogNotBuilt("SocialManager.Authenticate"); }

void SocialManager::PostToLeaderboard(int score, const std::string& id) {
    LogNotBuilt("SocialManager.PostToLeaderboard " + std::to_string(score) + " " + id);
}

void SocialManager::PostToLeaderboardHighscore(int score, int) {
    LogNotBuilt("SocialManager.PostToLeaderboardHighscore " + std::to_string(score));
}

void SocialManager::PostToLeaderboardCleartime(int milliseconds) {
    LogNotBuilt("SocialManager.PostToLeaderboardCleartime " + std::to_string(milliseconds));
}

void SocialManager::PostToLeaderboardSavetime(int milliseconds) {
    LogNotBuilt("SocialManager.PostToLeaderboardSavetime " + std::to_string(milliseconds));
}

void SocialManager::ShowRanking() { LogNotBuilt("SocialManager.ShowRanking"); }
void SocialManager::ShowLeaderboardUI() { LogNotBuilt("SocialManager.ShowLeaderboardUI"); }
void SocialManager::ShowAchievementsUI() { LogNotBuilt("SocialManager.ShowAchievementsUI"); }
void SocialManager::UnlockAchievement(const std::string& id) {
    LogNotBuilt("SocialManager.UnlockAchievement " + id);
}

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
