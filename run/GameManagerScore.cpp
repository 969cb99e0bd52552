// The run's score and the stage's high score, the slot's run statistics, the result screen and the grade.
#include <string>

#include "persistence/EncryptedPlayerPrefs.h"
#include "persistence/SaveDomains.h"
#include "persistence/SaveKeys.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/ui/Localization.h"
#include "platform/ui/UILabel.h"
#include "run/GameManager.h"

namespace corvane {
namespace {

using Prefs = EncryptedPlayerPrefs;

constexpr int kNotAfraidDeaths = 100;

// A null screen counts as not shown, so OnClick can pass its screens without checking them.
bool Shown(const cv::Object* obj) { return obj && obj->activeSelf(); }

} // namespace

// Adds the points, saves the high score when score_ asks for it, then refreshes the label. The
// floating text shows the points just added, not the total.
void GameManager::AddScore(int score, cv::Vec3 pos) {
    if (score_.Add(score))
        SaveHighscore();
    UpdateScore();
    PickupMessage(pos, std::to_string(score), 3, 1.0f);
}

void GameManager::UpdateScore() {
    if (refs_.labelScore)
        refs_.labelScore->text = std::to_string(score_.Score());
}

void GameManager::SaveScore() { Prefs::SetInt(Key(SaveKeys::curscore), score_.Score()); }

// The current score is also the default, so a missing key leaves it unchanged.
void GameManager::LoadCurScore() {
    score_.SetScore(SaveDomains::GetInt(Key(SaveKeys::curscore), score_.Score()));
}

// The count is saved at each death. The 99th only saves; the 100th and every later one also call
// the unlock, so that call has to bear repeating.
void GameManager::AddDeath() {
    const int deaths = score_.AddDeath();
    Prefs::SetInt(Key(SaveKeys::deathCount), deaths);
    if (deaths >= kNotAfraidDeaths)
        ports_.achievements->UnlockProgressNotAfraidAchievement();
}

void GameManager::AddSaveKingdom() {
    Prefs::SetInt(Key(SaveKeys::saveKingdom), score_.AddSaveKingdom());
    ports_.achievements->UnlockProgressBeginningAchievement();
}

void GameManager::SetResultLabel(const std::string& object, const std::string& caption,
                                 const std::string& value) {
    // The panel's own child first: the label names are common words other panels may use.
    cv::Object* obj = refs_.objResult ? refs_.objResult->FindChild(object) : nullptr;
    // Falls back to a search by name outside the panel; if that finds nothing either, the line is
    // skipped silently.
    if (!obj)
        obj = cv::Object::Find(object);
    auto* label = obj ? obj->GetComponent<cv::UILabel>() : nullptr;
    if (label)
        label->text = cv::Localization::Get(caption) + " " + value;
}

// The first argument of each call is an object name, with spaces, and the second a localization
// key, without them; they are not interchangeable.
void GameManager::UpdateResult() {
    const ResultData& r = score_.Result();
    SetResultLabel("Acquired Gold", "AcquiredGold", std::to_string(r.goldAmount));
    SetResultLabel("Clear Time", "ClearTime", GetSringClearTime(r.playTime));
    SetResultLabel("Save Kingdom", "SaveKingdom", std::to_string(r.saveKingdom));
    SetResultLabel("Death", "Death", std::to_string(r.deathCount));
    SetResultLabel("Kill Monster", "KillMonster", std::to_string(r.killTotal));
    SetResultLabel("Max Kill", "MaxKill", std::to_string(r.maxKill));
    // Must come before the save at the end, which reads the clear time back from score_.
    score_.SetClearTime(GetIntClearTime(r.playTime));
    ports_.leaderboard->PostClearTime(r.playTime);
    Prefs::SetInt(Key(SaveKeys::clearTime), score_.ClearTime());
}

// RunFlow decides from the visible screens and the touch flag; this method only carries the choice
// out.
void GameManager::OnClick() {
    switch (RunFlow::ChooseEndingClick(Shown(refs_.objEnding), run_.IsEndingTouchable(),
                                       Shown(refs_.objResult), Shown(refs_.objCredit))) {
    case RunFlow::EndingClick::EndingToCredit:
        ShowCreditInsteadOf(refs_.objEnding);
        break;
    case RunFlow::EndingClick::ResultToCredit:
        ShowCreditInsteadOf(refs_.objResult);
        break;
    case RunFlow::EndingClick::LeaveToMenu:
        ports_.adverts->ReleaseRewardVideo();
        cv::SceneManager::LoadScene("MenuScene");
        break;
    case RunFlow::EndingClick::None:
        break;
    }
}

// The screen must not be null, while the story and credit objects may be. Both stories are hidden
// whichever one was showing.
void GameManager::ShowCreditInsteadOf(cv::Object* screen) {
    screen->SetActive(false);
    for (cv::Object* story : {refs_.objRealEnding, refs_.objBadEnding})
        if (story)
            story->SetActive(false);
    if (refs_.objCredit)
        refs_.objCredit->SetActive(true);
}

// The grade count picks a localization key, so the result is text in the player's language and not
// fit for comparing.
std::string GameManager::GetGrade() const { return cv::Localization::Get(GradeKey(score_.GradeCount())); }

} // namespace corvane
