// The boss button on the run controller: its announcement for a boss met before, and the call that brings
// a stage's boss at once; and the ending panel the princess's celebration ends in.
#include <functional>
#include <string>

#include "frontend/SoundManager.h"
#include "platform/anim/Animation.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/ui/Localization.h"
#include "run/GameManager.h"

namespace corvane {
namespace {

// Where a called boss stands: nearer than a walking one, and in front of the monsters' depth.
const cv::Vec3 kCalledBossPlace{500, -90, -2};
constexpr float kMessageSeconds = 3;
constexpr float kFxDepth = -5;
// How long the ending's text stands before the result screen replaces it.
constexpr float kEndingSeconds = 6;

} // namespace

void GameManager::ReadyCallBoss() {
    if (refs_.objBossButton)
        refs_.objBossButton->SetActive(true);
    DisplayError(cv::Localization::Get("End1"), kMessageSeconds, 0);
    Invoke("SecondMessage", kMessageSeconds);
}

void GameManager::SecondMessage() { DisplayError(cv::Localization::Get("End2"), kMessageSeconds, 0); }

void GameManager::ClickCallBoss(int num) {
    // A stage never has two bosses: once one is out, by the button or by the spawner, a call does nothing.
    if (schedule_.IsBossStage())
        return;
    if (num == 0)
        num = slot_.Stage();
    const int row = num * 10 - 1;
    if (row < 0 || row >= static_cast<int>(tables_.Monsters().size())) {
        cv::Log::Warning("ClickCallBoss: no boss for stage " + std::to_string(num));
        return;
    }
    schedule_.SetBossStage(true);
    if (refs_.objBossButton)
        refs_.objBossButton->SetActive(false);

    cv::Object* boss = TakeMonster(kCalledBossPlace, RunLook::ObjectSize);
    ports_.monsters->SetData(boss, tables_.MonsterRow(row), 2);
    ports_.monsters->UpdateSpeed(boss);
    boss->localScale = RunLook::DoubleSize;
    boss->SetActive(true);
    ports_.monsters->UpdateHpBar(boss);

    const cv::Vec3 at = boss->GetPosition();
    ports_.effects->Play_Fx("FX_Heal", {at.x, at.y, kFxDepth}, 1.1f);
    PlayWorldSound("sfx_se_boss_appearance_effect_01", 0.65f);
    Shake(0.2f, 0.005f);
}

bool GameManager::IsThereDragon() const {
    constexpr int kDragonLevel = 60;
    std::function<bool(const cv::Object*)> visit = [&](const cv::Object* root) {
        for (const cv::Object* obj : root->children()) {
            if (!obj->activeInHierarchy())
                continue; // idle in its pool
            if (ports_.monsters->IsLiveMonster(obj) && ports_.monsters->GetLevel(obj) >= kDragonLevel)
                return true;
            if (visit(obj))
                return true;
        }
        return false;
    };
    return refs_.stagePool && visit(refs_.stagePool);
}

void GameManager::ShowEnding() {
    if (!refs_.objEnding || refs_.objEnding->activeSelf())
        return;
    refs_.objEnding->SetActive(true);
    if (auto* anim = refs_.objEnding->GetComponent<cv::Animation>())
        anim->Play();
    // The ending's presentation: the slot's hero starts the story afresh, the kingdom saved counts, and the
    // result screen follows unless a tap has gone on to the credits.
    EndingSetData();
    AddSaveKingdom();
    Invoke("OpenResult", kEndingSeconds);
}

} // namespace corvane
