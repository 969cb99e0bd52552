#include "combat/CharacterManager.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <limits>

#include "combat/FxManager.h"
#include "combat/MonsterManager.h"
#include "combat/ProjectileHit.h"
#include "combat/TargetSearch.h"
#include "frontend/SoundManager.h"
#include "persistence/EncryptedPlayerPrefs.h"
#include "persistence/SaveKeys.h"
#include "platform/anim/Animation.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/Routine.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/res/Resources.h"
#include "platform/res/Texture.h"
#include "platform/ui/Localization.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITexture.h"
#include "ports/TableRecords.h"

namespace corvane {
namespace {

using Prefs = EncryptedPlayerPrefs;

constexpr const char* CLIP_MOVE = "hero_move";
constexpr const char* CLIP_DIE = "hero_die";

// Ground and backdrop speeds: x / 10 and ratio × 0.1, ratio = x / 7.
constexpr int SPEED_1X = 7, SPEED_2X = 10, SPEED_NORMAL = 15;
constexpr float RATIO_1X = 1.0f, RATIO_2X = 1.4285715f, RATIO_NORMAL = 2.142857f;

// The small bar over the hero goes this long after the last blow.
constexpr float MINI_BAR_SECONDS = 3.0f;
constexpr float DIALOGUE_SECONDS = 4.0f;
constexpr float GAME_OVER_DELAY = 1.5f;
constexpr float GAME_OVER_MUSIC_DELAY = 3.0f;

bool Shown(const cv::Object* obj) { return obj && obj->activeSelf(); }

void Show(cv::Object* obj, bool on) {
    if (obj)
        obj->SetActive(on);
}

// Halves go to the even neighbour (the float rounding the figures are defined with).
int RoundHalfEven(float v) { return static_cast<int>(std::nearbyint(v)); }

int ClampToInt(int64_t v) {
    return static_cast<int>(
        std::clamp<int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// base × (100 + rate) / 100 with the product formed first, as the figures are defined.
int Percent(int base, int rate) { return ClampToInt(static_cast<int64_t>(base) * (100 + rate) / 100); }

// A stored statistic level indexes the character table: one outside 0..20 keeps the level in memory.
int ReadLevel(const std::string& key, int current) {
    const int level = Prefs::GetInt(key, current);
    if (level < 0 || level > CharacterManager::MAX_STAT_LEVEL) {
        cv::Log::Warning("stored level out of range: " + key + " = " + std::to_string(level));
        return current;
    }
    return level;
}

} // namespace

CV_DESCRIBE(CharacterManager) {
    using C = CharacterManager;
    t.Field("charState", &C::charState);
    t.Field("isAutoAttack", &C::isAutoAttack);
    t.Field("isManaCharge", &C::isManaCharge);
    t.Field("str", &C::str);
    t.Field("dex", &C::dex);
    t.Field("intel", &C::intel);
    t.Field("end", &C::end);
    t.Field("normalAtk", &C::normalAtk);
    t.Field("skillAtk", &C::skillAtk);
    t.Field("rateCritical", &C::rateCritical);
    t.Field("mpCost", &C::mpCost);
    t.Field("curHp", &C::curHp);
    t.Field("hpMax", &C::hpMax);
    t.Field("curMp", &C::curMp);
    t.Field("mpMax", &C::mpMax);
    t.Field("keyCount", &C::keyCount);
    t.Field("gemCount", &C::gemCount);
    t.Field("hpPotionCount", &C::hpPotionCount);
    t.Field("manaPotionCount", &C::manaPotionCount);
    t.Field("armorID", &C::armorID);
    t.Field("helmetID", &C::helmetID);
    t.Field("pantsID", &C::pantsID);
    t.Field("shieldID", &C::shieldID);
    t.Field("shoesID", &C::shoesID);
    t.Field("weaponID", &C::weaponID);
    t.Field("glovesID", &C::glovesID);
    t.Field("weaponOption1", &C::weaponOption1);
    t.Field("weaponOption2", &C::weaponOption2);
    t.Field("armorOption1", &C::armorOption1);
    t.Field("armorOption2", &C::armorOption2);
    t.Field("helmetOption1", &C::helmetOption1);
    t.Field("helmetOption2", &C::helmetOption2);
    t.Field("pantsOption1", &C::pantsOption1);
    t.Field("pantsOption2", &C::pantsOption2);
    t.Field("shieldOption1", &C::shieldOption1);
    t.Field("shieldOption2", &C::shieldOption2);
    t.Field("shoesOption1", &C::shoesOption1);
    t.Field("shoesOption2", &C::shoesOption2);
    t.Field("glovesOption1", &C::glovesOption1);
    t.Field("glovesOption2", &C::glovesOption2);
    t.Field("displayTime", &C::displayTime);
    t.Field("fireballTime", &C::fireballTime);
    t.Field("swordTime", &C::swordTime);
    t.Field("aniSpeed", &C::aniSpeed);
    t.Field("delayTime", &C::delayTime);
    t.Field("aniKey", &C::aniKey);
    t.Field("saveTempString", &C::saveTempString);
    t.Field("bLunarEvent", &C::bLunarEvent);
    t.Field("objMiniHpBar", &C::objMiniHpBar);
    t.Field("objCoolTime", &C::objCoolTime);
    t.Field("objWeapon", &C::objWeapon);
    t.Field("objShield", &C::objShield);
    t.Field("objCharacterDialogue", &C::objCharacterDialogue);
    t.Field("objSpeedPanel", &C::objSpeedPanel);
    t.Field("objShieldEffect", &C::objShieldEffect);
    t.Field("objChargeEffect", &C::objChargeEffect);
    t.Field("objPowerEffect", &C::objPowerEffect);
    t.Field("objSpeedEffect", &C::objSpeedEffect);
    t.Field("objRunEffect", &C::objRunEffect);
    t.Field("objReviveEffect", &C::objReviveEffect);
    t.Field("hpBar", &C::hpBar);
    t.Field("mpBar", &C::mpBar);
    t.Field("miniHpBar", &C::miniHpBar);
    t.Field("valueHP", &C::valueHP);
    t.Field("valueMP", &C::valueMP);
    t.Field("hpPotionLabel", &C::hpPotionLabel);
    t.Field("manaPotionLabel", &C::manaPotionLabel);
    t.Field("gemLabel", &C::gemLabel);
    t.Field("keyLabel", &C::keyLabel);
    t.Field("def", [](C& c) { return c.GetDef(); });
    t.Field("bombAtk", [](C& c) { return c.GetBombAtk(); });

    t.Method("GetState", &C::GetState);
    t.Method("SetState", &C::SetState);
    t.Method("Move", &C::Move);
    t.Method("Stop", &C::Stop);
    t.Method("CheckState", &C::CheckState);
    t.Method("ClickGoStop", &C::ClickGoStop);
    t.Method("OnPressGo", &C::OnPressGo);
    t.Method("OnReleaseGo", &C::OnReleaseGo);
    t.Method("SetSpeed", &C::SetSpeed);
    t.Method("SetSpeedCheck", &C::SetSpeedCheck);
    t.Method("ClickSpeed1x", &C::ClickSpeed1x);
    t.Method("ClickSpeed2x", &C::ClickSpeed2x);
    t.Method("ClickSpeed3x", &C::ClickSpeed3x);
    t.Method("ApplyData", &C::ApplyData);
    t.Method("GetDef", &C::GetDef);
    t.Method("GetMinNoramlAtk", &C::GetMinNoramlAtk);
    t.Method("GetMaxNormalAtk", &C::GetMaxNormalAtk);
    t.Method("GetSkillAtk", &C::GetSkillAtk);
    t.Method("GetBombAtk", &C::GetBombAtk);
    t.Method("GetRateCritical", &C::GetRateCritical);
    t.Method("SetRateCritical", &C::SetRateCritical);
    t.Method("GetMaxLevel", &C::GetMaxLevel);
    t.Method("GetStr", &C::GetStr);
    t.Method("GetDex", &C::GetDex);
    t.Method("GetInt", &C::GetInt);
    t.Method("GetEnd", &C::GetEnd);
    t.Method("SetStr", &C::SetStr);
    t.Method("SetDex", &C::SetDex);
    t.Method("SetInt", &C::SetInt);
    t.Method("SetEnd", &C::SetEnd);
    t.Method("Init", &C::Init);
    t.Method("UpStr", &C::UpStr);
    t.Method("UpDex", &C::UpDex);
    t.Method("UpInt", &C::UpInt);
    t.Method("UpEnd", &C::UpEnd);
    t.Method("Hitted", &C::Hitted);
    t.Method("GetCurHP", &C::GetCurHP);
    t.Method("GetHPMax", &C::GetHPMax);
    t.Method("GetCurMP", &C::GetCurMP);
    t.Method("GetMPMax", &C::GetMPMax);
    t.Method("SetCurHP", &C::SetCurHP);
    t.Method("SetHPMax", &C::SetHPMax);
    t.Method("SetCurMP", &C::SetCurMP);
    t.Method("SetMPMax", &C::SetMPMax);
    t.Method("AddCurHP", &C::AddCurHP);
    t.Method("HealHP", &C::HealHP);
    t.Method("HealMana", &C::HealMana);
    t.Method("ClickHPPotion", &C::ClickHPPotion);
    t.Method("ClickManaPotion", &C::ClickManaPotion);
    t.Method("BuyHPPotion", &C::BuyHPPotion);
    t.Method("BuyManaPotion", &C::BuyManaPotion);
    t.Method("GetHPPotion", &C::GetHPPotion);
    t.Method("GetManaPotion", &C::GetManaPotion);
    t.Method("GetGem", &C::GetGem);
    t.Method("GetKey", &C::GetKey);
    t.Method("SetHPPotion", &C::SetHPPotion);
    t.Method("SetManaPotion", &C::SetManaPotion);
    t.Method("SetGem", &C::SetGem);
    t.Method("SetKey", &C::SetKey);
    t.Method("AddHPPotion", &C::AddHPPotion);
    t.Method("AddManaPotion", &C::AddManaPotion);
    t.Method("AddGem", &C::AddGem);
    t.Method("AddKey", &C::AddKey);
    t.Method("UpdateHpBar", &C::UpdateHpBar);
    t.Method("UpdateMpBar", &C::UpdateMpBar);
    t.Method("UpdateHPPotionUI", &C::UpdateHPPotionUI);
    t.Method("UpdateManaPotionUI", &C::UpdateManaPotionUI);
    t.Method("UpdateGemUI", &C::UpdateGemUI);
    t.Method("UpdateKeyUI", &C::UpdateKeyUI);
    t.Method("DeathProcess", &C::DeathProcess);
    t.Method("GameOverDataProcess", &C::GameOverDataProcess);
    t.Method("ReviveAnimation", &C::ReviveAnimation);
    t.Method("OnReviveEffect", &C::OnReviveEffect);
    t.Method("SkillAttack3", &C::SkillAttack3);
    t.Method("SkillAttack2", &C::SkillAttack2);
    t.Method("OnAutoAttack", &C::OnAutoAttack);
    t.Method("OffAutoAttack", &C::OffAutoAttack);
    t.Method("LeftSkillButtonDown", &C::LeftSkillButtonDown);
    t.Method("LeftSkillButtonUp", &C::LeftSkillButtonUp);
    t.Method("GetChargeAttackSpeed", &C::GetChargeAttackSpeed);
    t.Method("OnChargeEffect", &C::OnChargeEffect);
    t.Method("OffChargeEffect", &C::OffChargeEffect);
    t.Method("PowerAttack", &C::PowerAttack);
    t.Method("SkillAttack", &C::SkillAttack);
    t.Method("UsedMana", &C::UsedMana);
    t.Method("ExplosionAttack", &C::ExplosionAttack);
    t.Method("AttackMonsterAir", &C::AttackMonsterAir);
    t.Method("ActiveProtect", &C::ActiveProtect);
    t.Method("OffProtectEffect", &C::OffProtectEffect);
    t.Method("OnPowerEffect", &C::OnPowerEffect);
    t.Method("OffPowerEffect", &C::OffPowerEffect);
    t.Method("OnSpeedEffect", &C::OnSpeedEffect);
    t.Method("OffSpeedEffect", &C::OffSpeedEffect);
    t.Method("OnRunEffect", &C::OnRunEffect);
    t.Method("OffRunEffect", &C::OffRunEffect);
    t.Method("UseSpecialItem5", &C::UseSpecialItem5);
    t.Method("GetWeaponID", &C::GetWeaponID);
    t.Method("GetArmorID", &C::GetArmorID);
    t.Method("GetHelmetID", &C::GetHelmetID);
    t.Method("GetPantsID", &C::GetPantsID);
    t.Method("GetShieldID", &C::GetShieldID);
    t.Method("GetShoesID", &C::GetShoesID);
    t.Method("GetGlovesID", &C::GetGlovesID);
    t.Method("EquipWeapon", &C::EquipWeapon);
    t.Method("EquipShield", &C::EquipShield);
    t.Method("SaveItemAll", &C::SaveItemAll);
    t.Method("ItemInit", &C::ItemInit);
    t.Method("InitEndlessMode", &C::InitEndlessMode);
    t.Method("InitOption", &C::InitOption);
    t.Method("LoadItemOption", &C::LoadItemOption);
    t.Method("LoadData", &C::LoadData);
    t.Method("SaveCharacterAll", &C::SaveCharacterAll);
    t.Method("SaveCharacter", &C::SaveCharacter);
    t.Method("PlayJumpEffect", &C::PlayJumpEffect);
    t.Method("ActiveDialogue", &C::ActiveDialogue);
    t.Method("DeactiveDialogue", &C::DeactiveDialogue);
    t.Method("ActiveTutorialStart", &C::ActiveTutorialStart);
    t.Method("ShowTexture", &C::ShowTexture);
}

// ---------------------------------------------------------------------------------------------------------
// Creation and start.

void CharacterManager::Awake() {
    int slot = Prefs::GetInt(SaveKeys::SlotPos, 0);
    if (slot < 0 || slot >= SaveKeys::SLOT_COUNT)
        slot = 0;
    saveTempString = SaveKeys::SlotPrefix(slot);
    // A sorcerer wears the sorcerer's story kit before anything is loaded.
    if (Prefs::GetInt(SlotKey(SaveKeys::SelectCharacter), 1) == 2) {
        armorID = 3500;
        helmetID = 3520;
        weaponID = 3000;
    }
}

void CharacterManager::Start() {
    LoadTextures();
    // Every run stores all worn items (the level-up mode is always on). Before the slot is loaded that
    // would write the starting kit over the saved one, so then the load does it.
    if (dataLoaded_)
        SaveItemAll();
    else
        saveItemsOnLoad_ = true;
    SetSpeedCheck();
    UpdateHPPotionUI();
    UpdateManaPotionUI();
    fireballAt_ = cv::Time::GameTime();
    fireballTime = static_cast<float>(fireballAt_);
    // Once on and off, so that its first real use shows at once.
    Show(objShieldEffect, true);
    Show(objShieldEffect, false);
}

void CharacterManager::LoadTextures() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    if (IsLunarEventTime(local))
        bLunarEvent = true;
    const bool sorcerer = Prefs::GetInt(SlotKey(SaveKeys::SelectCharacter), 1) == 2;
    const std::string base = std::string("texture/character/") + (bLunarEvent ? "Lunar_" : "") +
                             (sorcerer ? "Sorcerer_" : "Knight M_");
    aniTexture[0] = cv::Resources::LoadTexture(base + "1");
    aniTexture[1] = cv::Resources::LoadTexture(base + "2");
    if (sprCharacter)
        sprCharacter->texture = aniTexture[0];
}

bool CharacterManager::IsLunarEventTime(const std::tm& local) {
    // Compared field by field, so no time zone or daylight saving enters.
    auto stamp = [](int y, int mo, int d, int h, int mi, int s) {
        return ((((static_cast<int64_t>(y) * 100 + mo) * 100 + d) * 100 + h) * 100 + mi) * 100 + s;
    };
    const int64_t t = stamp(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                            local.tm_min, local.tm_sec);
    return t >= stamp(2015, 2, 16, 15, 0, 0) && t <= stamp(2015, 2, 23, 23, 59, 59);
}

// ---------------------------------------------------------------------------------------------------------
// Each frame: the small bar's timeout and the idle animation.

void CharacterManager::Update() {
    const float now = static_cast<float>(cv::Time::GameTime());
    if (Shown(objMiniHpBar) && now - displayTime > MINI_BAR_SECONDS)
        Show(objMiniHpBar, false);
    AutoAttackStep();
    if (ports_.run->IsShopOpen())
        return;
    if (charState != CharState::READY)
        return;
    if (delayTime <= 0) {
        ShowTexture(aniKey);
        aniKey = aniKey == 0 ? 1 : 0;
        delayTime = aniSpeed;
        const bool up = aniKey == 1;
        if (objWeapon)
            objWeapon->localPosition.y = up ? 0.0f : -0.04f;
        if (objShield)
            objShield->localPosition.y = up ? 0.23f : 0.19f;
    } else {
        delayTime -= cv::Time::DeltaTime();
    }
}

void CharacterManager::ShowTexture(int key) {
    if (sprCharacter && key >= 0 && key < static_cast<int>(aniTexture.size()) && aniTexture[key])
        sprCharacter->texture = aniTexture[key];
}

void CharacterManager::OnTriggerEnter(cv::Collider& other) {
    // Bosses' fire and horn shots handle their own contact; only the breath is the hero's to take.
    if (other.gameObject->tag != "breath")
        return;
    Hitted(ports_.run->GetBossType() == 12 ? 3500 : 2000, false, 0);
}

// ---------------------------------------------------------------------------------------------------------
// State.

void CharacterManager::Move() {
    if (charState == CharState::DEAD)
        return;
    charState = CharState::MOVE;
    CheckState();
}

void CharacterManager::Stop() {
    // The scroll flag keeps its value: break time clears it itself.
    if (charState == CharState::MOVE)
        charState = CharState::READY;
}

void CharacterManager::CheckState() {
    RunPort* run = ports_.run;
    auto scroll = [run](bool on) {
        if (run->IsScroll() != on)
            run->SetScroll(on);
    };
    switch (charState) {
    case CharState::READY:
        if (aniCharacter)
            aniCharacter->Stop(CLIP_MOVE);
        scroll(false);
        break;
    case CharState::MOVE:
        if (aniCharacter)
            aniCharacter->Play(CLIP_MOVE);
        scroll(true);
        break;
    case CharState::DEAD:
        if (aniCharacter) {
            aniCharacter->Stop(CLIP_MOVE);
            if (cv::AnimationState* die = aniCharacter->GetState(CLIP_DIE))
                die->speed = 1;
            aniCharacter->Play(CLIP_DIE);
        }
        scroll(false);
        break;
    case CharState::RUN:
        if (aniCharacter)
            aniCharacter->Stop(CLIP_MOVE);
        scroll(true);
        break;
    case CharState::HIT:
        break;
    }
}

void CharacterManager::ClickGoStop() {
    if (charState == CharState::DEAD || IsRunState({GameState::SHOP, GameState::PAUSE}))
        return;
    if (charState == CharState::READY)
        Move();
    else if (charState == CharState::MOVE)
        charState = CharState::READY;
}

void CharacterManager::OnPressGo() {
    if (IsRunState({GameState::SHOP}))
        return;
    if (charState == CharState::READY)
        Move();
}

bool CharacterManager::IsRunState(std::initializer_list<GameState> states) const {
    return std::find(states.begin(), states.end(), ports_.run->GetState()) != states.end();
}

// ---------------------------------------------------------------------------------------------------------
// Speed.

void CharacterManager::SetSpeed(int x, float ratio) {
    ports_.run->SetWorldSpeed(static_cast<float>(x) / 10.0f, ratio * 0.1f);
}

void CharacterManager::SetSpeedCheck() {
    if (!ports_.run->IsAdsEnabled() || ports_.run->IsClearedStage()) {
        ports_.run->SetSpeedCheck();
    } else {
        SetSpeed(SPEED_NORMAL, RATIO_NORMAL);
    }
}

void CharacterManager::ClickSpeed1x() {
    SetSpeed(SPEED_1X, RATIO_1X);
    Prefs::SetInt(SaveKeys::speed, SPEED_1X);
    TintSpeedButtons("1xButton");
}

void CharacterManager::ClickSpeed2x() {
    SetSpeed(SPEED_2X, RATIO_2X);
    Prefs::SetInt(SaveKeys::speed, SPEED_2X);
    TintSpeedButtons("2xButton");
}

void CharacterManager::ClickSpeed3x() {
    if (ports_.run->IsAdsEnabled())
        return;
    SetSpeed(SPEED_NORMAL, RATIO_NORMAL);
    Prefs::SetInt(SaveKeys::speed, SPEED_NORMAL);
    TintSpeedButtons("3xButton");
}

void CharacterManager::TintSpeedButtons(const char* chosen) {
    if (!objSpeedPanel)
        return;
    for (const char* name : {"1xButton", "2xButton", "3xButton"})
        if (cv::Object* button = objSpeedPanel->FindChild(name))
            if (auto* sprite = button->GetComponent<cv::UISprite>())
                sprite->color = std::string_view(name) == chosen ? activeColor : disableColor;
}

// ---------------------------------------------------------------------------------------------------------
// Figures.

const CharacterProperty& CharacterManager::Row(int level) const {
    return ports_.tables->GetCharacterRow(level);
}

bool CharacterManager::IsEndless() const { return ports_.run->IsEndlessMode(); }

int CharacterManager::SkillOption2() const { return IsEndless() ? glovesOption2 : pantsOption2; }

int CharacterManager::ComputeNormalAtk() const {
    return RoundHalfEven(static_cast<float>(Row(str).p_atk) * RebirthRate());
}

int CharacterManager::ComputeSkillAtk() const {
    const int base = RoundHalfEven(static_cast<float>(Row(intel).m_atk) * RebirthRate());
    return Percent(base, Abilities().skillAttackRate + helmetOption1 + SkillOption2());
}

int CharacterManager::ComputeHpMax() const {
    const int base = RoundHalfEven(static_cast<float>(Row(end).hp) * RebirthRate());
    return Percent(base, Abilities().hpMaxRate + armorOption1 + shoesOption1);
}

int CharacterManager::ComputeRateCritical() const {
    return 5 + dex + weaponOption2 + shieldOption1 + Abilities().criticalRate;
}

int CharacterManager::ComputeMpMax() const {
    return 100 + armorOption2 + shieldOption2 + Abilities().manaMaxRate;
}

void CharacterManager::ApplyData(int temp) {
    normalAtk = ComputeNormalAtk();
    skillAtk = ComputeSkillAtk();
    hpMax = ComputeHpMax();
    rateCritical = ComputeRateCritical();
    mpMax = ComputeMpMax();
    if (temp == 0) {
        curHp = hpMax;
        curMp = mpMax;
    }
    curHp = std::min(curHp, hpMax);
    curMp = std::min(curMp, mpMax);
    if (charState != CharState::DEAD) {
        UpdateHpBar();
        UpdateMpBar();
    }
}

int CharacterManager::GetDef() {
    int sum = 0;
    for (int id : {armorID, helmetID, pantsID, shoesID, shieldID})
        sum += ports_.tables->FindItem(id).data1;
    const int def = Percent(sum, Abilities().defenceRate);
    return Shown(objPowerEffect) ? def * 2 : def;
}

int CharacterManager::GetMinNoramlAtk() {
    const int weapon = ports_.tables->FindItem(weaponID).data1;
    const int atk = Percent(normalAtk + weapon, Abilities().meleeAttackRate);
    return Shown(objPowerEffect) ? atk * 2 : atk;
}

int CharacterManager::GetMaxNormalAtk() {
    const int weapon = ports_.tables->FindItem(weaponID).data2;
    const int atk = Percent(normalAtk + weapon, Abilities().meleeAttackRate);
    return Shown(objPowerEffect) ? atk * 2 : atk;
}

// ---------------------------------------------------------------------------------------------------------
// Statistics.

void CharacterManager::Init() { str = dex = intel = end = 0; }

void CharacterManager::UpStr() { UpStat(Stat::STR); }
void CharacterManager::UpDex() { UpStat(Stat::DEX); }
void CharacterManager::UpInt() { UpStat(Stat::INT); }
void CharacterManager::UpEnd() { UpStat(Stat::END); }

void CharacterManager::UpStat(Stat stat) {
    struct Purchase {
        int CharacterManager::*level;
        int CharacterProperty::*price;
        const char* key;
    };
    static const Purchase purchases[] = {
        {&CharacterManager::str, &CharacterProperty::strMoney, SaveKeys::str},
        {&CharacterManager::dex, &CharacterProperty::dexMoney, SaveKeys::dex},
        {&CharacterManager::intel, &CharacterProperty::intMoney, SaveKeys::int_},
        {&CharacterManager::end, &CharacterProperty::hpMoney, SaveKeys::end},
    };
    const Purchase& s = purchases[static_cast<int>(stat)];
    int& level = this->*s.level;
    if (level >= MAX_STAT_LEVEL)
        return;
    if (!ports_.wallet->SpendGem(Row(level + 1).*s.price))
        return;
    level += 1;
    SaveCharacter(SlotKey(s.key), level);

    // Only the driven figure changes, by the full recompute's own formula, so a purchase never lowers it.
    switch (stat) {
    case Stat::STR:
        normalAtk = ComputeNormalAtk();
        break;
    case Stat::DEX:
        rateCritical = ComputeRateCritical();
        break;
    case Stat::INT:
        skillAtk = ComputeSkillAtk();
        break;
    case Stat::END: {
        const int oldMax = hpMax;
        hpMax = ComputeHpMax();
        if (oldMax > 0)
            curHp = ClampToInt(static_cast<int64_t>(hpMax) * curHp / oldMax);
        if (!IsEndless())
            curHp = hpMax;
        UpdateHpBar();
        break;
    }
    }
    ports_.shop->CharacterUpdate();
    ports_.score->AddGradeCount();
    PlaySound("sfx_se_ui_clickup_01");
}

// ---------------------------------------------------------------------------------------------------------
// Blows, healing.

bool CharacterManager::StageEndReached() const {
    // The stage boss was placed and has died: the end-of-stage sequence is running.
    const RunPort& run = *ports_.run;
    return !run.IsEndlessMode() && run.IsBossStage() && !run.IsBossMode();
}

void CharacterManager::Hitted(int monAtk, bool bReturn, int type) {
    if (charState == CharState::DEAD || StageEndReached())
        return;
    if (Shown(objShieldEffect) || Shown(objRunEffect))
        return;
    const int d = GetDef();
    const int r = cv::Random::RangeExclusive(1, static_cast<int>(static_cast<float>(monAtk) / 10.0f));
    int raw = monAtk - d;
    if (type == 1)
        raw /= 2;
    const int damage = std::max(raw, 0) + r;

    PlayFxAtHero("FX_Attack", 0.6f);
    PlaySound("sfx_se_normal_hit_0" + std::to_string(cv::Random::Range(1, 3)));
    ports_.texts->PickupDamage(damage, gameObject, false, bReturn);

    // Absorption above 100 % would heal: a blow never gives health.
    const int lost = std::max(0, static_cast<int>((100 - helmetOption2 - shoesOption2) * damage / 100.0));
    AddCurHP(-lost);
    Prefs::SetInt(SlotKey(SaveKeys::curHp), curHp);
    ShowMiniHpBar();
    UpdateHpBar();
    if (curHp <= 0)
        DeathProcess();
    if (curHp > 0 && curHp < 100)
        ports_.tutorials->ActiveTutorialTipPotion();
}

void CharacterManager::ShowMiniHpBar() {
    Show(objMiniHpBar, true);
    displayTime = static_cast<float>(cv::Time::GameTime());
}

void CharacterManager::AddCurHP(int value) {
    curHp = ClampToInt(static_cast<int64_t>(curHp) + value);
    if (curHp < 0)
        curHp = 0;
}

void CharacterManager::HealHP(int rate, bool bFx) {
    curHp = ClampToInt(static_cast<int64_t>(curHp) + static_cast<int64_t>(rate * hpMax * 0.01));
    curHp = std::min(curHp, hpMax);
    UpdateHpBar();
    Prefs::SetInt(SlotKey(SaveKeys::curHp), curHp);
    if (bFx) {
        PlayFxAtHero("FX_Heal", 1.1f);
        PlaySound("sfx_se_use_potion_01");
    }
}

void CharacterManager::HealMana(int rate, bool bFx) {
    curMp = ClampToInt(static_cast<int64_t>(curMp) + static_cast<int64_t>(rate * mpMax * 0.01));
    curMp = std::min(curMp, mpMax);
    if (curMp >= mpCost)
        EnableSkillButton(true);
    UpdateMpBar();
    if (bFx) {
        PlayFxAtHero("FX_Heal", 1.1f);
        PlaySound("sfx_se_use_potion_01");
    }
}

void CharacterManager::EnableSkillButton(bool on) {
    if (!objCoolTime)
        return;
    if (auto* button = objCoolTime->GetComponent<cv::UIButton>())
        button->isEnabled = on;
}

cv::Object* CharacterManager::PlayFxAtHero(const std::string& name, float life) {
    cv::Object* fx = FxManager::Instance()->Play_Fx(name, gameObject->GetPosition(), life);
    if (fx)
        fx->localPosition.z = -5; // in front of the monsters
    return fx;
}

// ---------------------------------------------------------------------------------------------------------
// Potions and counters.

void CharacterManager::ClickHPPotion() {
    if (charState == CharState::DEAD || IsRunState({GameState::SHOP, GameState::PAUSE, GameState::BREAKTIME}))
        return;
    const bool full = curHp >= hpMax;
    if (full) {
        cv::Object* weather = cv::Object::Find("WeatherPanel");
        if (Shown(weather ? weather->FindChild("Rainfall") : nullptr))
            SearchPotionArtifact();
        ports_.texts->PickupMessage({0, 0, 0}, cv::Localization::Get("FullHP"), 0, 1.0f);
        return;
    }
    if (hpPotionCount < 1)
        return;
    AddHPPotion(-1);
    if (static_cast<float>(curHp) <= static_cast<float>(hpMax) * 0.1f) {
        ports_.score->AddScore(1000, gameObject->localPosition);
        ports_.achievements->AddDangerHeal();
    }
    int rate = 50;
    if (ports_.run->IsChance(Abilities().chanceHPPotionRecover)) {
        rate = 100;
        ports_.artifacts->PlayEffectUseArtifact(2);
    }
    HealHP(rate, true);
}

void CharacterManager::ClickManaPotion() {
    if (charState == CharState::DEAD || IsRunState({GameState::SHOP, GameState::PAUSE, GameState::BREAKTIME}))
        return;
    if (curMp >= mpMax) {
        ports_.texts->PickupMessage({0, 0, 0}, cv::Localization::Get("FullMP"), 0, 1.0f);
        return;
    }
    if (manaPotionCount < 1)
        return;
    AddManaPotion(-1);
    int rate = 50;
    if (ports_.run->IsChance(Abilities().chanceManaPotionRecover)) {
        rate = 100;
        ports_.artifacts->PlayEffectUseArtifact(17);
    }
    HealMana(rate, true);
}

void CharacterManager::BuyHPPotion() {
    if (!ports_.wallet->SpendMoney(ports_.shop->GetRequiredValueHPPotion()))
        return;
    PlaySound("sfx_se_ui_spend_money_01");
    AddHPPotion(1);
    Prefs::SetInt(SlotKey(SaveKeys::hpPotion), hpPotionCount);
    ports_.shop->PotionUpdate();
}

void CharacterManager::BuyManaPotion() {
    if (!ports_.wallet->SpendMoney(ports_.shop->GetRequiredValueManaPotion()))
        return;
    PlaySound("sfx_se_ui_spend_money_01");
    AddManaPotion(1);
    Prefs::SetInt(SlotKey(SaveKeys::manaPotion), manaPotionCount);
    ports_.shop->PotionUpdate();
}

bool CharacterManager::StoresCounters() const { return !IsRunState({GameState::GAMEOVER}); }

void CharacterManager::SearchPotionArtifact() {
    if (!ports_.artifacts->HavePotionArtifact())
        ports_.artifacts->CheckPotionArtifact();
}

void CharacterManager::AddHPPotion(int n) {
    hpPotionCount += n;
    UpdateHPPotionUI();
    ports_.shop->PotionUpdate();
    if (StoresCounters())
        Prefs::SetInt(SlotKey(SaveKeys::hpPotion), hpPotionCount);
}

void CharacterManager::AddManaPotion(int n) {
    manaPotionCount += n;
    UpdateManaPotionUI();
    ports_.shop->PotionUpdate();
    if (StoresCounters())
        Prefs::SetInt(SlotKey(SaveKeys::manaPotion), manaPotionCount);
}

void CharacterManager::AddGem(int n) {
    gemCount += n;
    UpdateGemUI();
    if (StoresCounters())
        Prefs::SetInt(SlotKey(SaveKeys::gem), gemCount);
}

void CharacterManager::AddKey(int n) {
    keyCount = static_cast<int>(std::clamp<int64_t>(static_cast<int64_t>(keyCount) + n, 0, MAX_KEYS));
    UpdateKeyUI();
    if (StoresCounters())
        Prefs::SetInt(SlotKey(SaveKeys::key), keyCount);
}

void CharacterManager::UpdateHpBar() {
    const float fill = hpMax > 0 ? static_cast<float>(curHp) * (1.0f / static_cast<float>(hpMax)) : 0.0f;
    if (hpBar)
        hpBar->SetFillAmount(fill);
    if (miniHpBar)
        miniHpBar->SetFillAmount(fill);
    if (valueHP)
        valueHP->text = std::to_string(curHp) + "/" + std::to_string(hpMax);
}

void CharacterManager::UpdateMpBar() {
    const float fill = mpMax > 0 ? static_cast<float>(curMp) * (1.0f / static_cast<float>(mpMax)) : 0.0f;
    if (mpBar)
        mpBar->SetFillAmount(fill);
    if (valueMP)
        valueMP->text = std::to_string(curMp) + "/" + std::to_string(mpMax);
}

void CharacterManager::ShowLabel(cv::UILabel* label, int value) {
    if (label)
        label->text = std::to_string(value);
}

void CharacterManager::UpdateHPPotionUI() { ShowLabel(hpPotionLabel, hpPotionCount); }
void CharacterManager::UpdateManaPotionUI() { ShowLabel(manaPotionLabel, manaPotionCount); }
void CharacterManager::UpdateGemUI() { ShowLabel(gemLabel, gemCount); }
void CharacterManager::UpdateKeyUI() { ShowLabel(keyLabel, keyCount); }

// ---------------------------------------------------------------------------------------------------------
// Attacks.

namespace {

constexpr float SWORD_SPACING = 0.3f;
constexpr float FIREBALL_SPACING = 0.1f;
constexpr float AUTO_SWORD_SPACING = 0.5f;
constexpr float AUTO_FIREBALL_SPACING = 0.3f;
constexpr float AUTO_ATTACK_AGAIN = 0.6f;
constexpr float CHARGE_SECONDS = 1.5f;
constexpr float CHARGE_SECONDS_SPEED = 0.2f;
constexpr float SLASH_FORCE = 300;
constexpr float ATTACK_FX_X = -130;
constexpr float FX_DEPTH = -5;

// Attack kinds of a blow on a monster.
constexpr int KIND_PAID_SKILL = 1;
constexpr int KIND_AIR = 2;
constexpr int KIND_EXPLOSION = 3;
constexpr int KIND_FREE_SKILL = 4;

// Spacings are "more than": a gap that equals one within frame rounding is refused.
constexpr double SPACING_EPSILON = 1e-6;

double SinceExact(float published, double exact) {
    const double at = static_cast<float>(exact) == published ? exact : static_cast<double>(published);
    return cv::Time::GameTime() - at;
}

bool MoreThan(double elapsed, float spacing) {
    return elapsed > static_cast<double>(spacing) + SPACING_EPSILON;
}

std::string Digit(int lo, int hi) { return std::to_string(cv::Random::Range(lo, hi)); }

} // namespace

bool CharacterManager::IsKnight() const { return ports_.run->GetSelectedChar() == 1; }

double CharacterManager::SinceSwing() const { return SinceExact(swordTime, swordAt_); }
double CharacterManager::SinceCast() const { return SinceExact(fireballTime, fireballAt_); }

bool CharacterManager::AttackRefused(std::initializer_list<GameState> states) const {
    return charState == CharState::DEAD || IsRunState(states);
}

void CharacterManager::SkillAttack3() {
    if (charState != CharState::MOVE || IsRunState({GameState::SHOP, GameState::PAUSE, GameState::BREAKTIME}))
        return;
    if (!MoreThan(SinceSwing(), SWORD_SPACING))
        return;
    if (cv::Object* fx =
            FxManager::Instance()->Play_Fx("effect05_0" + Digit(1, 3), gameObject->GetPosition(), 0.2f))
        fx->localPosition = {ATTACK_FX_X, fx->localPosition.y, FX_DEPTH};
    PlaySound("sfx_se_sword_0" + Digit(1, 3));
    swordAt_ = cv::Time::GameTime();
    swordTime = static_cast<float>(swordAt_);
}

void CharacterManager::SkillAttack2() {
    if (charState != CharState::MOVE || IsRunState({GameState::SHOP, GameState::PAUSE, GameState::BREAKTIME}))
        return;
    if (!MoreThan(SinceCast(), FIREBALL_SPACING))
        return;
    fireballAt_ = cv::Time::GameTime();
    fireballTime = static_cast<float>(fireballAt_);
    SpawnFireball();
    PlaySound("sfx_se_fireball_0" + Digit(1, 3));
}

void CharacterManager::SpawnFireball() {
    if (ports_.pools->GetFireballPool().IsBuilt())
        ports_.pools->PickupFireball();
}

void CharacterManager::OnAutoAttack() { isAutoAttack = true; }

void CharacterManager::OffAutoAttack() { isAutoAttack = false; }

void CharacterManager::AutoAttackStep() {
    if (bAttackButtonDown && !Shown(objChargeEffect) && charState != CharState::DEAD) {
        // The hero starts its own full charge: the bar's fill reaches 1 at the same moment.
        if (SinceExact(ports_.run->GetTimeButtonA(), buttonDownAt_) + SPACING_EPSILON >=
            GetChargeAttackSpeed()) {
            ports_.run->SetCharge(true);
            OnChargeEffect();
        }
    }
    if (!isAutoAttack || charState != CharState::MOVE)
        return;
    if (IsKnight()) {
        if (MoreThan(SinceSwing(), AUTO_SWORD_SPACING) && ports_.run->IsSwordDistance())
            SkillAttack3();
    } else if (MoreThan(SinceCast(), AUTO_FIREBALL_SPACING) && ports_.run->IsFireballDistance()) {
        SkillAttack2();
    }
}

void CharacterManager::LeftSkillButtonDown() {
    if (ports_.run->GetState() != GameState::PLAY)
        return;
    if (IsKnight())
        SkillAttack3();
    else
        SkillAttack2();
    OffAutoAttack();
    // A release earlier than this press must not bring automatic attack back while the button is held.
    CancelInvoke("AutoAttackAfterRelease");
    bAttackButtonDown = true;
    buttonDownAt_ = cv::Time::GameTime();
    ports_.run->SetTimeButtonA(static_cast<float>(buttonDownAt_));
    ports_.run->ShowChargeBar(true);
    ports_.run->UpdateChargeBar();
}

void CharacterManager::LeftSkillButtonUp() {
    bAttackButtonDown = false;
    if (Shown(objChargeEffect)) {
        OffChargeEffect();
        PowerAttack(ports_.run->GetSelectedChar());
        ports_.run->SetCharge(false);
    }
    if (ports_.run->IsAutoAttack())
        Invoke("AutoAttackAfterRelease", AUTO_ATTACK_AGAIN, [this] { AutoAttackAfterRelease(); });
    ports_.run->ShowChargeBar(false);
}

void CharacterManager::AutoAttackAfterRelease() {
    // The toggle may have been switched off, or the button pressed again, in the meantime.
    if (ports_.run->IsAutoAttack() && !bAttackButtonDown)
        OnAutoAttack();
}

float CharacterManager::GetChargeAttackSpeed() const {
    return Shown(objSpeedEffect) ? CHARGE_SECONDS_SPEED : CHARGE_SECONDS;
}

void CharacterManager::OnChargeEffect() {
    if (charState == CharState::DEAD || Shown(objChargeEffect))
        return;
    Show(objChargeEffect, true);
    SoundManager::Instance()->Play_Effect_Sound("sfx_se_charge_ready", true, 0.65f);
    ports_.run->Vibrate(0.2f, 0.1f, false);
}

void CharacterManager::OffChargeEffect() {
    if (!Shown(objChargeEffect))
        return;
    Show(objChargeEffect, false);
    StopLoopSound(); // "sfx_se_charge_ready"
    ports_.run->CancelVibration();
}

void CharacterManager::PowerAttack(int type) {
    if (charState == CharState::DEAD)
        return;
    FxManager* fxm = FxManager::Instance();
    if (type == 1) {
        if (cv::Object* fx = fxm->Play_Fx("effect07", gameObject->GetPosition(), 0.6f)) {
            if (auto* body = fx->GetComponent<cv::Rigidbody>()) {
                body->velocity = {};
                body->AddForce({SLASH_FORCE, 0, 0});
            }
        }
        PlaySound("sfx_se_charge_sword");
    } else {
        if (cv::Object* fx = fxm->Play_Fx("effect08", gameObject->GetPosition(), 0.6f))
            fx->localPosition = {ATTACK_FX_X, fx->localPosition.y, FX_DEPTH};
        PlaySound("sfx_se_laser");
    }
}

void CharacterManager::StrikeTargets(const std::vector<cv::Object*>& targets, int monsterKind) {
    // The list is this attack's own: a blow that starts another attack cannot change it.
    for (cv::Object* target : targets) {
        if (TargetSearch::IsMonster(target))
            ProjectileHit::HitMonster(target, monsterKind);
        else if (TargetSearch::IsDeco(target))
            ProjectileHit::DropCoin(target);
    }
}

void CharacterManager::SkillAttack(int type) {
    if (AttackRefused({GameState::SHOP, GameState::PAUSE, GameState::BREAKTIME}))
        return;
    const std::vector<cv::Object*> targets = TargetSearch::GetSkillTargetMonster(ports_.run->GetStagePool());
    if (targets.empty()) {
        if (type == 0)
            ports_.texts->PickupMessage({0, 0, 0}, cv::Localization::Get("NoEnemy"), 0, 1.0f);
        return;
    }
    if (type != 1 && !UsedMana())
        return;
    PlayLightning(targets.front());
    StrikeTargets(targets, type == 1 ? KIND_FREE_SKILL : KIND_PAID_SKILL);
    PlaySound("sfx_se_skill_effect_0" + Digit(1, 2));
}

void CharacterManager::PlayLightning(cv::Object* target) {
    ports_.run->Vibrate(1, 0.1f, false);
    ports_.run->Shake(0.2f, 0.02f);
    if (cv::Object* fx = FxManager::Instance()->Play_Fx("FX_Lightning", target->GetPosition(), 1.1f))
        fx->localPosition.z = FX_DEPTH;
}

bool CharacterManager::UsedMana() {
    if (curMp - mpCost < 0)
        return false;
    curMp -= mpCost;
    if (curMp < mpCost)
        EnableSkillButton(false);
    UpdateMpBar();
    if (!isManaCharge)
        StartCoroutine(ManaCharge());
    return true;
}

cv::Routine CharacterManager::ManaCharge() {
    isManaCharge = true;
    const float interval = static_cast<float>(100 - Abilities().manaRecoverRate) * 0.1f * 0.01f;
    co_await cv::WaitSeconds(interval);
    for (;;) {
        if (curMp + 1 > mpMax) {
            curMp = mpMax;
            isManaCharge = false;
            EnableSkillButton(true);
            UpdateMpBar();
            co_return;
        }
        // Only a walking hero gathers mana; a standing or dead one waits.
        if (charState == CharState::MOVE) {
            curMp += 1;
            if (curMp >= mpCost)
                EnableSkillButton(true);
            UpdateMpBar();
        }
        co_await cv::WaitSeconds(interval);
    }
}

void CharacterManager::ExplosionAttack(cv::Object* obj) {
    if (AttackRefused({GameState::SHOP, GameState::PAUSE}) || !obj)
        return;
    StrikeTargets(TargetSearch::GetExplosionTargetMonster(ports_.run->GetStagePool(), obj), KIND_EXPLOSION);
}

void CharacterManager::AttackMonsterAir() {
    if (AttackRefused({GameState::SHOP, GameState::PAUSE}))
        return;
    for (cv::Object* target : TargetSearch::GetAirTargetMonster(ports_.run->GetStagePool())) {
        ProjectileHit::HitMonster(target, KIND_AIR);
        ports_.run->Vibrate(0.5f, 0.1f, false);
    }
}

// ---------------------------------------------------------------------------------------------------------
// Timed power-ups.

void CharacterManager::StartPowerUp(cv::Object* obj, const char* endMethod, const std::string& startSound) {
    if (Shown(obj)) {
        CancelInvoke("PlayWarningSound");
    } else {
        Show(obj, true);
        PlaySound(startSound);
    }
    CancelInvoke(endMethod);
    Invoke(endMethod, kEffectSeconds);
    Invoke("PlayWarningSound", kWarningSeconds, [this] { PlayWarningSound(); });
}

void CharacterManager::PlayWarningSound() { PlaySound("sfx_se_offprotect_01"); }

void CharacterManager::ActiveProtect() {
    StartPowerUp(objShieldEffect, "OffProtectEffect", "sfx_se_protect_01");
}

void CharacterManager::OffProtectEffect() { Show(objShieldEffect, false); }

void CharacterManager::OnPowerEffect() {
    if (charState == CharState::DEAD)
        return;
    StartPowerUp(objPowerEffect, "OffPowerEffect", "sfx_se_powerup");
}

void CharacterManager::OffPowerEffect() { Show(objPowerEffect, false); }

void CharacterManager::OnSpeedEffect() { StartPowerUp(objSpeedEffect, "OffSpeedEffect", "sfx_se_speedup"); }

void CharacterManager::OffSpeedEffect() { Show(objSpeedEffect, false); }

void CharacterManager::OnRunEffect() {
    // A second run starts afresh: the first one's end must not cut it short.
    if (Shown(objRunEffect)) {
        CancelInvoke("OffRunEffect");
        OffRunEffect();
    }
    StartPowerUp(objRunEffect, "OffRunEffect", "sfx_se_run");
    SetSpeed(50, 7.142857f);
}

void CharacterManager::OffRunEffect() {
    Show(objRunEffect, false);
    SetSpeedCheck();
}

void CharacterManager::UseSpecialItem5() {
    HealHP(100, false);
    HealMana(100, false);
    PlayFxAtHero("effect02", 2.1f);
    PlaySound("sfx_se_recover_all");
}

// ---------------------------------------------------------------------------------------------------------
// Death and revive.

void CharacterManager::DeathProcess() {
    if (charState == CharState::DEAD)
        return;
    // Applied like any state, so that the revive can run the same pose backwards.
    charState = CharState::DEAD;
    CheckState();
    if (ports_.run->GetState() == GameState::SHOP)
        ports_.run->CloseShop();
    ports_.run->SetPlayerDeath(true);
    OffChargeEffect();
    Show(objMiniHpBar, false);
    Invoke("GameOverDataProcess", GAME_OVER_DELAY);
    StopMusic();
    Invoke("PlayGameOverMusic", GAME_OVER_MUSIC_DELAY, [this] { PlayGameOverMusic(); });
    PlaySound("sfx_se_pc_dead_effect_01");
}

void CharacterManager::GameOverDataProcess() {
    ports_.score->AddDeath();
    ports_.gameOver->GameOverSetData();
}

void CharacterManager::PlayGameOverMusic() { PlayMusic("sfx_bgm_gameover", 0.35f); }

void CharacterManager::OnReviveEffect() { Show(objReviveEffect, true); }

void CharacterManager::ReviveAnimation() {
    if (!aniCharacter)
        return;
    if (cv::AnimationState* die = aniCharacter->GetState(CLIP_DIE)) {
        die->SetNormalizedTime(1);
        die->speed = -1;
    }
    aniCharacter->Play(CLIP_DIE);
}

// ---------------------------------------------------------------------------------------------------------
// Equipment.

void CharacterManager::EquipWeapon(int id) {
    if (!objWeapon)
        return;
    if (auto* sprite = objWeapon->GetComponent<cv::SpriteRenderer>())
        sprite->texture = ports_.tables->FindItem(id).itemTexture;
}

void CharacterManager::EquipShield(int id) {
    if (!objShield)
        return;
    if (auto* sprite = objShield->GetComponent<cv::SpriteRenderer>())
        sprite->texture = ports_.tables->FindItem(id).itemTexture;
}

void CharacterManager::SaveItemAll() {
    const std::pair<const char*, int> items[] = {{SaveKeys::weapon, weaponID}, {SaveKeys::armor, armorID},
                                                 {SaveKeys::helmet, helmetID}, {SaveKeys::pants, pantsID},
                                                 {SaveKeys::gloves, glovesID}, {SaveKeys::shield, shieldID},
                                                 {SaveKeys::shoes, shoesID}};
    for (const auto& [key, id] : items)
        Prefs::SetInt(SlotKey(key), id);
}

void CharacterManager::ItemInit() {
    const bool sorcerer = Prefs::GetInt(SlotKey(SaveKeys::SelectCharacter), 1) == 2;
    weaponID = sorcerer ? 3000 : 2000;
    armorID = sorcerer ? 3500 : 2500;
    helmetID = sorcerer ? 3520 : 2520;
    pantsID = 2538;
    shieldID = 2558;
    shoesID = 2580;
    Init();
    keyCount = 0;
    gemCount = !ports_.run->IsAdsEnabled() ? 5 : 0;
    hpPotionCount = 1;
    manaPotionCount = 1;
    ApplyData(0);
    InitOption();
}

void CharacterManager::InitEndlessMode() {
    const bool sorcerer = Prefs::GetInt(SlotKey(SaveKeys::SelectCharacter), 1) == 2;
    weaponID = sorcerer ? 3011 : 2011;
    armorID = sorcerer ? 3509 : 2509;
    helmetID = sorcerer ? 3527 : 2527;
    shieldID = 2560;
    shoesID = 2580;
    glovesID = 2591;
    str = dex = intel = end = 10;
    keyCount = 0;
    gemCount = 0;
    hpPotionCount = 3;
    manaPotionCount = 3;
    ports_.shop->SetEndlessPanel();
    ApplyData(0);
    InitOption();
}

void CharacterManager::InitOption() {
    int* fields[] = {&weaponOption1,   &weaponOption2,  &armorOption1,    &armorOption2,    &helmetOption1,
                     &helmetOption2,   &pantsOption1,   &pantsOption2,    &shieldOption1,   &shieldOption2,
                     &shoesOption1,    &shoesOption2,   &glovesOption1,   &glovesOption2,   &gradeWeaponOpt1,
                     &gradeWeaponOpt2, &gradeArmorOpt1, &gradeArmorOpt2,  &gradeHelmetOpt1, &gradeHelmetOpt2,
                     &gradePantsOpt1,  &gradePantsOpt2, &gradeShieldOpt1, &gradeShieldOpt2, &gradeShoesOpt1,
                     &gradeShoesOpt2};
    for (int* field : fields)
        *field = 0;
    const char* keys[] = {SaveKeys::weaponOption1,   SaveKeys::weaponOption2,   SaveKeys::armorOption1,
                          SaveKeys::armorOption2,    SaveKeys::helmetOption1,   SaveKeys::helmetOption2,
                          SaveKeys::pantsOption1,    SaveKeys::pantsOption2,    SaveKeys::shieldOption1,
                          SaveKeys::shieldOption2,   SaveKeys::shoesOption1,    SaveKeys::shoesOption2,
                          SaveKeys::glovesOption1,   SaveKeys::glovesOption2,   SaveKeys::gradeWeaponOpt1,
                          SaveKeys::gradeWeaponOpt2, SaveKeys::gradeArmorOpt1,  SaveKeys::gradeArmorOpt2,
                          SaveKeys::gradeHelmetOpt1, SaveKeys::gradeHelmetOpt2, SaveKeys::gradePantsOpt1,
                          SaveKeys::gradePantsOpt2,  SaveKeys::gradeShieldOpt1, SaveKeys::gradeShieldOpt2,
                          SaveKeys::gradeShoesOpt1,  SaveKeys::gradeShoesOpt2};
    for (const char* key : keys)
        Prefs::SetInt(SlotKey(key), 0);
    ApplyData(0);
}

void CharacterManager::LoadItemOption() {
    const std::pair<const char*, int*> options[] = {
        {SaveKeys::weaponOption1, &weaponOption1},     {SaveKeys::weaponOption2, &weaponOption2},
        {SaveKeys::armorOption1, &armorOption1},       {SaveKeys::armorOption2, &armorOption2},
        {SaveKeys::helmetOption1, &helmetOption1},     {SaveKeys::helmetOption2, &helmetOption2},
        {SaveKeys::pantsOption1, &pantsOption1},       {SaveKeys::pantsOption2, &pantsOption2},
        {SaveKeys::shieldOption1, &shieldOption1},     {SaveKeys::shieldOption2, &shieldOption2},
        {SaveKeys::shoesOption1, &shoesOption1},       {SaveKeys::shoesOption2, &shoesOption2},
        {SaveKeys::glovesOption1, &glovesOption1},     {SaveKeys::glovesOption2, &glovesOption2},
        {SaveKeys::gradeWeaponOpt1, &gradeWeaponOpt1}, {SaveKeys::gradeWeaponOpt2, &gradeWeaponOpt2},
        {SaveKeys::gradeArmorOpt1, &gradeArmorOpt1},   {SaveKeys::gradeArmorOpt2, &gradeArmorOpt2},
        {SaveKeys::gradeHelmetOpt1, &gradeHelmetOpt1}, {SaveKeys::gradeHelmetOpt2, &gradeHelmetOpt2},
        {SaveKeys::gradePantsOpt1, &gradePantsOpt1},   {SaveKeys::gradePantsOpt2, &gradePantsOpt2},
        {SaveKeys::gradeShieldOpt1, &gradeShieldOpt1}, {SaveKeys::gradeShieldOpt2, &gradeShieldOpt2},
        {SaveKeys::gradeShoesOpt1, &gradeShoesOpt1},   {SaveKeys::gradeShoesOpt2, &gradeShoesOpt2}};
    for (const auto& [key, field] : options)
        *field = Prefs::GetInt(SlotKey(key), *field);
}

// ---------------------------------------------------------------------------------------------------------
// Persistence: every key goes through the slot prefix.

void CharacterManager::LoadData() {
    str = ReadLevel(SlotKey(SaveKeys::str), str);
    dex = ReadLevel(SlotKey(SaveKeys::dex), dex);
    intel = ReadLevel(SlotKey(SaveKeys::int_), intel);
    end = ReadLevel(SlotKey(SaveKeys::end), end);

    const std::pair<const char*, int*> items[] = {
        {SaveKeys::armor, &armorID},   {SaveKeys::helmet, &helmetID}, {SaveKeys::pants, &pantsID},
        {SaveKeys::gloves, &glovesID}, {SaveKeys::shield, &shieldID}, {SaveKeys::shoes, &shoesID},
        {SaveKeys::weapon, &weaponID}};
    for (const auto& [key, field] : items)
        *field = Prefs::GetInt(SlotKey(key), *field);
    LoadItemOption();

    ApplyData(0);
    curMp = mpMax;
    UpdateHpBar();
    UpdateMpBar();
    EquipWeapon(weaponID);
    EquipShield(shieldID);

    gemCount = Prefs::GetInt(SlotKey(SaveKeys::gem), gemCount);
    keyCount = std::clamp(Prefs::GetInt(SlotKey(SaveKeys::key), keyCount), 0, MAX_KEYS);
    hpPotionCount = Prefs::GetInt(SlotKey(SaveKeys::hpPotion), hpPotionCount);
    manaPotionCount = Prefs::GetInt(SlotKey(SaveKeys::manaPotion), manaPotionCount);
    UpdateGemUI();
    UpdateKeyUI();
    UpdateHPPotionUI();
    UpdateManaPotionUI();

    const std::string stateKey = SlotKey(SaveKeys::GameState);
    if (Prefs::GetString(stateKey, SaveKeys::GameStateNew) == SaveKeys::GameStateNew)
        Prefs::SetString(stateKey, SaveKeys::GameStateContinue);

    dataLoaded_ = true;
    if (saveItemsOnLoad_) {
        saveItemsOnLoad_ = false;
        SaveItemAll();
    }
}

void CharacterManager::SaveCharacterAll() {
    SaveCharacter(SlotKey(SaveKeys::str), str);
    SaveCharacter(SlotKey(SaveKeys::dex), dex);
    SaveCharacter(SlotKey(SaveKeys::int_), intel);
    SaveCharacter(SlotKey(SaveKeys::end), end);
    SaveCharacter(SlotKey(SaveKeys::gem), gemCount);
    SaveCharacter(SlotKey(SaveKeys::key), keyCount);
    SaveCharacter(SlotKey(SaveKeys::hpPotion), hpPotionCount);
    SaveCharacter(SlotKey(SaveKeys::manaPotion), manaPotionCount);
}

void CharacterManager::SaveCharacter(const std::string& key, int value) { Prefs::SetInt(key, value); }

// ---------------------------------------------------------------------------------------------------------
// Presentation.

void CharacterManager::PlayJumpEffect() {
    cv::Object* fx = FxManager::Instance()->Play_Fx("FX_Jump");
    if (!fx)
        return;
    fx->localPosition = {gameObject->localPosition.x - 45, -183, -10};
    fx->localScale = sizeEffect;
    FxManager::Instance()->StartPushGO("FX_Jump", fx, 0.61f);
}

void CharacterManager::ActiveDialogue() {
    if (!ports_.tutorials->IsTutorialStartShown())
        return;
    ports_.gameOver->DisplayRetryCount();
    if (!objCharacterDialogue)
        return;
    if (cv::Object* text = objCharacterDialogue->FindChild("text"))
        if (auto* label = text->GetComponent<cv::UILabel>())
            label->text = ports_.run->PickupDialogue();
    Show(objCharacterDialogue, true);
    CancelInvoke("DeactiveDialogue");
    Invoke("DeactiveDialogue", DIALOGUE_SECONDS);
}

void CharacterManager::DeactiveDialogue() { Show(objCharacterDialogue, false); }

void CharacterManager::ActiveTutorialStart() {
    if (!ports_.tutorials->IsTutorialStartShown())
        ports_.tutorials->ActiveTutorialStart();
}

// ---------------------------------------------------------------------------------------------------------
// Sounds.

void CharacterManager::PlaySound(const std::string& name, float volume) {
    SoundManager::Instance()->Play_Effect_Sound(name, false, volume);
}

// The charge loop is the only looping effect the hero starts.
void CharacterManager::StopLoopSound() { SoundManager::Instance()->StopLoopEffect(); }

void CharacterManager::PlayMusic(const std::string& name, float volume) {
    SoundManager::Instance()->PlayBGM(name, volume);
}

void CharacterManager::StopMusic() { SoundManager::Instance()->StopBGM(); }

// ---------------------------------------------------------------------------------------------------------
// What the figures take from the run and the artifacts.

float CharacterManager::RebirthRate() const { return ports_.run->GetRateRebirthAbility(); }

const ArtifactAbility& CharacterManager::Abilities() const { return ports_.artifacts->GetArtifactAbility(); }

bool CharacterManager::IsRunEffectShown() const { return Shown(objRunEffect); }

} // namespace corvane
