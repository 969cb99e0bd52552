// The run's score and the stage's high score, the slot's run statistics, the result screen and the grade.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "persistence/EncryptedPlayerPrefs.h"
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

bool Shown(const cv::Object* obj) { return obj && obj->activeSelf(); }

} // namespace

void GameManager::AddScore(int score, cv::Vec3 pos) {
    // Saturates: a long run of big combos must not wrap the score negative.
    const int64_t sum = static_cast<int64_t>(curScore) + score;
    curScore = static_cast<int>(
        std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    if (curScore > highScore) {
        highScore = curScore;
        SaveHighscore();
    }
    UpdateScore();
    PickupMessage(pos, std::to_string(score), 3, 1.0f);
}

void GameManager::UpdateScore() {
    if (labelScore)
        labelScore->text = std::to_string(curScore);
}

void GameManager::SaveScore() { Prefs::SetInt(saveTempString + SaveKeys::curscore, curScore); }

void GameManager::LoadCurScore() { curScore = Prefs::GetInt(saveTempString + SaveKeys::curscore, curScore); }

void GameManager::AddDeath() {
    ++resultData.deathCount;
    Prefs::SetInt(saveTempString + SaveKeys::deathCount, resultData.deathCount);
    if (resultData.deathCount >= kNotAfraidDeaths)
        ports_.achievements->UnlockProgressNotAfraidAchievement();
}

void GameManager::AddSaveKingdom() {
    ++resultData.saveKingdom;
    Prefs::SetInt(saveTempString + SaveKeys::saveKingdom, resultData.saveKingdom);
    ports_.achievements->UnlockProgressBeginningAchievement();
}

std::string GameManager::GetSringClearTime(double seconds) {
    if (!(seconds > 0))
        seconds = 0;
    // Total hours: a slot played for more than a day must not show less than it was played.
    const auto whole = static_cast<long long>(std::floor(seconds));
    char text[64];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", whole / 3600, whole / 60 % 60, whole % 60);
    return text;
}

int GameManager::GetIntClearTime(double seconds) {
    const double ms = std::trunc(seconds * 1000.0);
    if (std::isnan(ms))
        return 0;
    if (ms >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (ms <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(ms);
}

void GameManager::SetResultLabel(const std::string& object, const std::string& caption,
                                 const std::string& value) {
    // The panel's own child first: the label names are common words other panels may use.
    cv::Object* obj = objResult ? objResult->FindChild(object) : nullptr;
    if (!obj)
        obj = cv::Object::Find(object);
    auto* label = obj ? obj->GetComponent<cv::UILabel>() : nullptr;
    if (label)
        label->text = cv::Localization::Get(caption) + " " + value;
}

void GameManager::UpdateResult() {
    const ResultData& r = resultData;
    SetResultLabel("Acquired Gold", "AcquiredGold", std::to_string(r.goldAmount));
    SetResultLabel("Clear Time", "ClearTime", GetSringClearTime(r.playTime));
    SetResultLabel("Save Kingdom", "SaveKingdom", std::to_string(r.saveKingdom));
    SetResultLabel("Death", "Death", std::to_string(r.deathCount));
    SetResultLabel("Kill Monster", "KillMonster", std::to_string(r.killTotal));
    SetResultLabel("Max Kill", "MaxKill", std::to_string(r.maxKill));
    clearTime = GetIntClearTime(r.playTime);
    ports_.leaderboard->PostClearTime(clearTime);
    Prefs::SetInt(saveTempString + SaveKeys::clearTime, clearTime);
}

void GameManager::OnClick() {
    if (Shown(objEnding) && isCanEndingTouch) {
        objEnding->SetActive(false);
        if (objCredit)
            objCredit->SetActive(true);
    } else if (Shown(objResult)) {
        objResult->SetActive(false);
        if (objCredit)
            objCredit->SetActive(true);
    } else if (Shown(objCredit)) {
        ports_.adverts->ReleaseRewardVideo();
        cv::SceneManager::LoadScene("MenuScene");
    }
}

std::string GameManager::GradeKey(int gradeCount) {
    static constexpr int kUpper[] = {10, 20, 30, 45, 60, 80, 103};
    int grade = 1;
    for (int upper : kUpper) {
        if (gradeCount < upper)
            break;
        ++grade;
    }
    return "Grade" + std::to_string(grade);
}

std::string GameManager::GetGrade() const { return cv::Localization::Get(GradeKey(GradeCount)); }

} // namespace corvane
