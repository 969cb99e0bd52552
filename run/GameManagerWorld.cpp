// The scrolling world on the run controller: the backdrop, ground tiles and weather at the start, the spawn
// schedule of every fixed step (scenery and chests, monster groups, elites, the stage boss, the angel, the
// bonfire), the distance, the monster level with its progress label, break time and the twelve stages.
#include <algorithm>
#include <cstddef>
#include <string>

#include "frontend/SoundManager.h"
#include "persistence/EncryptedPlayerPrefs.h"
#include "persistence/SaveDomains.h"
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

// The gap between the angel's sound and her flight. PlaceStageBoss can still call the flight off
// within it.
constexpr float kAngelDelay = 1.5f;
constexpr int kTileKinds = 10;
// PlaceMonsterGroup adds 1 to this, because its draw leaves the upper bound out.
constexpr int kMaxGroup = 7;
// The highest table row an elite may come from, however high the monster level has climbed.
constexpr int kEliteTopRow = 58;

// Scene layout: where placed objects enter and stand.
const cv::Vec3 kDecoEntry{800, -155, 0};
const cv::Vec3 kBonfireEntry{800, -155, 0};
constexpr int kMonsterEntryX = 750;
// The boss has its own height but enters through TakeMonster at kMonsterY first; PlaceStageBoss
// corrects it afterwards.
constexpr float kMonsterY = -155, kEliteY = -125, kBossY = -90, kMonsterZ = -3;
constexpr float kFacingHero = -180;

// Objects from a pool may still carry the velocity of their last use, which would make them drift
// as they enter.
void StopBody(cv::Object* obj) {
    if (auto* body = obj->GetComponent<cv::Rigidbody>())
        body->velocity = {};
}

// The picture of a placed object: its texture widget, or its world sprite.
void SetPicture(cv::Object* obj, const cv::Texture* texture) {
    // The widget wins when an object has both; with neither, the call changes nothing.
    if (auto* widget = obj->GetComponentInChildren<cv::UITexture>(true))
        widget->SetTexture(texture);
    else if (auto* sprite = obj->GetComponentInChildren<cv::SpriteRenderer>(true))
        sprite->texture = texture;
}

// The first component of obj that publishes the operation (components of later parts of the run).
bool CallFirst(cv::Object* obj, std::string_view method, std::span<const cv::Value> args = {}) {
    // The search ends at the first component that knows the method, so a second one with the same
    // method is not called. False can mean that none was found or that the call itself returned
    // it; the callers here ignore it.
    for (const auto& c : obj->components())
        if (c->GetType().FindMethod(method))
            return c->CallMethod(method, args);
    return false;
}

// A field without a setter does not end the search: a later component may offer one that can be
// written. If none does, nothing is set and nobody is told.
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
    // Stage positions count from 0 and the picture files from 1: position 0 loads stage1 and, for
    // the sky, stage1_sky.
    const std::string stage = "texture/map/stage" + std::to_string(slot_.PosStage() + 1);
    mapTexture_ = cv::Resources::LoadTexture(stage);
    for (const char* name : {"Map1", "Map2"})
        if (cv::Object* map = cv::Object::Find(name))
            SetPicture(map, mapTexture_);
    if (cv::Object* sky = cv::Object::Find("MapSky"))
        SetPicture(sky, cv::Resources::LoadTexture(stage + "_sky"));
    PickupTile();

    // Cleared first, so the early return below leaves the run without weather. Draws 10 to 99
    // return, so about one run in ten gets any, split evenly between kinds 1 and 2.
    run_.SetWeather(0);
    if (cv::Random::Range(0, 99) > 9)
        return;
    run_.SetWeather(cv::Random::Range(0, 99) >= 50 ? 2 : 1);
    // The option decides only whether the weather shows now. The kind stays on the run either way,
    // so a later OnWeather can bring it up.
    if (ports_.options->GetWeatherOption() == 1)
        OnWeather();
}

void GameManager::PickupTile() {
    // Drawn once, before the loop, so that both pieces of land carry the same tile.
    std::string tile = "texture/tile/tile" + std::to_string(cv::Random::Range(1, kTileKinds));
    for (const char* name : {"Land1", "Land2"})
        if (cv::Object* land = cv::Object::Find(name))
            SetPicture(land, cv::Resources::LoadTexture(tile));
}

void GameManager::OnWeather() {
    if (run_.Weather() == 0)
        return;
    ShowWeather(run_.Weather(), true);
    if (run_.Weather() == 1)
        StartRainAmbient();
}

void GameManager::OffWeather() {
    if (run_.Weather() == 0)
        return;
    // The run keeps its weather kind here; only the display and the sound go. OnWeather can
    // therefore restore the same weather.
    ShowWeather(run_.Weather(), false);
    StopRainAmbient();
}

// ---------------------------------------------------------------------------------------------------------
// The spawn schedule, once per fixed step while the world scrolls.

void GameManager::PickupDeco() {
    // Once the boss is out the stage is its own: no more scenery or chests.
    if (schedule_.IsHeld() || !schedule_.AdvanceDeco())
        return;
    // Two draws in a row: 81 to 99 places something (19 in 100), and of those 91 to 99 make it a
    // chest (9 in 100). That is about 1.7 chests and 17.3 pieces of scenery per 100 turns of the
    // clock.
    if (cv::Random::Range(0, 99) > 80) {
        if (cv::Random::Range(0, 99) > 90)
            PlaceTreasure();
        else
            PlaceDeco();
    }
}

void GameManager::PlaceTreasure() {
    cv::Object* chest = pools_.Take(PoolKind::Treasure);
    chest->localPosition = kDecoEntry;
    if (!pools_.TreasureTextures().empty())
        SetPicture(chest, pools_.TreasureTextures()[0]);
    CallFirst(chest, "UpdateSpeed");
    // A chest from the pool may have been opened in an earlier use, so it is closed again before
    // it shows.
    const cv::Value closed[] = {false};
    CallFirst(chest, "SetIsOpend", closed);
    chest->SetActive(true);
    // Chests are counted only while HaveChestArtifact is false.
    if (!ports_.artifacts->HaveChestArtifact())
        run_.CountAppearChest();
}

void GameManager::PlaceDeco() {
    cv::Object* deco = pools_.Take(PoolKind::Deco);
    placed_.decoPos = kDecoEntry;
    deco->localPosition = placed_.decoPos;
    int d = cv::Random::RangeExclusive(0, static_cast<int>(pools_.DecoTextures().size()));
    if (auto* piece = deco->GetComponent<DecoManager>())
        piece->Place(d);
    deco->SetActive(true);
}

void GameManager::PickupMonster() {
    if (schedule_.IsHeld())
        return;
    // The progress label follows a raised level before the cap is looked at. At the cap the level
    // is saved first, then the schedule checks whether the boss is ready.
    if (schedule_.AdvanceMonsterClocks()) {
        if (schedule_.RaiseLevel())
            UpdateProgress(false);
        if (schedule_.CapLevel()) {
            SaveMonsterLv();
            CheckReadyBoss();
        }
    }

    const SpawnSchedule::Placement placement = schedule_.NextPlacement(run_.IsEndless());
    if (placement == SpawnSchedule::Placement::Elite) {
        PlaceElite();
    } else if (placement != SpawnSchedule::Placement::None) {
        if (placement == SpawnSchedule::Placement::StageBoss)
            PlaceStageBoss();
        else
            PlaceMonsterGroup();
        // Groups and the boss restart the monster clock, an elite does not. Nine times in ten the
        // wait is drawn from 41 to 322, otherwise from the short range of 41 to 51, which brings
        // two groups close together.
        schedule_.SetMonsterClock(cv::Random::Range(0, 99) > 9 ? cv::Random::RangeFloat(41, 322)
                                                               : cv::Random::RangeFloat(41, 51));
    }

    // The draw is made only when the schedule says an angel is due, and then succeeds about one
    // time in ten. At the level cap no new angel is called, since the boss is next.
    if (schedule_.AngelDue() && cv::Random::Range(0, 99) <= 9 && !IsAngelFlying() &&
        schedule_.Level() < schedule_.MaxLevel()) {
        PlayWorldSound("sfx_se_angel_appear", 0.65f);
        Invoke("ActiveAngel", kAngelDelay);
    }
}

// Callers fill in the data and speed and only then activate the object. The position also stays in
// placed_.monPos, which PlaceStageBoss relies on.
cv::Object* GameManager::TakeMonster(cv::Vec3 pos, const cv::Vec3& scale) {
    cv::Object* obj = pools_.Take(PoolKind::Monster);
    placed_.monPos = pos;
    obj->localPosition = placed_.monPos;
    // The angles are read back so that only z changes; x and y stay as the object had them.
    placed_.monRotation = obj->localEulerAngles;
    placed_.monRotation.z = kFacingHero;
    obj->localEulerAngles = placed_.monRotation;
    obj->localScale = scale;
    StopBody(obj);
    return obj;
}

void GameManager::PlaceElite() {
    int L = schedule_.Level();
    // The upper bound is left out, so the row lies below the level. The cap comes after the draw:
    // a drawn 65 becomes row 58.
    int e = cv::Random::RangeExclusive(StageModel::EliteLowestRow(L), L);
    int row = std::min(e, kEliteTopRow);
    int x = cv::Random::Range(kMonsterEntryX, 949);
    cv::Object* m = TakeMonster({static_cast<float>(x), kEliteY, kMonsterZ}, RunLook::OneHalfSize);
    // The last argument tells the kinds apart: 0 for a group monster, 1 for an elite, 2 for the
    // stage boss.
    ports_.monsters->SetData(m, tables_.MonsterRow(row), 1);
    ports_.monsters->UpdateSpeed(m);
    m->SetActive(true);
    ports_.monsters->DisableHpBar(m);
}

void GameManager::PlaceMonsterGroup() {
    int L = schedule_.Level();
    int e = cv::Random::RangeExclusive(StageModel::GroupLowestRow(L, slot_.PosStage(), run_.IsEndless()), L);
    // The further the drawn row lies below the level, the larger the group may be. At level 20,
    // row 17 gives 1 to 3 monsters, while row 10 gives 1 to 7, held by kMaxGroup. As the row is
    // below the level, at least one always comes.
    int count = cv::Random::RangeExclusive(1, std::min(L - e, kMaxGroup) + 1);
    for (int i = 0; i < count; ++i) {
        // The spacing is drawn anew for each monster and multiplied by its index, so gaps are
        // uneven and the order can even swap: index 2 with 99 stands at 948, index 3 with 50 at
        // 900.
        int s = cv::Random::Range(50, 99);
        cv::Object* m = TakeMonster({static_cast<float>(kMonsterEntryX + i * s), kMonsterY, kMonsterZ},
                                    RunLook::ObjectSize);
        ports_.monsters->SetData(m, tables_.MonsterRow(e), 0);
        ports_.monsters->UpdateSpeed(m);
        m->SetActive(true);
        ports_.monsters->UpdateHpBar(m);
    }
}

void GameManager::PlaceStageBoss() {
    // Table rows count from 0, so a cap of 15 takes row 14.
    int e = schedule_.MaxLevel() - 1;
    const MonsterProperty& row = tables_.MonsterRow(e);
    cv::Object* m =
        TakeMonster({static_cast<float>(kMonsterEntryX), kMonsterY, kMonsterZ}, RunLook::ObjectSize);
    cv::Log::Write("BOSS SETTING" + row.name);
    // Records under this slot and stage that the boss has been called.
    Prefs::SetInt(SaveKeys::CallBossKey(slot_.Prefix(), slot_.PosStage()), 1);
    UpdateProgress(true);
    ports_.monsters->SetData(m, row, 2);
    ports_.monsters->UpdateSpeed(m);
    // TakeMonster gave it the ordinary size and height. placed_.monPos still holds this boss's
    // position, as no other monster was taken in between, so changing y alone is enough.
    m->localScale = RunLook::DoubleSize;
    placed_.monPos.y = kBossY;
    m->localPosition = placed_.monPos;
    schedule_.SetBossStage(true);
    // The stage has its boss: the button cannot call a second one.
    if (refs_.objBossButton)
        refs_.objBossButton->SetActive(false);
    // An angel already on its way would fly into the boss fight: it stays home.
    CancelInvoke("ActiveAngel");
    if (refs_.objWarning)
        refs_.objWarning->SetActive(true);
    StopWorldMusic();
    PlayWorldSound("sfx_se_boss_appearance_effect_01", 0.65f);
    // The final music hangs on the exact name in the monster table: renaming that row would give
    // its fight the ordinary boss music.
    PlayWorldMusic(row.name == "Red Dragon" ? "sfx_bgm_finalboss" : "sfx_bgm_boss", 0.35f);
    m->SetActive(true);
    ports_.monsters->UpdateHpBar(m);
}

bool GameManager::IsAngelFlying() const {
    if (!refs_.objAngel)
        return false;
    auto* anim = refs_.objAngel->GetComponent<cv::Animation>();
    // An angel left active after her animation has ended does not count as flying, so the schedule
    // may call the next one.
    return anim && refs_.objAngel->activeInHierarchy() && anim->IsPlaying();
}

// PickupMonster and PlaceStageBoss reach this by its name as a string, in Invoke and CancelInvoke:
// a rename must change all of them together.
void GameManager::ActiveAngel() {
    if (!refs_.objAngel)
        return;
    refs_.objAngel->SetActive(true);
    if (auto* anim = refs_.objAngel->GetComponent<cv::Animation>())
        anim->Play("angel_pattern_" + std::to_string(cv::Random::Range(1, 4)));
    // Every flight offers a reward button again, even after an offer was turned down.
    ports_.angel->ChangeButtonType();
}

void GameManager::PickupBonfire() {
    // The clock does its own counting, and nothing is placed until it says a bonfire is due.
    if (!schedule_.AdvanceBonfire(run_.IsEndless()))
        return;
    cv::Object* bonfire = pools_.Take(PoolKind::Bonfire);
    placed_.bonfirePos = kBonfireEntry;
    bonfire->localPosition = placed_.bonfirePos;
    CallFirst(bonfire, "UpdateSpeed");
    // A bonfire from the pool may still be marked as passed, so the mark is cleared before it
    // shows.
    SetFirstField(bonfire, "isPass", false);
    bonfire->SetActive(true);
    // The wait for the next bonfire is drawn only now, from the bounds for the current level.
    int L = schedule_.Level();
    schedule_.SetBonfireInterval(
        cv::Random::RangeFloat(StageModel::BonfireIntervalMin(L), StageModel::BonfireIntervalMax(L)));
}

void GameManager::DistanceProceed(float d) {
    // The distance advances even when there is no label to show it.
    schedule_.Proceed(d);
    if (!refs_.objDistance)
        return;
    if (auto* label = refs_.objDistance->GetComponentInChildren<cv::UILabel>(true))
        label->text = std::to_string(schedule_.Metres()) + "m";
}

// ---------------------------------------------------------------------------------------------------------
// Monster level and progress.

void GameManager::SetStageMonsterMaxLevel() { schedule_.SetStageCap(run_.IsEndless(), slot_.PosStage()); }

void GameManager::CheckReadyBoss() { schedule_.CheckReadyBoss(); }

void GameManager::UpdateProgress(bool isBoss) {
    if (!refs_.labelProgress)
        return;
    // With the boss out the label reads 100 whatever the level gives.
    int p =
        isBoss ? 100 : StageModel::ProgressPercent(schedule_.Level(), slot_.PosStage(), schedule_.MaxLevel());
    refs_.labelProgress->text = cv::Localization::Get("Progress") + " : " + std::to_string(p) + "%";
}

int GameManager::GetDecoDropRate() { return decoCombo_.Count(cv::Time::GameTime()); }

// The kill label belongs to the run, not to the monster that died: its hide must outlive the monster's
// return to the pool.
void GameManager::ShowKillLabel(const std::string& text) {
    if (!refs_.labelKill)
        return;
    // A hide still pending from the last kill would cut the new text short. With kills at 0 and
    // 0.8 seconds, the label must stay until 1.8, not vanish at 1.0.
    if (refs_.labelKill->gameObject->activeSelf())
        CancelInvoke("HideKillLabel");
    refs_.labelKill->text = text;
    refs_.labelKill->gameObject->SetActive(true);
    Invoke("HideKillLabel", 1.0f);
}

void GameManager::HideKillLabel() {
    if (refs_.labelKill)
        refs_.labelKill->gameObject->SetActive(false);
}

// ---------------------------------------------------------------------------------------------------------
// Break time at a bonfire (endless mode).

void GameManager::ActiveBreakTime() {
    ports_.hero->Stop();
    run_.SetScroll(false);
    run_.SetState(GameState::BREAKTIME);
    if (refs_.objBreaktime)
        refs_.objBreaktime->SetActive(true);
    ports_.hero->HealHP(100, true);
    ports_.hero->HealMana(100, true);
    PlayWorldMusic("sfx_bgm_breaktime", 0.35f);
}

// ---------------------------------------------------------------------------------------------------------
// The twelve stages.

std::string GameManager::StageUnlockString() const {
    // The key starts with the slot's prefix, so each slot keeps its own stages. The readers below
    // and UnlockStage all go through here.
    return StageModel::ReadUnlockString(SaveDomains::GetString(slot_.Prefix() + SaveKeys::StateStage, ""));
}

bool GameManager::IsClearedStage() const {
    return StageModel::IsClearedStage(StageUnlockString(), slot_.PosStage());
}

int GameManager::GetClearStageCount() const { return StageModel::GetClearStageCount(StageUnlockString()); }

// The whole string is read, changed and written back, so stages already open stay in what is
// stored. Stages are numbered from 1 here, which is why callers holding a position add 2 to name
// the next one.
void GameManager::UnlockStage(int num) {
    Prefs::SetString(slot_.Prefix() + SaveKeys::StateStage,
                     StageModel::UnlockStage(StageUnlockString(), num));
}

void GameManager::ClearStage() {
    if (refs_.objClearPanel)
        refs_.objClearPanel->SetActive(true);
    // The next stage opens with the clear: closing the game on the clear panel must not lose it.
    UnlockStage(slot_.PosStage() + 2);
    Autosave();
    run_.SetState(GameState::CLEAR);
    // FirstNewbieClear is asked only on the first stage, thanks to the order of the test.
    if (slot_.PosStage() == 0 && run_.FirstNewbieClear())
        ports_.achievements->UnlockProgressNewbiegAchievement();
}

void GameManager::NextStage() {
    // The last stage has no next one: with twelve stages, position 11 stops here.
    if (slot_.PosStage() + 1 >= StageModel::STAGE_COUNT)
        return;
    // Only the stored position moves on; slot_ is untouched, so the line below still counts from
    // the stage just played.
    Prefs::SetInt(SaveKeys::StagePos, slot_.PosStage() + 1);
    UnlockStage(slot_.PosStage() + 2);
    ports_.gameOver->Retry(2);
}

// ---------------------------------------------------------------------------------------------------------
// The monster shop's level purchase.

bool GameManager::UpMonster(int id) {
    // Monster ids start at 1000: id 1003 is row 3. Ids outside the table are refused before any
    // gold is spent.
    int row = id - 1000;
    if (row < 0 || row >= static_cast<int>(tables_.Monsters().size()))
        return false;
    // Payment comes before the unlock, so a refusal changes nothing. SpendMoney tells the player
    // when gold is short, and also refuses a price of zero or less.
    if (!SpendMoney(tables_.Monsters()[static_cast<std::size_t>(row)].up_money))
        return false;
    ports_.shop->UnlockMonster(id);
    schedule_.RaiseLevelByPurchase();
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
    // Existing may give null, and then there is no sound to stop.
    if (SoundManager* sound = SoundManager::Existing())
        sound->StopAmbient();
}

} // namespace corvane
