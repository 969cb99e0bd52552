// What the adverts ask of the run: whether a video may be shown now, the rewards of a watched video and
// their notices.
#include <chrono>

#include "persistence/EncryptedPlayerPrefs.h"
#include "persistence/SaveKeys.h"
#include "platform/anim/Animation.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/ui/Localization.h"
#include "platform/ui/UILabel.h"
#include "ports/LunarNewYear.h"
#include "run/GameManager.h"

namespace corvane {
namespace {

using Prefs = EncryptedPlayerPrefs;
constexpr float kAdvertMessageSeconds = 2.0f;
constexpr int kLunarGiftGems = 20;

std::tm DeviceLocalTime() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

bool ClipPlays(const cv::Object* obj) {
    if (!obj || !obj->activeInHierarchy())
        return false;
    auto* anim = obj->GetComponent<cv::Animation>();
    return anim && anim->IsPlaying();
}

} // namespace

bool GameManager::IsVideoRefused() const {
    return run_.State() == GameState::SHOP || ClipPlays(refs_.objGameover) || ClipPlays(refs_.objBreaktime) ||
           (refs_.objRebirth && refs_.objRebirth->activeSelf());
}

void GameManager::GrantRewardGold(int64_t gold) {
    AddGold(gold);
    SaveGold();
    SaveAcquiredGold();
}

// The hero does not store its counters at game over, where the videos are watched: the grant does.
void GameManager::GrantRewardGems(int gems) {
    ports_.hero->AddGem(gems);
    Prefs::SetInt(Key(SaveKeys::gem), ports_.hero->GetGem());
}

// A warning-style notice, but in the language's text font: these are sentences, not numbers.
void GameManager::ShowAdvertMessage(const std::string& key) {
    PickupMessage({0, 0, 0}, cv::Localization::Get(key), 2, kAdvertMessageSeconds);
    cv::Object* message = pools_.Last(PoolKind::Message);
    cv::Object* labelObj = message ? message->FindChild("Label") : nullptr;
    if (auto* label = labelObj ? labelObj->GetComponent<cv::UILabel>() : nullptr)
        label->font = cv::Localization::Language() == "Korean" ? fonts_.krFont : fonts_.pickupFont;
}

void GameManager::ProceedLunarNewYearEvent() {
    if (!InLunarNewYear(localClock_ ? localClock_() : DeviceLocalTime()))
        return;
    GrantRewardGems(kLunarGiftGems);
    ShowAdvertMessage("LunarEventReward");
    cv::Log::Write("Lunar New Year gift");
}

// ---------------------------------------------------------------------------------------------------------
// The share panel of the boss-kill snapshot.

void GameManager::ActiveShare() {
    if (refs_.objShare && refs_.objShare->activeSelf())
        return;
    shareFoundState_ = run_.State();
    shareFoundTimeScale_ = cv::Time::TimeScale();
    if (refs_.objShare)
        refs_.objShare->SetActive(true);
    run_.SetState(GameState::PAUSE);
    cv::Time::SetTimeScale(0);
}

// Back to what the panel was opened over: the clear panel stays CLEAR, a paused run stays paused.
void GameManager::DeactiveShare() {
    if (!refs_.objShare || !refs_.objShare->activeSelf())
        return;
    refs_.objShare->SetActive(false);
    run_.SetState(shareFoundState_);
    cv::Time::SetTimeScale(shareFoundTimeScale_);
    ports_.share->ReleaseSnapshot();
    if (slot_.Stage() == 1)
        ports_.tutorials->CheckTutorialViral();
}

void GameManager::ShareFacebook() { cv::Log::Write("ShareFacebook"); }
void GameManager::ShareTwitter() { cv::Log::Write("ShareTwitter"); }

void GameManager::ScreenshotPause() { cv::Time::SetTimeScale(1 - cv::Time::TimeScale()); }

} // namespace corvane
