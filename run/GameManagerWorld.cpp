// The scrolling world on the run controller: the backdrop, ground tiles and weather at the start, the spawn
// schedule of every fixed step (scenery and chests, monster groups, elites, the stage boss, the angel, the
// bonfire), the distance, the monster level with its progress label, break time and the twelve stages.
#include <algorithm>
#include <cstddef>
#include <string>

#include "frontend/SoundManager.h"
#include "persistence/EncryptedPlayerPrefs.h"
#include "persistence/SaveKeys.h"
#include "platform/anim/Animation.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/res/Resources.h"
#include "platform/ui/Localization.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITexture.h"
#include "run/DecoManager.h"
#include "run/GameManager.h"
#include "run/LandManager.h"
#include "run/StageModel.h"
#include "run/Weather.h"

namespace corvane {
namespace {

using Prefs = EncryptedPlayerPrefs;

constexpr float kQuietUnits = 100; // around a bonfire nothing else is placed
constexpr float kDecoInterval = 20;
constexpr float kLevelUnits = 1000;
constexpr float kEliteDue = 500;
constexpr float kEliteInterval = 1500;
constexpr float kAngelInterval = 300;
constexpr float kAngelDelay = 1.5f;
constexpr int kTileKinds = 10;
constexpr int kMaxGroup = 7;
constexpr int kBossReadyLevel = 30; // the one level at which the rise stops for the boss
constexpr int kEliteTopRow = 58;
constexpr int kEndlessLevelCap = 63;
constexpr float kDecoComboSeconds = 0.5f;
constexpr float kMetresPerUnit = 0.2f; // 5 units make one metre

// Scene layout: where placed objects enter and stand.
const cv::Vec3 kDecoEntry{800, -155, 0};
const cv::Vec3 kBonfireEntry{800, -155, 0};
constexpr int kMonsterEntryX = 750;
constexpr float kMonsterY = -155, kEliteY = -125, kBossY = -90, kMonsterZ = -3;
constexpr float kFacingHero = -180;

void StopBody(cv::Object* obj) {
    if (auto* body = obj->GetComponent<cv::Rigidbody>())
        body->velocity = {};
}

// The picture of a placed object: its texture widget, or its world sprite.
void SetPicture(cv::Object* obj, const cv::Texture* texture) {
    if (auto* widget = obj->GetComponentInChildren<cv::UITexture>(true))
        widget->SetTexture(texture);
    else if (auto* sprite = obj->GetComponentInChildren<cv::SpriteRenderer>(true))
        sprite->texture = texture;
}

// The first component of obj that publishes the operation (components of later parts of the run).
bool CallFirst(cv::Object* obj, std::string_view method, std::span<const cv::Value> args = {}) {
    for (const auto& c : obj->components())
        if (c->GetType().FindMethod(method))
            return c->CallMethod(method, args);
    return false;
}

void SetFirstField(cv::Object* obj, std::string_view field, const cv::Value& value) {
    for (const auto& c : obj->components())
        if (const cv::FieldInfo* f = c->GetType().FindField(field); f && f->set) {
            f->set(*c, value);
            return;
        }
}

} // namespace

// ---------------------------------------------------------------------------------------------------------
// Start of the run: backdrop, ground tiles, weather.

void GameManager::PickupMap() {
    mapTexture = cv::Resources::LoadTexture("texture/map/stage" + std::to_string(posStage + 1));
    for (const char* name : {"Map1", "Map2"})
        if (cv::Object* map = cv::Object::Find(name))
            SetPicture(map, mapTexture);
    PickupTile();

    weatherState = 0;
    if (cv::Random::Range(0, 99) > 9)
        return;
    weatherState = cv::Random::Range(0, 99) >= 50 ? 2 : 1;
    if (Prefs::GetInt(SaveKeys::optionWeather, 1) == 1)
        OnWeather();
}

void GameManager::PickupTile() {
    std::string tile = "texture/tile/tile" + std::to_string(cv::Random::Range(1, kTileKinds));
    for (const char* name : {"Land1", "Land2"})
        if (cv::Object* land = cv::Object::Find(name))
            SetPicture(land, cv::Resources::LoadTexture(tile));
}

void GameManager::OnWeather() {
    if (weatherState == 0)
        return;
    ShowWeather(weatherState, true);
    if (weatherState == 1)
        StartRainAmbient();
}

void GameManager::OffWeather() {
    if (weatherState == 0)
        return;
    ShowWeather(weatherState, false);
    StopRainAmbient();
}

// ---------------------------------------------------------------------------------------------------------
// The spawn schedule, once per fixed step while the world scrolls.

bool GameManager::InQuietWindow() const {
    return (bonfireUpdateCount >= 0 && bonfireUpdateCount < kQuietUnits) ||
           (bonfireUpdateCount > bonfireMaxCount - kQuietUnits && bonfireUpdateCount <= bonfireMaxCount);
}

void GameManager::PickupDeco() {
    // Once the boss is out the stage is its own: no more scenery or chests.
    if (isBossStage || InQuietWindow())
        return;
    decoUpdateCount += updateUnit;
    if (decoUpdateCount <= kDecoInterval)
        return;
    if (cv::Random::Range(0, 99) > 80) {
        if (cv::Random::Range(0, 99) > 90)
            PlaceTreasure();
        else
            PlaceDeco();
    }
    decoUpdateCount = 0;
}

void GameManager::PlaceTreasure() {
    cv::Object* chest = treasurePool.pop();
    objTempTreasure = chest;
    chest->localPosition = kDecoEntry;
    if (!treasureTexture.empty())
        SetPicture(chest, treasureTexture[0]);
    CallFirst(chest, "UpdateSpeed");
    const cv::Value closed[] = {false};
    CallFirst(chest, "SetIsOpend", closed);
    chest->SetActive(true);
    if (!ports_.artifacts->HaveChestArtifact())
        ++countAppearChest;
}

void GameManager::PlaceDeco() {
    cv::Object* deco = decoPool.pop();
    objTempDeco = deco;
    decoPos = kDecoEntry;
    deco->localPosition = decoPos;
    int d = cv::Random::RangeExclusive(0, static_cast<int>(decoTexture.size()));
    if (auto* piece = deco->GetComponent<DecoManager>())
        piece->Place(d);
    deco->SetActive(true);
}

void GameManager::PickupMonster() {
    if (isBossStage || InQuietWindow())
        return;
    monsterUpdateCount -= updateUnit;
    angelUpdateCount -= updateUnit;
    if (isEliteMode)
        monsterEliteCount -= updateUnit;
    monsterLevelupCount -= updateUnit;

    if (monsterLevelupCount <= 0) {
        if (!isBossReady) {
            ++MonsterLevel;
            UpdateProgress(false);
        }
        if (MonsterLevel > MonsterMaxLevel) {
            MonsterLevel = MonsterMaxLevel;
            SaveMonsterLv();
            CheckReadyBoss();
        }
        monsterLevelupCount = kLevelUnits;
    }

    if (isEliteMode && monsterEliteCount <= kEliteDue) {
        PlaceElite();
        monsterEliteCount = kEliteInterval;
    } else if (monsterUpdateCount <= 0) {
        // Once the level has reached the cap of a story stage, the next group is its boss alone.
        if (!isEndlessMode && MonsterLevel >= MonsterMaxLevel)
            PlaceStageBoss();
        else
            PlaceMonsterGroup();
        monsterUpdateCount =
            cv::Random::Range(0, 99) > 9 ? cv::Random::RangeFloat(41, 322) : cv::Random::RangeFloat(41, 51);
    }

    if (angelUpdateCount <= 0) {
        angelUpdateCount = kAngelInterval;
        if (cv::Random::Range(0, 99) <= 9 && !IsAngelFlying() && MonsterLevel < MonsterMaxLevel) {
            PlayWorldSound("sfx_se_angel_appear", 0.65f);
            Invoke("ActiveAngel", kAngelDelay);
        }
    }
}

cv::Object* GameManager::TakeMonster(cv::Vec3 pos, const cv::Vec3& scale) {
    cv::Object* obj = monsterPool.pop();
    objTempMonster = obj;
    monPos = pos;
    obj->localPosition = monPos;
    monRotation = obj->localEulerAngles;
    monRotation.z = kFacingHero;
    obj->localEulerAngles = monRotation;
    obj->localScale = scale;
    StopBody(obj);
    return obj;
}

const MonsterProperty& GameManager::MonsterRow(int row) const {
    static const MonsterProperty none;
    if (monsterArray.empty())
        return none;
    return monsterArray[static_cast<std::size_t>(
        std::clamp(row, 0, static_cast<int>(monsterArray.size()) - 1))];
}

void GameManager::PlaceElite() {
    int L = MonsterLevel;
    int e = cv::Random::RangeExclusive(StageModel::EliteLowestRow(L), L);
    int row = std::min(e, kEliteTopRow);
    int x = cv::Random::Range(kMonsterEntryX, 949);
    cv::Object* m = TakeMonster({static_cast<float>(x), kEliteY, kMonsterZ}, OneHalfSize);
    ports_.monsters->SetData(m, MonsterRow(row), 1);
    ports_.monsters->UpdateSpeed(m);
    m->SetActive(true);
    ports_.monsters->DisableHpBar(m);
}

void GameManager::PlaceMonsterGroup() {
    int L = MonsterLevel;
    int e = cv::Random::RangeExclusive(StageModel::GroupLowestRow(L, posStage, isEndlessMode), L);
    int count = cv::Random::RangeExclusive(1, std::min(L - e, kMaxGroup) + 1);
    for (int i = 0; i < count; ++i) {
        int s = cv::Random::Range(50, 99);
        cv::Object* m =
            TakeMonster({static_cast<float>(kMonsterEntryX + i * s), kMonsterY, kMonsterZ}, ObjectSize);
        ports_.monsters->SetData(m, MonsterRow(e), 0);
        ports_.monsters->UpdateSpeed(m);
        m->SetActive(true);
        ports_.monsters->UpdateHpBar(m);
    }
}

void GameManager::PlaceStageBoss() {
    int e = MonsterMaxLevel - 1;
    const MonsterProperty& row = MonsterRow(e);
    cv::Object* m = TakeMonster({static_cast<float>(kMonsterEntryX), kMonsterY, kMonsterZ}, ObjectSize);
    cv::Log::Write("BOSS SETTING" + row.name);
    Prefs::SetInt(SaveKeys::CallBossKey(saveTempString, posStage), 1);
    UpdateProgress(true);
    ports_.monsters->SetData(m, row, 2);
    ports_.monsters->UpdateSpeed(m);
    m->localScale = DoubleSize;
    monPos.y = kBossY;
    m->localPosition = monPos;
    isBossStage = true;
    // An angel already on its way would fly into the boss fight: it stays home.
    CancelInvoke("ActiveAngel");
    if (objWarning)
        objWarning->SetActive(true);
    StopWorldMusic();
    PlayWorldSound("sfx_se_boss_appearance_effect_01", 0.65f);
    PlayWorldMusic(row.name == "Red Dragon" ? "sfx_bgm_finalboss" : "sfx_bgm_boss", 0.35f);
    m->SetActive(true);
    ports_.monsters->UpdateHpBar(m);
}

bool GameManager::IsAngelFlying() const {
    if (!objAngel)
        return false;
    auto* anim = objAngel->GetComponent<cv::Animation>();
    return anim && objAngel->activeInHierarchy() && anim->IsPlaying();
}

void GameManager::ActiveAngel() {
    if (!objAngel)
        return;
    objAngel->SetActive(true);
    if (auto* anim = objAngel->GetComponent<cv::Animation>())
        anim->Play("angel_pattern_" + std::to_string(cv::Random::Range(1, 4)));
}

void GameManager::PickupBonfire() {
    bonfireUpdateCount -= updateUnit;
    if (!isEndlessMode || bonfireUpdateCount > 0)
        return;
    cv::Object* bonfire = bonfirePool.pop();
    objTempBonfire = bonfire;
    bonfirePos = kBonfireEntry;
    bonfire->localPosition = bonfirePos;
    CallFirst(bonfire, "UpdateSpeed");
    SetFirstField(bonfire, "isPass", false);
    bonfire->SetActive(true);
    int L = MonsterLevel;
    bonfireUpdateCount =
        cv::Random::RangeFloat(StageModel::BonfireIntervalMin(L), StageModel::BonfireIntervalMax(L));
    bonfireMaxCount = bonfireUpdateCount;
}

void GameManager::DistanceProceed(float d) {
    varDistance += d;
    if (!objDistance)
        return;
    if (auto* label = objDistance->GetComponentInChildren<cv::UILabel>(true))
        label->text = std::to_string(static_cast<int64_t>(varDistance * kMetresPerUnit)) + "m";
}

// ---------------------------------------------------------------------------------------------------------
// Monster level and progress.

void GameManager::SetStageMonsterMaxLevel() {
    MonsterMaxLevel = isEndlessMode ? kEndlessLevelCap : posStage * 10 + 10;
}

void GameManager::CheckReadyBoss() {
    if (MonsterLevel == kBossReadyLevel)
        isBossReady = true;
}

void GameManager::UpdateProgress(bool isBoss) {
    if (!labelProgress)
        return;
    int p = isBoss ? 100 : StageModel::ProgressPercent(MonsterLevel, posStage, MonsterMaxLevel);
    labelProgress->text = cv::Localization::Get("Progress") + " : " + std::to_string(p) + "%";
}

int GameManager::GetDecoDropRate() {
    double now = cv::Time::GameTime();
    decoDropCount = now - decoDropTime < kDecoComboSeconds ? decoDropCount + 1 : 1;
    decoDropTime = now;
    return decoDropCount;
}

// The kill label belongs to the run, not to the monster that died: its hide must outlive the monster's
// return to the pool.
void GameManager::ShowKillLabel(const std::string& text) {
    if (!labelKill)
        return;
    if (labelKill->gameObject->activeSelf())
        CancelInvoke("HideKillLabel");
    labelKill->text = text;
    labelKill->gameObject->SetActive(true);
    Invoke("HideKillLabel", 1.0f);
}

void GameManager::HideKillLabel() {
    if (labelKill)
        labelKill->gameObject->SetActive(false);
}

// ---------------------------------------------------------------------------------------------------------
// Break time at a bonfire (endless mode).

void GameManager::ActiveBreakTime() {
    ports_.hero->Stop();
    bScroll = false;
    gameState = GameState::BREAKTIME;
    if (objBreaktime)
        objBreaktime->SetActive(true);
    ports_.hero->HealHP(100, true);
    ports_.hero->HealMana(100, true);
    PlayWorldMusic("sfx_bgm_breaktime", 0.35f);
}

// ---------------------------------------------------------------------------------------------------------
// The twelve stages.

std::string GameManager::StageUnlockString() const {
    return StageModel::ReadUnlockString(Prefs::GetString(saveTempString + SaveKeys::StateStage, ""));
}

bool GameManager::IsClearedStage() const { return StageModel::IsClearedStage(StageUnlockString(), posStage); }

int GameManager::GetClearStageCount() const { return StageModel::GetClearStageCount(StageUnlockString()); }

void GameManager::UnlockStage(int num) {
    Prefs::SetString(saveTempString + SaveKeys::StateStage,
                     StageModel::UnlockStage(StageUnlockString(), num));
}

void GameManager::ClearStage() {
    if (objClearPanel)
        objClearPanel->SetActive(true);
    // The next stage opens with the clear: closing the game on the clear panel must not lose it.
    UnlockStage(posStage + 2);
    Autosave();
    gameState = GameState::CLEAR;
    if (!bNewbie && posStage == 0) {
        ports_.achievements->UnlockProgressNewbiegAchievement();
        bNewbie = true;
    }
}

void GameManager::NextStage() {
    if (posStage + 1 >= StageModel::STAGE_COUNT)
        return;
    Prefs::SetInt(SaveKeys::StagePos, posStage + 1);
    UnlockStage(posStage + 2);
    ports_.gameOver->Retry(2);
}

// ---------------------------------------------------------------------------------------------------------
// The monster shop's level purchase.

bool GameManager::UpMonster(int id) {
    int row = id - 1000;
    if (row < 0 || row >= static_cast<int>(monsterArray.size()))
        return false;
    if (!SpendMoney(monsterArray[static_cast<std::size_t>(row)].up_money))
        return false;
    ports_.shop->UnlockMonster(id);
    ++MonsterLevel;
    SaveMonsterLv();
    return true;
}

// ---------------------------------------------------------------------------------------------------------
// Sounds.

void GameManager::PlayWorldSound(const std::string& name, float volume) {
    SoundManager::Instance()->Play_Effect_Sound(name, false, volume);
}
void GameManager::PlayWorldMusic(const std::string& name, float volume) {
    SoundManager::Instance()->PlayBGM(name, volume);
}
void GameManager::StopWorldMusic() { SoundManager::Instance()->StopBGM(); }
void GameManager::StartRainAmbient() { SoundManager::Instance()->PlayAmbient("sfx_se_ambient_rain", 0.35f); }
void GameManager::StopRainAmbient() {
    if (SoundManager* sound = SoundManager::Existing())
        sound->StopAmbient();
}

} // namespace corvane
