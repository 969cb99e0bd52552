// The run's tutorials, tips and prompts: one table of flags (frontend/TutorialFlags), each panel shown at
// most once per device, its flag stored as it shows; a panel that pauses the run gives back the state it
// found when it goes.
#include <array>

#include "frontend/TipCues.h"
#include "persistence/EncryptedPlayerPrefs.h"
#include "persistence/SaveDomains.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/ui/UIButton.h"
#include "run/GameManager.h"

namespace corvane {
namespace {

constexpr cv::Object* RunRefs::*kPanels[kTutorials] = {
    &RunRefs::objTutorial,   &RunRefs::objCharacterUp, &RunRefs::objItemUp,  &RunRefs::objTipAbility,
    &RunRefs::objTipPotion,  &RunRefs::objTipAngel,    &RunRefs::objTipAir,  &RunRefs::objTipChest,
    &RunRefs::objTipTooltip, &RunRefs::objTipShop,     &RunRefs::objTipDeco, &RunRefs::objTipCharge,
    &RunRefs::objTipSpecial, &RunRefs::objViral1,      &RunRefs::objViral2,  &RunRefs::objViral3,
    &RunRefs::objViral4,     &RunRefs::objViral5};

void Show(cv::Object* obj, bool on) {
    if (obj)
        obj->SetActive(on);
}

constexpr int kViral2Gems = 3;
constexpr int64_t kViral4Gold = 200;

} // namespace

cv::Object* GameManager::TutorialPanel(Tutorial t) const {
    return refs_.*kPanels[static_cast<std::size_t>(t)];
}

void GameManager::LoadTutorialState() {
    tutorials_.Load([](const char* key) { return SaveDomains::GetInt(key, 0); });
}

bool GameManager::ShowTutorial(Tutorial t) {
    if (!tutorials_.MayShow(t, run_.State(), run_.IsAdsEnabled()))
        return false;
    const TutorialInfo& info = TutorialFlags::Info(t);
    tutorials_.SetShown(t);
    EncryptedPlayerPrefs::SetInt(info.key, 1);
    Show(TutorialPanel(t), true);
    if (info.pauses) {
        tutorials_.Remember(t, run_.State());
        run_.SetState(GameState::PAUSE);
        cv::Time::SetTimeScale(0);
    }
    return true;
}

void GameManager::HideTutorial(Tutorial t) {
    Show(TutorialPanel(t), false);
    if (!TutorialFlags::Info(t).pauses)
        return;
    // What was under the panel comes back as it was: the game-over screen under a prompt, the pause panel
    // under a tip opened from it.
    const GameState found = tutorials_.Found(t);
    run_.SetState(found);
    cv::Time::SetTimeScale(found == GameState::PAUSE ? 0.0f : 1.0f);
}

void GameManager::SetPlayerDeath(bool dead) {
    if (dead && !run_.IsPlayerDeath())
        deathMonsterLevel_ = GetMonsterLevel();
    run_.SetPlayerDeath(dead);
}

// The game over lowers the monster level: the prompts count the level the hero fell at. The fourth, a
// gift, waits for the third fall; the fifth, the thanks, for a kingdom saved (once a run: it is not read
// back). Each waits for those before it to be answered.
void GameManager::CheckTutorialViral() {
    const int level = run_.IsPlayerDeath() ? deathMonsterLevel_ : GetMonsterLevel();
    if (auto due = tutorials_.ViralDue(run_.State(), level)) {
        ShowTutorial(*due);
        return;
    }
    if (run_.State() != GameState::GAMEOVER)
        return;
    const ResultData& result = score_.Result();
    if (!(TipCues::Viral4Due(result.deathCount) && ShowTutorial(Tutorial::Viral4)) &&
        TipCues::Viral5Due(result.saveKingdom))
        ShowTutorial(Tutorial::Viral5);
}

void GameManager::CheckTutorialTips() {
    const bool artifactPanelOpen = run_.IsGetArtifact();
    const bool artifactPanelClosed = TipCues::ArtifactPanelClosed(artifactPanelWasOpen_, artifactPanelOpen);
    artifactPanelWasOpen_ = artifactPanelOpen;
    // The run's own first words come first: the start tutorial, after the stage title.
    if (run_.State() != GameState::PLAY || !tutorials_.IsShown(Tutorial::Start) || IsStageTitlePlaying())
        return;
    if (artifactPanelClosed)
        ActiveTutorialTipAbility();
    // The angel once she is well on the screen, where a finger can reach her.
    if (!tutorials_.IsShown(Tutorial::TipAngel) && refs_.objAngel && refs_.objAngel->activeSelf() &&
        TipCues::InView(refs_.objAngel->localPosition.x))
        ActiveTutorialTipAngel();
    // The purse's invitations come once the hero is on his way, not stacked on the first tips at the start.
    const bool walking = ports_.hero->GetState() != CharState::READY;
    if (walking && !tutorials_.IsShown(Tutorial::Character)) {
        HeroPort& hero = *ports_.hero;
        const std::array<int, 4> levels = {hero.GetStr(), hero.GetDex(), hero.GetInt(), hero.GetEnd()};
        std::array<int, 4> prices{}; // 0: at the cap
        for (std::size_t s = 0; s < levels.size(); ++s)
            if (levels[s] + 1 <= hero.GetMaxLevel()) {
                const CharacterProperty& next = GetCharacterRow(levels[s] + 1);
                prices[s] = std::array<int, 4>{next.strMoney, next.dexMoney, next.intMoney, next.hpMoney}[s];
            }
        if (TipCues::CharacterTipDue(hero.GetGem(), prices))
            ActiveTutorialCharacter();
    }
    if (walking && !tutorials_.IsShown(Tutorial::Item) && ports_.shop->CanAffordAnItem())
        ActiveTutorialItem();
}

void GameManager::DeactiveTutorialCharacter() { HideTutorial(Tutorial::Character); }
void GameManager::DeactiveTutorialItem() { HideTutorial(Tutorial::Item); }
void GameManager::DeactiveTutorialTipAbility() { HideTutorial(Tutorial::TipAbility); }
void GameManager::DeactiveTutorialTipPotion() { HideTutorial(Tutorial::TipPotion); }
void GameManager::DeactiveTutorialTipCharge() { HideTutorial(Tutorial::TipCharge); }
void GameManager::DeactiveTutorialTipSpecial() { HideTutorial(Tutorial::TipSpecial); }
void GameManager::DeactiveTutorialViral1() { HideTutorial(Tutorial::Viral1); }
void GameManager::DeactiveTutorialViral2() { HideTutorial(Tutorial::Viral2); }
void GameManager::DeactiveTutorialViral3() { HideTutorial(Tutorial::Viral3); }
void GameManager::DeactiveTutorialViral4() { HideTutorial(Tutorial::Viral4); }
void GameManager::DeactiveTutorialViral5() { HideTutorial(Tutorial::Viral5); }

// The shop's tabs are the shop's: until it opens on one, the shop opens as it does.
void GameManager::AcceptTutorialCharacter() {
    DeactiveTutorialCharacter();
    OpenShop();
}

void GameManager::AcceptTutorialItem() {
    DeactiveTutorialItem();
    OpenShop();
}

// As the potion button does: the same refusals (none left, health full) hold.
void GameManager::AcceptTutorialPotion() {
    DeactiveTutorialTipPotion();
    if (cv::Object* button = FindMainUI("HPPotionButton"))
        if (auto* b = button->GetComponent<cv::UIButton>())
            b->Click();
}

void GameManager::AcceptTutorialViral1() {
    DeactiveTutorialViral1();
    DropGem(1, {});
}

void GameManager::AcceptTutorialViral2() {
    DeactiveTutorialViral2();
    DropGem(kViral2Gems, {});
}

void GameManager::AcceptTutorialViral3() {
    ports_.storePage->OpenStorePage();
    DeactiveTutorialViral3();
}

void GameManager::AcceptTutorialViral4() {
    DeactiveTutorialViral4();
    DropCoin(kViral4Gold, {});
}

} // namespace corvane
