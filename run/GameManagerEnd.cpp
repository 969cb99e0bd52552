// The end of a try and of a stage on the run controller: the game-over panel and what it readies for the
// next try, the retry, the end of a rest, the rebirth, the stage's end with the clear panel, and the two
// endings of the last stage.
#include <algorithm>
#include <string>

#include "frontend/Edition.h"
#include "persistence/EncryptedPlayerPrefs.h"
#include "persistence/SaveKeys.h"
#include "platform/anim/Animation.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/ui/Localization.h"
#include "platform/ui/UILabel.h"
#include "run/GameManager.h"
#include "run/GameOverRules.h"

namespace corvane {
namespace {

using Prefs = EncryptedPlayerPrefs;

constexpr float kMessageSeconds = 2;
constexpr float kEndingTouchDelay = 1;
constexpr int kStageCount = SaveKeys::STAGE_COUNT;

bool Shown(const cv::Object* obj) { return obj && obj->activeSelf(); }

void Show(cv::Object* obj, bool on) {
    if (obj)
        obj->SetActive(on);
}

cv::UILabel* LabelOf(cv::Object* obj) { return obj ? obj->GetComponent<cv::UILabel>() : nullptr; }

void SetText(cv::Object* obj, const std::string& text) {
    if (cv::UILabel* label = LabelOf(obj))
        label->text = text;
}

// "Attempt Count" with its word "Count" replaced by the try number, in every language's own order.
std::string RetryCountText(int count) {
    std::string text = cv::Localization::Get("RetryCount");
    if (const auto at = text.find("Count"); at != std::string::npos)
        text.replace(at, 5, std::to_string(count));
    return text;
}

bool IsClipPlaying(const cv::Object* obj) {
    if (!obj || !obj->activeInHierarchy())
        return false;
    auto* anim = obj->GetComponent<cv::Animation>();
    return anim && anim->IsPlaying();
}

} // namespace

// ---------------------------------------------------------------------------------------------------------
// Game over.

void GameManager::GameOverSetData() {
    // Saved while the state still counts the run's gold: the resting states keep the autosave off it.
    Autosave();
    run_.SetState(GameState::GAMEOVER);
    Show(refs_.objGameover, true);
    ports_.adverts->ShowBanner();
    ShowRewardVideoOffers();
    ShowGameOverFigures();
    KeepNextTryData();
}

void GameManager::ShowRewardVideoOffers() {
    cv::Object* panel = refs_.objGameover;
    if (!panel)
        return;
    const bool loaded = ports_.adverts->IsRewardVideoLoaded();
    if (loaded)
        wallet_.SetLastGold(wallet_.Gold());
    const GameOverRules::WatchOffer offer = GameOverRules::ChooseWatchOffer(loaded, GetRewardGold());
    cv::Object* gold = panel->FindChild("WatchButton2");
    Show(panel->FindChild("WatchButton"), offer.gems);
    Show(gold, offer.gold);
    if (offer.gold && gold)
        SetText(gold->FindChild("Label"), offer.goldLabel);
}

void GameManager::ShowGameOverFigures() {
    cv::Object* figures = refs_.objGameover ? refs_.objGameover->FindChild("Figures") : nullptr;
    if (!figures)
        return;
    auto line = [&](const char* name, const std::string& caption, const std::string& value) {
        SetText(figures->FindChild(name), caption + " " + value);
    };
    const int64_t gained = std::max<int64_t>(0, wallet_.Gold() - wallet_.StartGold());
    line("Score", cv::Localization::Get("Score"), std::to_string(score_.Score()));
    line("Kill", cv::Localization::Get("KillMonster"),
         std::to_string(end_.RunKills(score_.Result().killTotal)));
    line("Gold", cv::Localization::Get("AcquiredGold"), "+" + FormatGold(gained));
    SetText(figures->FindChild("Try"), RetryCountText(slot_.RetryCount()));
    if (cv::Object* rebirth = refs_.objGameover->FindChild("RebirthButton"))
        SetText(rebirth->FindChild("Price"), std::to_string(GameOverRules::RebirthPrice(slot_.Rebirths())));
}

void GameManager::KeepNextTryData() {
    if (run_.IsEndless()) {
        // The next endless run starts from scratch.
        Prefs::SetString(Key(SaveKeys::GameState), SaveKeys::GameStateNew);
        Prefs::SetFloat(Key(SaveKeys::distance), 0.0f);
    } else {
        Prefs::SetInt(Key(SaveKeys::curscore), 0);
        // The hero's own count too: a later save of the hero (the shop) must not write the keys back.
        HeroPort& hero = *ports_.hero;
        hero.AddKey(-hero.GetKey());
        Prefs::SetInt(Key(SaveKeys::key), 0);
        hero.SetHPPotion(1);
        Prefs::SetInt(Key(SaveKeys::hpPotion), 1);
        hero.SetManaPotion(1);
        Prefs::SetInt(Key(SaveKeys::manaPotion), 1);
        ports_.shop->PotionUpdate();
    }
    schedule_.SetLevel(GameOverRules::MonsterLevelAfterGameOver(schedule_.Level(), run_.IsEndless()));
    SaveMonsterLv();
}

// ---------------------------------------------------------------------------------------------------------
// Retry and the end of a rest.

void GameManager::Retry(int type) {
    if (IsGameoverAnimationPlaying() || Shown(refs_.objTipShop) || Shown(refs_.objRebirth))
        return;
    if (!end_.Leave())
        return;
    if (type != 2 && run_.IsAdsEnabled())
        ports_.adverts->ShowRetryInterstitialAd();
    DisablePause();
    StopRainAmbient();
    score_.SetScore(0);
    // The next try starts at full health.
    Prefs::SetInt(Key(SaveKeys::curHp), ports_.hero->GetHPMax());
    ports_.adverts->ReleaseRewardVideo();
    cv::SceneManager::LoadScene("MainScene");
}

void GameManager::Keepon() {
    if (IsClipPlaying(refs_.objBreaktime) || run_.State() == GameState::SHOP)
        return;
    Show(refs_.objBreaktime, false);
    run_.SetState(GameState::PLAY);
    ports_.hero->OnPressGo();
    PlayWorldMusic("sfx_bgm_stage_01", 0.35f);
    ports_.adverts->HideBanner();
    if (IsChance(50) && run_.IsAdsEnabled())
        ports_.adverts->ShowRetryInterstitialAd();
}

// ---------------------------------------------------------------------------------------------------------
// The end of a stage.

void GameManager::EndGame(float waitSecond) { StartCoroutine(EndGameRoutine(waitSecond)); }

cv::Routine GameManager::EndGameRoutine(float waitSecond) {
    co_await cv::WaitSeconds(waitSecond);
    // A hero who fell meanwhile has the game-over panel: the stage's end shows nothing over it.
    if (run_.IsPlayerDeath())
        co_return;
    Prefs::SetInt(SaveKeys::CallBossKey(slot_.Prefix(), slot_.PosStage()), 0);
    const bool clearedBefore = IsClearedStage();
    const GameOverRules::StageEnd end =
        GameOverRules::ChooseStageEnd(clearedBefore, clearedBefore ? cv::Random::RangeExclusive(0, 100) : 0);
    if (end.artifact)
        ports_.artifacts->GetArtifactForEndless(0);
    StopWorldMusic();
    PlayWorldSound("sfx_se_stage_clear_01", 0.65f);

    co_await cv::WaitSeconds(end.wait);
    if (run_.IsPlayerDeath())
        co_return;
    if (slot_.PosStage() >= kStageCount - 1) {
        ShowLastStageEnding();
        co_return;
    }
    // The first clear of stage 1 is reported by the clear itself, once a run.
    PlayWorldMusic("sfx_bgm_bad_ending", 0.35f);
    ClearStage();
}

void GameManager::ShowLastStageEnding() {
    if (GameOverRules::IsRealEnding(ports_.artifacts->GetArtifactCount(GameOverRules::kArtifactKinds)))
        end_.SetBadEnding(false);
    // Neither the back key nor the pause opens over an ending.
    run_.SetState(GameState::CLEAR);
    ports_.achievements->UnlockProgressWelldoneAchievement();
    // Saved before the ending's presentation starts the slot's story afresh, which this save must not undo.
    Autosave();
    if (end_.IsBadEnding()) {
        PlayWorldMusic("sfx_bgm_bad_ending", 0.35f);
        Show(refs_.objRealEnding, false);
        Show(refs_.objBadEnding, true);
        const std::string hint = GameOverRules::EndingHintKey(cv::Random::Range(1, 7));
        if (refs_.objBadEnding)
            SetText(refs_.objBadEnding->FindChild("Label"), hint.empty() ? "" : cv::Localization::Get(hint));
        ShowEnding();
        Invoke("EnableEndingTouch", kEndingTouchDelay);
    } else {
        Show(refs_.objBadEnding, false);
        Show(refs_.objRealEnding, true);
        Show(refs_.objPrincess, true);
        PlayWorldMusic("sfx_bgm_good_ending", 0.35f);
        ports_.achievements->UnlockProgressPrincessAchievement();
        // Her celebration opens the ending panel and lets it take touches.
        ports_.princess->Jump();
    }
    Show(refs_.objMainUI, false);
}

void GameManager::OpenResult() {
    if (!Shown(refs_.objEnding))
        return; // a tap went on to the credits already
    Show(refs_.objEnding, false);
    Show(refs_.objResult, true);
    UpdateResult();
}

void GameManager::EndingSetData() {
    Prefs::SetInt(Key(SaveKeys::curscore), 0);
    Prefs::SetInt(Key(SaveKeys::key), 0);
    Prefs::SetInt(Key(SaveKeys::hpPotion), 1);
    Prefs::SetInt(Key(SaveKeys::manaPotion), 1);
    // Gold is a 64-bit value: written with the int setter it would fail its check on every later read.
    Prefs::SetLong(Key(SaveKeys::gold), 0);
    // The starting kit also hands out a new hero's gems; the player keeps their own, or the next gem home
    // would store the kit's count over them.
    HeroPort& hero = *ports_.hero;
    const int gems = hero.GetGem();
    hero.ItemInit();
    hero.SaveItemAll();
    hero.AddGem(gems - hero.GetGem());
    Prefs::SetInt(Key(SaveKeys::monLv), 1);
}

// ---------------------------------------------------------------------------------------------------------
// Rebirth.

void GameManager::ClickRebirth() {
    if (Shown(refs_.objTipShop) || Shown(refs_.objRebirth) || end_.IsLeaving())
        return;
    if (GameOverRules::IsRebirthLimit(slot_.Rebirths())) {
        DisplayError(cv::Localization::Get("LimitRebirth"), kMessageSeconds, 0);
        return;
    }
    end_.SetRequireGems(GameOverRules::RebirthPrice(slot_.Rebirths()));
    if (cv::Object* gem = refs_.objRebirth ? refs_.objRebirth->FindChild("Gem") : nullptr)
        SetText(gem->FindChild("Label"), std::to_string(end_.RequireGems()));
    Show(refs_.objRebirth, true);
}

void GameManager::Rebirth() {
    // Only the open dialog's accept: its price is set, and a second press in the frame finds it closed.
    if (!Shown(refs_.objRebirth))
        return;
    Show(refs_.objRebirth, false);
    if (ports_.hero->GetGem() < end_.RequireGems()) {
        DisplayError(cv::Localization::Get("MoreGem"), kMessageSeconds, 0);
        return;
    }
    if (!end_.Leave())
        return;
    ports_.hero->AddGem(-end_.RequireGems());
    RebirthSetData();
    ports_.hero->OnReviveEffect();
    ports_.hero->ReviveAnimation();
    StopWorldMusic();
    PlayWorldSound("sfx_se_revive", 0.65f);
    slot_.AddRebirth();
    Prefs::SetInt(Key(SaveKeys::RebirthCount), slot_.Rebirths());
    Show(refs_.objGameover, false);
    ports_.artifacts->GetArtifactForEndless(2);
    Invoke("RebirthRetry", GameOverRules::kRebirthWait);
    InitRetryCount();
}

void GameManager::RebirthSetData() {
    HeroPort& hero = *ports_.hero;
    if (Edition::AppId() == Edition::kAdFreeAppId)
        hero.AddGem(10);
    for (const char* stat : {SaveKeys::str, SaveKeys::dex, SaveKeys::int_, SaveKeys::end})
        Prefs::SetInt(Key(stat), 0);
    Prefs::SetInt(Key(SaveKeys::key), 0);
    Prefs::SetInt(Key(SaveKeys::hpPotion), 1);
    Prefs::SetInt(Key(SaveKeys::manaPotion), 1);
    Prefs::SetLong(Key(SaveKeys::gold), 0);
    const int gems = hero.GetGem();
    Prefs::SetInt(Key(SaveKeys::gem), gems);
    hero.ItemInit();
    hero.SaveItemAll();
    // The starting kit also hands out a new hero's gems; the reborn hero keeps its own, on the label too.
    hero.AddGem(gems - hero.GetGem());
    Prefs::SetInt(Key(SaveKeys::monLv), 1);
    Prefs::SetString(SaveKeys::SlotPrefix(slot_.PosSlot()) + SaveKeys::StateStage,
                     SaveKeys::StateStageInitial);
    Prefs::SetInt(SaveKeys::StagePos, 0);
}

void GameManager::RebirthRetry() {
    ports_.adverts->ReleaseRewardVideo();
    cv::SceneManager::LoadScene("MainScene");
}

void GameManager::InitRetryCount() {
    for (int s = 0; s < kStageCount; ++s)
        Prefs::SetInt(SaveKeys::RetryCountKey(slot_.Prefix(), s), 0);
}

void GameManager::DisplayRetryCount() {
    DisplayError(RetryCountText(slot_.RetryCount()), kMessageSeconds, 4);
}

void GameManager::ReviveCharacter() { Show(cv::Object::Find("Character"), true); }

} // namespace corvane
