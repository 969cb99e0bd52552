/*
 * Runs the hero: its state, figures, blows, attacks, counters, worn items and stored data. Update
 * drives the charge, the automatic attack and the idle pictures, while buttons, trigger contacts
 * and delayed calls come in from outside. HeroFigures combines statistics, items, artifact and
 * rebirth bonuses; attack figures and maxima are cached from it, so a changed source needs
 * ApplyData, ApplyOption or UpStat to take effect. charState_ gates walking and attacking,
 * CheckState turns it into clip and scroll, and an effect object being shown is itself the flag
 * that its power-up runs. LoadData and Start may come in either order.
 */
#include "combat/CharacterManager.h"

#include <algorithm>
#include <chrono>
#include <cstdint>

#include "combat/FxManager.h"
#include "combat/HeroHit.h"
#include "combat/MonsterManager.h"
#include "combat/OptionRoll.h"
#include "combat/ProjectileHit.h"
#include "combat/TargetSearch.h"
#include "frontend/SoundManager.h"
#include "persistence/EncryptedPlayerPrefs.h"
#include "persistence/SaveDomains.h"
#include "persistence/SaveKeys.h"
#include "platform/anim/Animation.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/Routine.h"
#include "platform/core/Saturating.h"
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
#include "ports/LunarNewYear.h"
#include "ports/TableRecords.h"

namespace corvane {
namespace {

using Prefs = EncryptedPlayerPrefs;

constexpr const char* kClipMove = "hero_move";
constexpr const char* kClipDie = "hero_die";

// Ground and backdrop speeds: x / 10 and ratio × 0.1, ratio = x / 7.
constexpr int kSpeed1X = 7, kSpeed2X = 10, kSpeedNormal = 15;
// Each ratio is written out, so a changed x needs its ratio changed with it: 10 / 7 = 1.4285715.
constexpr float kRatio1X = 1.0f, kRatio2X = 1.4285715f, kRatioNormal = 2.142857f;

// The small bar over the hero goes this long after the last blow.
constexpr float kMiniBarSeconds = 3.0f;
constexpr float kDialogueSeconds = 4.0f;
constexpr float kGameOverDelay = 1.5f;
// Counted from the death, as kGameOverDelay is, so the music starts 1.5 s after the game over data
// is set.
constexpr float kGameOverMusicDelay = 3.0f;
constexpr cv::Vec3 kJumpEffectScale{0.5f, 0.5f, 0.5f};

// A null reference counts as hidden, so an effect that is not wired reads as a power-up that is
// not running.
bool Shown(const cv::Object* obj) { return obj && obj->activeSelf(); }

void Show(cv::Object* obj, bool on) {
    if (obj)
        obj->SetActive(on);
}

} // namespace

// Registers fields and methods under the names by which they are reached as text. Delayed calls
// that pass no callable, such as Invoke("GameOverDataProcess", ...), use names registered here, so
// a renamed entry must be renamed there too. PlayWarningSound, PlayGameOverMusic and
// AutoAttackAfterRelease are not registered and are passed as lambdas instead.
CV_DESCRIBE(CharacterManager) {
    using C = CharacterManager;
    // An accessor that returns a reference lets the field be written directly; such a write
    // redraws no bar or label and stores nothing.
    t.Field("charState", [](C& c) -> CharState& { return c.charState_; });
    t.Field("isAutoAttack", [](C& c) -> bool& { return c.isAutoAttack_; });
    t.Field("isManaCharge", [](C& c) -> bool& { return c.isManaCharge_; });
    t.Field("str", [](C& c) -> int& { return c.stats_.Field(Stat::STR); });
    t.Field("dex", [](C& c) -> int& { return c.stats_.Field(Stat::DEX); });
    t.Field("intel", [](C& c) -> int& { return c.stats_.Field(Stat::INT); });
    t.Field("end", [](C& c) -> int& { return c.stats_.Field(Stat::END); });
    t.Field("normalAtk", [](C& c) -> int& { return c.figures_.normalAtk; });
    t.Field("skillAtk", [](C& c) -> int& { return c.figures_.skillAtk; });
    t.Field("rateCritical", [](C& c) -> int& { return c.figures_.rateCritical; });
    t.Field("mpCost", [](C& c) -> int& { return c.vitals_.Field(Vital::MpCost); });
    t.Field("curHp", [](C& c) -> int& { return c.vitals_.Field(Vital::CurHp); });
    t.Field("hpMax", [](C& c) -> int& { return c.vitals_.Field(Vital::HpMax); });
    t.Field("curMp", [](C& c) -> int& { return c.vitals_.Field(Vital::CurMp); });
    t.Field("mpMax", [](C& c) -> int& { return c.vitals_.Field(Vital::MpMax); });
    t.Field("keyCount", [](C& c) -> int& { return c.counters_.Field(Counter::Key); });
    t.Field("gemCount", [](C& c) -> int& { return c.counters_.Field(Counter::Gem); });
    t.Field("hpPotionCount", [](C& c) -> int& { return c.counters_.Field(Counter::HpPotion); });
    t.Field("manaPotionCount", [](C& c) -> int& { return c.counters_.Field(Counter::ManaPotion); });
    // The worn items by the names of their stored keys: weaponID, weaponOption1, gradeWeaponOpt1, ...
    for (int k = 0; k < kEquipKinds; ++k) {
        const auto kind = static_cast<EquipKind>(k);
        const EquipKeys& keys = Equipment::KeysOf(kind);
        // kind is captured by value because the accessor is called long after this loop has ended.
        // The field's name is the stored id key with "ID" added.
        t.Field(std::string(keys.id) + "ID", [kind](C& c) -> int& { return c.equip_[kind].id; });
        for (std::size_t n = 0; n < 2; ++n) {
            t.Field(keys.option[n], [kind, n](C& c) -> int& { return c.equip_[kind].option[n]; });
            // A null grade key marks an option that has no grade of its own, so no field is made
            // for it. The loops that store and load options test for the same null.
            if (keys.grade[n])
                t.Field(keys.grade[n], [kind, n](C& c) -> int& { return c.equip_[kind].grade[n]; });
        }
    }
    t.Field("displayTime", [](C& c) -> float& { return c.displayTime_; });
    t.Field("fireballTime", [](C& c) -> float& { return c.timing_.FireballTimeField(); });
    t.Field("swordTime", [](C& c) -> float& { return c.timing_.SwordTimeField(); });
    t.Field("aniSpeed", [](C& c) -> float& { return c.frames_.SpeedField(); });
    t.Field("delayTime", [](C& c) -> float& { return c.frames_.DelayField(); });
    t.Field("aniKey", [](C& c) -> int& { return c.frames_.KeyField(); });
    t.Field("saveTempString", [](C& c) -> std::string& { return c.saveTempString_; });
    t.Field("bLunarEvent", [](C& c) -> bool& { return c.bLunarEvent_; });
    // The scene references, read only.
    t.Field("objMiniHpBar", [](C& c) { return c.refs_.objMiniHpBar; });
    t.Field("objCoolTime", [](C& c) { return c.refs_.objCoolTime; });
    t.Field("objWeapon", [](C& c) { return c.refs_.objWeapon; });
    t.Field("objShield", [](C& c) { return c.refs_.objShield; });
    t.Field("objCharacterDialogue", [](C& c) { return c.refs_.objCharacterDialogue; });
    t.Field("objSpeedPanel", [](C& c) { return c.refs_.objSpeedPanel; });
    t.Field("objShieldEffect", [](C& c) { return c.refs_.objShieldEffect; });
    t.Field("objChargeEffect", [](C& c) { return c.refs_.objChargeEffect; });
    t.Field("objPowerEffect", [](C& c) { return c.refs_.objPowerEffect; });
    t.Field("objSpeedEffect", [](C& c) { return c.refs_.objSpeedEffect; });
    t.Field("objRunEffect", [](C& c) { return c.refs_.objRunEffect; });
    t.Field("objReviveEffect", [](C& c) { return c.refs_.objReviveEffect; });
    t.Field("hpBar", [](C& c) { return c.refs_.hpBar; });
    t.Field("mpBar", [](C& c) { return c.refs_.mpBar; });
    t.Field("miniHpBar", [](C& c) { return c.refs_.miniHpBar; });
    t.Field("valueHP", [](C& c) { return c.refs_.valueHP; });
    t.Field("valueMP", [](C& c) { return c.refs_.valueMP; });
    t.Field("hpPotionLabel", [](C& c) { return c.refs_.counterLabels[static_cast<int>(Counter::HpPotion)]; });
    t.Field("manaPotionLabel",
            [](C& c) { return c.refs_.counterLabels[static_cast<int>(Counter::ManaPotion)]; });
    t.Field("gemLabel", [](C& c) { return c.refs_.counterLabels[static_cast<int>(Counter::Gem)]; });
    t.Field("keyLabel", [](C& c) { return c.refs_.counterLabels[static_cast<int>(Counter::Key)]; });
    // Computed at each read from the worn armour and the power effect, where normalAtk and
    // skillAtk above are cached figures.
    t.Field("def", [](C& c) { return c.GetDef(); });
    // The melee bounds a monster is struck with, read only.
    t.Field("minNormalAtk", [](C& c) { return c.GetMinNoramlAtk(); });
    t.Field("maxNormalAtk", [](C& c) { return c.GetMaxNormalAtk(); });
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
    t.Method("SetWeaponID", &C::SetWeaponID);
    t.Method("SetArmorID", &C::SetArmorID);
    t.Method("SetHelmetID", &C::SetHelmetID);
    t.Method("SetPantsID", &C::SetPantsID);
    t.Method("SetShieldID", &C::SetShieldID);
    t.Method("SetShoesID", &C::SetShoesID);
    t.Method("SetGlovesID", &C::SetGlovesID);
    t.Method("FixItemID", &C::FixItemID);
    t.Method("InitWeaponOption", &C::InitWeaponOption);
    t.Method("InitArmorOption", &C::InitArmorOption);
    t.Method("InitHelmetOption", &C::InitHelmetOption);
    t.Method("InitPantstOption", &C::InitPantstOption);
    t.Method("InitShieldOption", &C::InitShieldOption);
    t.Method("InitShoesOption", &C::InitShoesOption);
    t.Method("InitGlovesOption", &C::InitGlovesOption);
    t.Method("AddOptionWeapon", &C::AddOptionWeapon);
    t.Method("AddOptionArmor", &C::AddOptionArmor);
    t.Method("AddOptionHelmet", &C::AddOptionHelmet);
    t.Method("AddOptionPants", &C::AddOptionPants);
    t.Method("AddOptionShield", &C::AddOptionShield);
    t.Method("AddOptionShoes", &C::AddOptionShoes);
    t.Method("AddOptionGloves", &C::AddOptionGloves);
    t.Method("PickupOptionGrade", &C::PickupOptionGrade);
    t.Method("ApplyOption", &C::ApplyOption);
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
    // ports_ must be connected before Awake, which already goes through the slot. The prefix is
    // copied, so a later change of it in the slot does not reach this hero.
    saveTempString_ = ports_.slot->prefix;
    // A sorcerer wears the sorcerer's story kit before anything is loaded.
    if (IsSorcererSlot())
        equip_.Wear(Equipment::Kit::Story, true);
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
    // Counts the start as a cast, so the spacing between fireballs already applies to the first
    // one: a press within the first 0.1 s does nothing.
    timing_.Cast(Now());
    // Once on and off, so that its first real use shows at once.
    Show(refs_.objShieldEffect, true);
    Show(refs_.objShieldEffect, false);
}

// Asks the save slot, which Awake needs before anything is loaded; IsKnight asks the run for its
// selected character instead.
bool CharacterManager::IsSorcererSlot() const { return ports_.slot->selectCharacter == 2; }

void CharacterManager::LoadTextures() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    // Fills the local struct, where localtime would hand back a buffer shared by the whole
    // process.
    localtime_r(&now, &local);
    // The flag is set here and not cleared, so once it is true the festive pictures stay whatever
    // the date.
    if (IsLunarEventTime(local))
        bLunarEvent_ = true;
    // The parts make names such as "texture/character/Knight M_1" or, during the event,
    // "texture/character/Lunar_Sorcerer_1"; the endings 1 and 2 are the two idle pictures.
    const std::string base = std::string("texture/character/") + (bLunarEvent_ ? "Lunar_" : "") +
                             (IsSorcererSlot() ? "Sorcerer_" : "Knight M_");
    aniTexture_[0] = cv::Resources::LoadTexture(base + "1");
    aniTexture_[1] = cv::Resources::LoadTexture(base + "2");
    if (refs_.sprCharacter)
        refs_.sprCharacter->texture = aniTexture_[0];
}

bool CharacterManager::IsLunarEventTime(const std::tm& local) { return InLunarNewYear(local); }

// ---------------------------------------------------------------------------------------------------------
// Each frame: the small bar's timeout, the automatic attack and the idle animation.

void CharacterManager::Update() {
    if (Shown(refs_.objMiniHpBar) && static_cast<float>(Now()) - displayTime_ > kMiniBarSeconds)
        Show(refs_.objMiniHpBar, false);
    // Stands before the shop and state checks below, which are meant for the idle pictures; the
    // step makes its own checks.
    AutoAttackStep();
    if (ports_.run->IsShopOpen() || charState_ != CharState::READY)
        return;
    // A negative answer means that no new picture is due in this frame. The pictures are stepped
    // in READY alone, since a walking hero is moved by its clip.
    const int shown = frames_.Step(cv::Time::DeltaTime());
    if (shown < 0)
        return;
    ShowTexture(shown);
    // The weapon and shield bob up with the first picture.
    const bool up = shown == 0;
    // Weapon and shield both move by 0.04, each from its own rest height, so they bob together.
    if (refs_.objWeapon)
        refs_.objWeapon->localPosition.y = up ? 0.0f : -0.04f;
    if (refs_.objShield)
        refs_.objShield->localPosition.y = up ? 0.23f : 0.19f;
}

void CharacterManager::ShowTexture(int key) {
    if (const cv::Texture* texture = GetAniTexture(key); texture && refs_.sprCharacter)
        refs_.sprCharacter->texture = texture;
}

const cv::Texture* CharacterManager::GetAniTexture(int key) const {
    // Tests the sign before the cast to an unsigned index. A key out of range gives null, and
    // ShowTexture then leaves the current picture in place.
    return key >= 0 && key < static_cast<int>(aniTexture_.size()) ? aniTexture_[static_cast<std::size_t>(key)]
                                                                  : nullptr;
}

void CharacterManager::OnTriggerEnter(cv::Collider& other) {
    // Bosses' fire and horn shots handle their own contact; only the breath is the hero's to take.
    if (other.gameObject->tag != "breath")
        return;
    // These are attack figures and not damage: Hitted still works the defence in, and a shield or
    // run effect turns the blow away whole.
    Hitted(ports_.run->GetBossType() == 12 ? 3500 : 2000, false, 0);
}

double CharacterManager::Now() const { return cv::Time::GameTime(); }

// ---------------------------------------------------------------------------------------------------------
// State.

void CharacterManager::Move() {
    if (charState_ == CharState::DEAD)
        return;
    charState_ = CharState::MOVE;
    // Applies clip and scroll at once, since setting charState_ alone changes neither.
    CheckState();
}

void CharacterManager::Stop() {
    // The scroll flag keeps its value: break time clears it itself.
    if (charState_ == CharState::MOVE)
        charState_ = CharState::READY;
}

void CharacterManager::CheckState() {
    RunPort* run = ports_.run;
    // Writes the scroll flag on a change only, so applying the same state twice does not call
    // SetScroll again.
    auto scroll = [run](bool on) {
        if (run->IsScroll() != on)
            run->SetScroll(on);
    };
    cv::Animation* anim = refs_.aniCharacter;
    switch (charState_) {
    case CharState::READY:
        if (anim)
            anim->Stop(kClipMove);
        scroll(false);
        break;
    case CharState::MOVE:
        if (anim)
            anim->Play(kClipMove);
        scroll(true);
        break;
    case CharState::DEAD:
        if (anim) {
            anim->Stop(kClipMove);
            // ReviveAnimation leaves this clip at speed -1; without the reset a death after a
            // revive would play backwards.
            if (cv::AnimationState* die = anim->GetState(kClipDie))
                die->speed = 1;
            anim->Play(kClipDie);
        }
        scroll(false);
        break;
    case CharState::RUN:
        // The world scrolls as in MOVE, but without the walking clip.
        if (anim)
            anim->Stop(kClipMove);
        scroll(true);
        break;
    case CharState::HIT:
        // Leaves clip and scroll as they were before the hit.
        break;
    }
}

void CharacterManager::ClickGoStop() {
    if (charState_ == CharState::DEAD || IsRunState({GameState::SHOP, GameState::PAUSE}))
        return;
    // READY and MOVE toggle; a hero in RUN or HIT is left as it is.
    if (charState_ == CharState::READY)
        Move();
    else if (charState_ == CharState::MOVE)
        charState_ = CharState::READY;
}

void CharacterManager::OnPressGo() {
    if (IsRunState({GameState::SHOP}))
        return;
    if (charState_ == CharState::READY)
        Move();
}

bool CharacterManager::IsRunState(std::initializer_list<GameState> states) const {
    // Tests for membership, so callers list the run states that block them; the run is asked anew
    // at each call.
    return std::find(states.begin(), states.end(), ports_.run->GetState()) != states.end();
}

// ---------------------------------------------------------------------------------------------------------
// Speed.

void CharacterManager::SetSpeed(int x, float ratio) {
    // x is in tenths and is cast before the division, because 7 / 10 in integers would be 0.
    // SetSpeed(15, 2.142857f) gives the ground 1.5 and the backdrop about 0.214.
    ports_.run->SetWorldSpeed(static_cast<float>(x) / 10.0f, ratio * 0.1f);
}

void CharacterManager::SetSpeedCheck() {
    // With ads on and the stage not cleared the speed is fixed at the normal one; otherwise the
    // run's own check decides. OffRunEffect relies on this to undo the run's speed.
    if (!ports_.run->IsAdsEnabled() || ports_.run->IsClearedStage())
        ports_.run->SetSpeedCheck();
    else
        SetSpeed(kSpeedNormal, kRatioNormal);
}

void CharacterManager::ClickSpeed1x() { ChooseSpeed(kSpeed1X, kRatio1X, "1xButton"); }

void CharacterManager::ClickSpeed2x() { ChooseSpeed(kSpeed2X, kRatio2X, "2xButton"); }

void CharacterManager::ClickSpeed3x() {
    // With ads on the third button does nothing, and neither the stored speed nor the tints
    // change.
    if (!ports_.run->IsAdsEnabled())
        ChooseSpeed(kSpeedNormal, kRatioNormal, "3xButton");
}

void CharacterManager::ChooseSpeed(int x, float ratio, const char* button) {
    SetSpeed(x, ratio);
    // The key is used without SlotKey, so one choice serves the save slots together. Storing x is
    // enough, as the ratio follows from it.
    Prefs::SetInt(SaveKeys::speed, x);
    TintSpeedButtons(button);
}

void CharacterManager::TintSpeedButtons(const char* chosen) {
    if (!refs_.objSpeedPanel)
        return;
    // Buttons that are missing or have no sprite are passed over. The names are compared as
    // string_view, since == on two char pointers would compare addresses and not text.
    for (const char* name : {"1xButton", "2xButton", "3xButton"})
        if (cv::Object* button = refs_.objSpeedPanel->FindChild(name))
            if (auto* sprite = button->GetComponent<cv::UISprite>())
                sprite->color = std::string_view(name) == chosen ? kActiveColor : kDisableColor;
}

// ---------------------------------------------------------------------------------------------------------
// Figures.

const CharacterProperty& CharacterManager::Row(int level) const {
    return ports_.tables->GetCharacterRow(level);
}

bool CharacterManager::IsEndless() const { return ports_.run->IsEndlessMode(); }

// Built anew for each use and not stored, so the current items, artifact bonuses, rebirth rate and
// mode go into it.
HeroFigures CharacterManager::Figures() const { return {equip_, Abilities(), RebirthRate(), IsEndless()}; }

bool CharacterManager::IsPowerShown() const { return Shown(refs_.objPowerEffect); }

int CharacterManager::ArmourSum() const {
    int sum = 0;
    // Adds up data1 of the worn armour kinds. The saturating sum stops at the limit of int, where
    // a plain one would overflow.
    for (EquipKind kind : Equipment::kArmourKinds)
        sum = cv::SaturatingAdd(sum, ports_.tables->FindItem(equip_.Id(kind)).data1);
    return sum;
}

void CharacterManager::ApplyData(int temp) {
    // Recomputes the cached figures from their sources. Statistics, item ids and options must be
    // in place before the call, which is why the loading and reset methods call it after setting
    // them.
    const HeroFigures f = Figures();
    figures_.normalAtk = f.NormalAtk(Row(GetStr()));
    figures_.skillAtk = f.SkillAtk(Row(GetInt()));
    vitals_.Set(Vital::HpMax, f.HpMax(Row(GetEnd())));
    figures_.rateCritical = f.RateCritical(GetDex());
    vitals_.Set(Vital::MpMax, f.MpMax());
    // Filling has to wait until both maxima are set. With temp other than 0 the current health and
    // mana are kept.
    if (temp == 0)
        vitals_.Fill();
    // Needed when temp is not 0: a recompute may lower a maximum below the value the hero still
    // has.
    vitals_.KeepWithinMaxima();
    // A dead hero's bars are left as they were, although its health may just have been filled.
    if (charState_ != CharState::DEAD) {
        UpdateHpBar();
        UpdateMpBar();
    }
}

// Not cached, so the start or end of the power effect counts for the very next blow.
int CharacterManager::GetDef() { return Figures().Defence(ArmourSum(), IsPowerShown()); }

int CharacterManager::GetMinNoramlAtk() {
    // For a weapon, data1 is the lower end of its attack and data2 the upper; for the armour kinds
    // ArmourSum reads data1 as defence.
    const int weapon = ports_.tables->FindItem(GetWeaponID()).data1;
    return Figures().MeleeBound(figures_.normalAtk, weapon, IsPowerShown());
}

int CharacterManager::GetMaxNormalAtk() {
    const int weapon = ports_.tables->FindItem(GetWeaponID()).data2;
    return Figures().MeleeBound(figures_.normalAtk, weapon, IsPowerShown());
}

int CharacterManager::GetKnockbackChance() const { return Figures().KnockbackChance(); }

// ---------------------------------------------------------------------------------------------------------
// Statistics.

void CharacterManager::UpStat(Stat stat) {
    // The cap is tested before anything is paid.
    if (stats_.IsAtCap(stat))
        return;
    // The price and the new figures come from the row of the level being bought: going from 4 to 5
    // reads row 5.
    const int level = stats_.Get(stat) + 1;
    // The last thing that can refuse: once the gems are gone the level must be raised, so a new
    // condition belongs above this line.
    if (!ports_.wallet->SpendGem(Statistics::PriceOf(stat, Row(level))))
        return;
    stats_.Set(stat, level);
    SaveCharacter(SlotKey(Statistics::KeyOf(stat)), level);

    // Only the driven figure changes, by the full recompute's own formula, so a purchase never lowers it.
    const HeroFigures f = Figures();
    switch (stat) {
    case Stat::STR:
        figures_.normalAtk = f.NormalAtk(Row(level));
        break;
    case Stat::DEX:
        figures_.rateCritical = f.RateCritical(level);
        break;
    case Stat::INT:
        figures_.skillAtk = f.SkillAtk(Row(level));
        break;
    case Stat::END:
        // RescaleHp fits the health to the new maximum. Outside endless mode the next lines then
        // fill it up, so a purchase there also heals; in endless mode the rescaled health stands.
        vitals_.RescaleHp(f.HpMax(Row(level)));
        if (!IsEndless())
            vitals_.Set(Vital::CurHp, vitals_.HpMax());
        UpdateHpBar();
        break;
    }
    // The shop is told last, when level, figures and gems already have their new values.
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
    if (charState_ == CharState::DEAD || StageEndReached())
        return;
    // Returns before effect, sound and number, so a blow on a protected hero leaves no trace at
    // all.
    if (Shown(refs_.objShieldEffect) || Shown(refs_.objRunEffect))
        return;
    const int defence = GetDef();
    // The end is exclusive, so r runs from 1 to RandomPartEnd(monAtk) - 1. It is drawn here and
    // passed in, which leaves the damage formula itself without chance.
    const int r = cv::Random::RangeExclusive(1, HeroHit::RandomPartEnd(monAtk));
    const int damage = HeroHit::Damage(monAtk, defence, type, r);

    PlayFxAtHero("FX_Attack", 0.6f);
    PlaySound("sfx_se_normal_hit_0" + std::to_string(cv::Random::Range(1, 3)));
    ports_.texts->PickupDamage(damage, gameObject, false, bReturn);

    // The number shown above is the damage before absorption; the health falls by what HealthLost
    // makes of it, so the two can differ.
    vitals_.AddHp(-HeroHit::HealthLost(damage, Figures().Absorption()));
    Prefs::SetInt(SlotKey(SaveKeys::curHp), GetCurHP());
    ShowMiniHpBar();
    UpdateHpBar();
    // The health was stored and the bars redrawn before this, so the game over starts from the
    // final figures.
    if (GetCurHP() <= 0)
        DeathProcess();
    // Tests for more than 0 again because a fatal blow has just gone through DeathProcess. The tip
    // comes with 1 to 99 health left, a fixed amount and not a share of the maximum.
    if (GetCurHP() > 0 && GetCurHP() < 100)
        ports_.tutorials->ActiveTutorialTipPotion();
}

void CharacterManager::ShowMiniHpBar() {
    Show(refs_.objMiniHpBar, true);
    // Each blow restarts the timeout that Update checks: hits at 10 s and 12 s keep the bar up
    // until just after 15 s.
    displayTime_ = static_cast<float>(Now());
}

void CharacterManager::HealHP(int rate, bool bFx) {
    // rate is a percentage; a potion passes 50 or 100. With bFx false the healing is silent, for a
    // caller that plays its own effect.
    vitals_.HealHp(rate);
    UpdateHpBar();
    Prefs::SetInt(SlotKey(SaveKeys::curHp), GetCurHP());
    if (bFx) {
        PlayFxAtHero("FX_Heal", 1.1f);
        PlaySound("sfx_se_use_potion_01");
    }
}

void CharacterManager::HealMana(int rate, bool bFx) {
    vitals_.HealMp(rate);
    // UsedMana switches the button off when the mana no longer pays for a skill, so a refill has
    // to switch it on again.
    if (vitals_.CanPaySkill())
        EnableSkillButton(true);
    UpdateMpBar();
    if (bFx) {
        PlayFxAtHero("FX_Heal", 1.1f);
        PlaySound("sfx_se_use_potion_01");
    }
}

void CharacterManager::EnableSkillButton(bool on) {
    if (!refs_.objCoolTime)
        return;
    if (auto* button = refs_.objCoolTime->GetComponent<cv::UIButton>())
        button->isEnabled = on;
}

// Returns the effect so that a caller can adjust it, or null when Play_Fx gave none.
cv::Object* CharacterManager::PlayFxAtHero(const std::string& name, float life) {
    cv::Object* fx = FxManager::Instance()->Play_Fx(name, gameObject->GetPosition(), life);
    if (fx)
        fx->localPosition.z = -5; // in front of the monsters
    return fx;
}

// ---------------------------------------------------------------------------------------------------------
// Potions and counters.

void CharacterManager::ClickHPPotion() {
    if (charState_ == CharState::DEAD ||
        IsRunState({GameState::SHOP, GameState::PAUSE, GameState::BREAKTIME}))
        return;
    // At full health no potion is used up. Pressed during rain, the button searches for the potion
    // artifact instead.
    if (GetCurHP() >= GetHPMax()) {
        cv::Object* weather = cv::Object::Find("WeatherPanel");
        // Panel and child may both be absent; the null then reads as no rain.
        if (Shown(weather ? weather->FindChild("Rainfall") : nullptr))
            SearchPotionArtifact();
        ports_.texts->PickupMessage({0, 0, 0}, cv::Localization::Get("FullHP"), 0, 1.0f);
        return;
    }
    if (GetHPPotion() < 1)
        return;
    AddHPPotion(-1);
    // Must be tested before HealHP lifts the health. The limit is included: with a maximum of
    // 1000, health of 100 earns the score and 101 does not.
    if (static_cast<float>(GetCurHP()) <= static_cast<float>(GetHPMax()) * 0.1f) {
        ports_.score->AddScore(1000, gameObject->localPosition);
        ports_.achievements->AddDangerHeal();
    }
    int rate = 50;
    // The artifact's chance raises the healing from 50 to 100 percent, and its effect plays only
    // when the draw succeeds.
    if (ports_.run->IsChance(Abilities().chanceHPPotionRecover)) {
        rate = 100;
        ports_.artifacts->PlayEffectUseArtifact(2);
    }
    HealHP(rate, true);
}

void CharacterManager::ClickManaPotion() {
    if (charState_ == CharState::DEAD ||
        IsRunState({GameState::SHOP, GameState::PAUSE, GameState::BREAKTIME}))
        return;
    // Full mana is refused before a potion is taken, as with health, but starts no search for the
    // artifact.
    if (GetCurMP() >= GetMPMax()) {
        ports_.texts->PickupMessage({0, 0, 0}, cv::Localization::Get("FullMP"), 0, 1.0f);
        return;
    }
    if (GetManaPotion() < 1)
        return;
    // The potion is taken before the draw, so it costs one whether 50 or 100 percent is restored.
    AddManaPotion(-1);
    int rate = 50;
    if (ports_.run->IsChance(Abilities().chanceManaPotionRecover)) {
        rate = 100;
        ports_.artifacts->PlayEffectUseArtifact(17);
    }
    HealMana(rate, true);
}

void CharacterManager::BuyPotion(Counter potion) {
    const int64_t price = potion == Counter::HpPotion ? ports_.shop->GetRequiredValueHPPotion()
                                                      : ports_.shop->GetRequiredValueManaPotion();
    // A refused payment leaves counter, label, store and shop untouched.
    if (!ports_.wallet->SpendMoney(price))
        return;
    PlaySound("sfx_se_ui_spend_money_01");
    AddCounter(potion, 1);
    // A bought potion is stored whatever the run's state.
    StoreCounter(potion);
    ports_.shop->PotionUpdate();
}

// On the game over screen AddCounter changes counters in memory and on the labels alone.
bool CharacterManager::StoresCounters() const { return !IsRunState({GameState::GAMEOVER}); }

void CharacterManager::SearchPotionArtifact() {
    // An artifact already owned is not searched for again.
    if (!ports_.artifacts->HavePotionArtifact())
        ports_.artifacts->CheckPotionArtifact();
}

void CharacterManager::AddCounter(Counter counter, int n) {
    // n may be negative: using a potion adds -1. The count changes first, because label, shop and
    // store read it back.
    counters_.Add(counter, n);
    ShowCounter(counter);
    if (CounterTable::IsShopWare(counter))
        ports_.shop->PotionUpdate();
    if (StoresCounters())
        StoreCounter(counter);
}

void CharacterManager::ShowCounter(Counter counter) {
    ShowLabel(refs_.counterLabels[static_cast<std::size_t>(counter)], counters_.Get(counter));
}

void CharacterManager::StoreCounter(Counter counter) {
    // Stores without asking StoresCounters; that test belongs to AddCounter, so a direct call
    // writes in any run state.
    Prefs::SetInt(SlotKey(CounterTable::KeyOf(counter)), counters_.Get(counter));
}

void CharacterManager::UpdateHpBar() {
    // The large and the small bar share one fill, so they cannot disagree.
    const float fill = vitals_.HpFill();
    if (refs_.hpBar)
        refs_.hpBar->SetFillAmount(fill);
    if (refs_.miniHpBar)
        refs_.miniHpBar->SetFillAmount(fill);
    if (refs_.valueHP)
        refs_.valueHP->text = vitals_.HpText();
}

void CharacterManager::UpdateMpBar() {
    if (refs_.mpBar)
        refs_.mpBar->SetFillAmount(vitals_.MpFill());
    if (refs_.valueMP)
        refs_.valueMP->text = vitals_.MpText();
}

void CharacterManager::ShowLabel(cv::UILabel* label, int value) {
    if (label)
        label->text = std::to_string(value);
}

// ---------------------------------------------------------------------------------------------------------
// Attacks.

namespace {

constexpr float kSwordSpacing = 0.3f;
constexpr float kFireballSpacing = 0.1f;
// The automatic spacings are longer than the manual ones, so tapping outpaces them: swings may
// follow just over 0.3 s apart by hand and just over 0.5 s by themselves.
constexpr float kAutoSwordSpacing = 0.5f;
constexpr float kAutoFireballSpacing = 0.3f;
constexpr float kAutoAttackAgain = 0.6f;
constexpr float kChargeSeconds = 1.5f;
constexpr float kChargeSecondsSpeed = 0.2f;
constexpr float kSlashForce = 300;
constexpr float kAttackFxX = -130;
constexpr float kFxDepth = -5;

// Attack kinds of a blow on a monster.
constexpr int kKindPaidSkill = 1;
constexpr int kKindAir = 2;
constexpr int kKindExplosion = 3;
// Not the same numbers as the type SkillAttack receives: its type 1, the free skill, becomes kind
// 4 here, and its other types become kind 1.
constexpr int kKindFreeSkill = 4;

// Picks one of several numbered effects or sounds: Digit(1, 3) completes "sfx_se_sword_0" with 1,
// 2 or 3.
std::string Digit(int lo, int hi) { return std::to_string(cv::Random::Range(lo, hi)); }

} // namespace

bool CharacterManager::IsKnight() const { return ports_.run->GetSelectedChar() == 1; }

// Stops a dead hero as well as the listed run states. The sword and the fireball need MOVE, which
// is stricter, and make their own test.
bool CharacterManager::AttackRefused(std::initializer_list<GameState> states) const {
    return charState_ == CharState::DEAD || IsRunState(states);
}

void CharacterManager::SkillAttack3() {
    if (charState_ != CharState::MOVE ||
        IsRunState({GameState::SHOP, GameState::PAUSE, GameState::BREAKTIME}))
        return;
    // The gap must be longer than the spacing. A swing refused here does not restart it, so fast
    // tapping cannot hold the next swing back.
    if (!AttackTiming::MoreThan(timing_.SinceSwing(Now()), kSwordSpacing))
        return;
    // The slash keeps the height of the hero but is set to a fixed x, so it does not depend on
    // where the hero stands across the screen.
    if (cv::Object* fx =
            FxManager::Instance()->Play_Fx("effect05_0" + Digit(1, 3), gameObject->GetPosition(), 0.2f))
        fx->localPosition = {kAttackFxX, fx->localPosition.y, kFxDepth};
    PlaySound("sfx_se_sword_0" + Digit(1, 3));
    timing_.Swing(Now());
}

void CharacterManager::SkillAttack2() {
    if (charState_ != CharState::MOVE ||
        IsRunState({GameState::SHOP, GameState::PAUSE, GameState::BREAKTIME}))
        return;
    if (!AttackTiming::MoreThan(timing_.SinceCast(Now()), kFireballSpacing))
        return;
    // The cast is timed before the spawn, so it counts even when the pool gives no fireball.
    timing_.Cast(Now());
    SpawnFireball();
    PlaySound("sfx_se_fireball_0" + Digit(1, 3));
}

void CharacterManager::SpawnFireball() {
    // Until the pool is built no fireball appears.
    if (ports_.pools->GetFireballPool().IsBuilt())
        ports_.pools->PickupFireball();
}

void CharacterManager::AutoAttackStep() {
    // Charging needs the button held and no charge shown yet, so the effect starts once per press.
    // It does not need a walking hero, unlike the automatic attack below.
    if (timing_.IsButtonDown() && !Shown(refs_.objChargeEffect) && charState_ != CharState::DEAD) {
        // The hero starts its own full charge: the bar's fill reaches 1 at the same moment.
        if (AttackTiming::Reached(timing_.SincePress(Now(), ports_.run->GetTimeButtonA()),
                                  GetChargeAttackSpeed())) {
            ports_.run->SetCharge(true);
            OnChargeEffect();
        }
    }
    if (!isAutoAttack_ || charState_ != CharState::MOVE)
        return;
    // The knight waits for a target within sword distance and the other character for one within
    // fireball distance. The spacing is tested first, so the run is asked for the distance only
    // when an attack is due.
    if (IsKnight()) {
        if (AttackTiming::MoreThan(timing_.SinceSwing(Now()), kAutoSwordSpacing) &&
            ports_.run->IsSwordDistance())
            SkillAttack3();
    } else if (AttackTiming::MoreThan(timing_.SinceCast(Now()), kAutoFireballSpacing) &&
               ports_.run->IsFireballDistance()) {
        SkillAttack2();
    }
}

void CharacterManager::LeftSkillButtonDown() {
    if (ports_.run->GetState() != GameState::PLAY)
        return;
    // The press attacks at once, and holding on then builds the charge.
    if (IsKnight())
        SkillAttack3();
    else
        SkillAttack2();
    // Automatic attack pauses while the button is held; LeftSkillButtonUp arranges its return.
    OffAutoAttack();
    // A release earlier than this press must not bring automatic attack back while the button is held.
    CancelInvoke("AutoAttackAfterRelease");
    // The run keeps the time of the press, and AutoAttackStep measures the charge from that same
    // value.
    ports_.run->SetTimeButtonA(timing_.Press(Now()));
    ports_.run->ShowChargeBar(true);
    ports_.run->UpdateChargeBar();
}

void CharacterManager::LeftSkillButtonUp() {
    // No run state is tested here, so a release while the shop is open still ends the press;
    // otherwise the charge would go on building.
    timing_.Release();
    // The effect being shown means the charge was full. A shorter hold ends without a power
    // attack.
    if (Shown(refs_.objChargeEffect)) {
        OffChargeEffect();
        PowerAttack(ports_.run->GetSelectedChar());
        ports_.run->SetCharge(false);
    }
    // Comes back 0.6 s after the release, and the toggle and the button are tested again at that
    // moment.
    if (ports_.run->IsAutoAttack())
        Invoke("AutoAttackAfterRelease", kAutoAttackAgain, [this] { AutoAttackAfterRelease(); });
    ports_.run->ShowChargeBar(false);
}

void CharacterManager::AutoAttackAfterRelease() {
    // The toggle may have been switched off, or the button pressed again, in the meantime.
    if (ports_.run->IsAutoAttack() && !timing_.IsButtonDown())
        OnAutoAttack();
}

float CharacterManager::GetChargeAttackSpeed() const {
    // Read at each test and not fixed at the press: a button already held for 0.5 s reaches its
    // charge at once when the speed effect starts.
    return Shown(refs_.objSpeedEffect) ? kChargeSecondsSpeed : kChargeSeconds;
}

void CharacterManager::OnChargeEffect() {
    // A charge already shown is not started again, so the looping sound runs once.
    if (charState_ == CharState::DEAD || Shown(refs_.objChargeEffect))
        return;
    Show(refs_.objChargeEffect, true);
    SoundManager::Instance()->Play_Effect_Sound("sfx_se_charge_ready", true, 0.65f);
    ports_.run->Vibrate(0.2f, 0.1f, false);
}

void CharacterManager::OffChargeEffect() {
    // Without a charge nothing is stopped, so a call at any other time does not cut off a
    // vibration that something else started.
    if (!Shown(refs_.objChargeEffect))
        return;
    Show(refs_.objChargeEffect, false);
    StopLoopSound(); // "sfx_se_charge_ready"
    ports_.run->CancelVibration();
}

void CharacterManager::PowerAttack(int type) {
    if (charState_ == CharState::DEAD)
        return;
    FxManager* fxm = FxManager::Instance();
    // type uses the same numbers as GetSelectedChar: 1 throws a slash, anything else fires the
    // laser.
    if (type == 1) {
        if (cv::Object* fx = fxm->Play_Fx("effect07", gameObject->GetPosition(), 0.6f)) {
            if (auto* body = fx->GetComponent<cv::Rigidbody>()) {
                // An effect object that is used again may still be moving; clearing the velocity
                // gives each slash the same launch.
                body->velocity = {};
                body->AddForce({kSlashForce, 0, 0});
            }
        }
        PlaySound("sfx_se_charge_sword");
    } else {
        if (cv::Object* fx = fxm->Play_Fx("effect08", gameObject->GetPosition(), 0.6f))
            fx->localPosition = {kAttackFxX, fx->localPosition.y, kFxDepth};
        PlaySound("sfx_se_laser");
    }
}

void CharacterManager::StrikeTargets(const std::vector<cv::Object*>& targets, int monsterKind) {
    // The list is this attack's own: a blow that starts another attack cannot change it.
    for (cv::Object* target : targets) {
        // A target is struck as a monster or drops its coin as decoration; one that is neither is
        // passed over.
        if (TargetSearch::IsMonster(target))
            ProjectileHit::HitMonster(target, monsterKind);
        else if (TargetSearch::IsDeco(target))
            ProjectileHit::DropCoin(target);
    }
}

void CharacterManager::SkillAttack(int type) {
    if (AttackRefused({GameState::SHOP, GameState::PAUSE, GameState::BREAKTIME}))
        return;
    // Targets are looked up before the mana is paid, so a skill on an empty screen costs nothing.
    const std::vector<cv::Object*> targets = TargetSearch::GetSkillTargetMonster(ports_.run->GetStagePool());
    if (targets.empty()) {
        if (type == 0)
            ports_.texts->PickupMessage({0, 0, 0}, cv::Localization::Get("NoEnemy"), 0, 1.0f);
        return;
    }
    // Type 1 is the free skill and skips the payment. For the others UsedMana also starts the
    // recharge, so it must not be called as a mere test.
    if (type != 1 && !UsedMana())
        return;
    // The lightning falls on the first target alone, while the blows below reach the whole list.
    PlayLightning(targets.front());
    StrikeTargets(targets, type == 1 ? kKindFreeSkill : kKindPaidSkill);
    PlaySound("sfx_se_skill_effect_0" + Digit(1, 2));
}

void CharacterManager::PlayLightning(cv::Object* target) {
    ports_.run->Vibrate(1, 0.1f, false);
    ports_.run->Shake(0.2f, 0.02f);
    if (cv::Object* fx = FxManager::Instance()->Play_Fx("FX_Lightning", target->GetPosition(), 1.1f))
        fx->localPosition.z = kFxDepth;
}

bool CharacterManager::UsedMana() {
    // False means there was too little mana.
    if (!vitals_.PaySkill())
        return false;
    // Asks whether a further skill could be paid now, and greys the button out if not.
    if (!vitals_.CanPaySkill())
        EnableSkillButton(false);
    UpdateMpBar();
    // One recharge runs at a time: a skill used during it lowers the mana that the running routine
    // is filling, and a second routine would double the rate.
    if (!isManaCharge_)
        StartCoroutine(ManaCharge());
    return true;
}

cv::Routine CharacterManager::ManaCharge() {
    isManaCharge_ = true;
    // The interval is 0.1 s less the recovery rate in percent: a rate of 20 gives 80 × 0.1 × 0.01
    // = 0.08 s per point. It is read once, so a rate that changes during a recharge counts from
    // the next one.
    const float interval =
        static_cast<float>(cv::SaturatingSub(100, Abilities().manaRecoverRate)) * 0.1f * 0.01f;
    co_await cv::WaitSeconds(interval);
    for (;;) {
        // Tested before each point, so a potion that fills the mana also ends the routine at its
        // next turn.
        if (vitals_.ManaRefilled()) {
            // Clearing the flag lets the next paid skill start a new recharge.
            isManaCharge_ = false;
            EnableSkillButton(true);
            UpdateMpBar();
            co_return;
        }
        // Only a walking hero gathers mana; a standing or dead one waits.
        if (charState_ == CharState::MOVE) {
            vitals_.GainManaPoint();
            if (vitals_.CanPaySkill())
                EnableSkillButton(true);
            UpdateMpBar();
        }
        co_await cv::WaitSeconds(interval);
    }
}

void CharacterManager::ExplosionAttack(cv::Object* obj) {
    // Break time does not refuse an explosion, though it does refuse a skill.
    if (AttackRefused({GameState::SHOP, GameState::PAUSE}) || !obj)
        return;
    StrikeTargets(TargetSearch::GetExplosionTargetMonster(ports_.run->GetStagePool(), obj), kKindExplosion);
}

void CharacterManager::AttackMonsterAir() {
    if (AttackRefused({GameState::SHOP, GameState::PAUSE}))
        return;
    for (cv::Object* target : TargetSearch::GetAirTargetMonster(ports_.run->GetStagePool())) {
        // Strikes as an air attack and vibrates once per target; with no target in the air nothing
        // happens.
        ProjectileHit::HitMonster(target, kKindAir);
        ports_.run->Vibrate(0.5f, 0.1f, false);
    }
}

// ---------------------------------------------------------------------------------------------------------
// Timed power-ups.

void CharacterManager::StartPowerUp(cv::Object* obj, const char* endMethod, const std::string& startSound) {
    // A power-up picked up while it still runs is renewed: the warning of the old one is dropped
    // and the start sound is not played again.
    if (Shown(obj)) {
        CancelInvoke("PlayWarningSound");
    } else {
        Show(obj, true);
        PlaySound(startSound);
    }
    // The old end must go first, or it would switch the renewed effect off early. The full
    // duration then counts from now.
    CancelInvoke(endMethod);
    Invoke(endMethod, kEffectSeconds);
    Invoke("PlayWarningSound", kWarningSeconds, [this] { PlayWarningSound(); });
}

void CharacterManager::PlayWarningSound() { PlaySound("sfx_se_offprotect_01"); }

void CharacterManager::ActiveProtect() {
    // The shown object is the protection itself: Hitted returns at once while it is active.
    StartPowerUp(refs_.objShieldEffect, "OffProtectEffect", "sfx_se_protect_01");
}

void CharacterManager::OffProtectEffect() { Show(refs_.objShieldEffect, false); }

void CharacterManager::OnPowerEffect() {
    if (charState_ == CharState::DEAD)
        return;
    // While this effect is shown IsPowerShown is true, which goes into the defence and both melee
    // bounds.
    StartPowerUp(refs_.objPowerEffect, "OffPowerEffect", "sfx_se_powerup");
}

void CharacterManager::OffPowerEffect() { Show(refs_.objPowerEffect, false); }

void CharacterManager::OnSpeedEffect() {
    // The effect shortens the charge of the power attack from 1.5 s to 0.2 s, through
    // GetChargeAttackSpeed.
    StartPowerUp(refs_.objSpeedEffect, "OffSpeedEffect", "sfx_se_speedup");
}

void CharacterManager::OffSpeedEffect() { Show(refs_.objSpeedEffect, false); }

void CharacterManager::OnRunEffect() {
    // A second run starts afresh: the first one's end must not cut it short.
    if (Shown(refs_.objRunEffect)) {
        CancelInvoke("OffRunEffect");
        // Hides the effect too, so StartPowerUp takes its branch for a new one and plays the start
        // sound.
        OffRunEffect();
    }
    StartPowerUp(refs_.objRunEffect, "OffRunEffect", "sfx_se_run");
    // Comes last, because OffRunEffect above ends by restoring the usual speed. 50 gives the
    // ground 5.0, and 50 / 7 = 7.142857 is its ratio. Nothing is stored, unlike a speed chosen by
    // button.
    SetSpeed(50, 7.142857f);
}

void CharacterManager::OffRunEffect() {
    Show(refs_.objRunEffect, false);
    SetSpeedCheck();
}

bool CharacterManager::IsRunEffectShown() const { return Shown(refs_.objRunEffect); }

void CharacterManager::UseSpecialItem5() {
    // Both heals are silent, so that one effect and one sound stand for the two.
    HealHP(100, false);
    HealMana(100, false);
    PlayFxAtHero("effect02", 2.1f);
    PlaySound("sfx_se_recover_all");
}

// ---------------------------------------------------------------------------------------------------------
// Death and revive.

void CharacterManager::DeathProcess() {
    // A further fatal blow must not schedule the game over again, which would count a second
    // death.
    if (charState_ == CharState::DEAD)
        return;
    // Applied like any state, so that the revive can run the same pose backwards.
    charState_ = CharState::DEAD;
    CheckState();
    // Dead first, so that the shop closing under it lands on the game over, not back in the run.
    ports_.run->SetPlayerDeath(true);
    if (ports_.run->GetState() == GameState::SHOP)
        ports_.run->CloseShop();
    // A death in the middle of a charge would otherwise leave its looping sound and vibration
    // running.
    OffChargeEffect();
    Show(refs_.objMiniHpBar, false);
    Invoke("GameOverDataProcess", kGameOverDelay);
    StopMusic();
    Invoke("PlayGameOverMusic", kGameOverMusicDelay, [this] { PlayGameOverMusic(); });
    PlaySound("sfx_se_pc_dead_effect_01");
}

void CharacterManager::GameOverDataProcess() {
    ports_.score->AddDeath();
    ports_.gameOver->GameOverSetData();
}

void CharacterManager::PlayGameOverMusic() { PlayMusic("sfx_bgm_gameover", 0.35f); }

void CharacterManager::OnReviveEffect() { Show(refs_.objReviveEffect, true); }

void CharacterManager::ReviveAnimation() {
    if (!refs_.aniCharacter)
        return;
    if (cv::AnimationState* die = refs_.aniCharacter->GetState(kClipDie)) {
        // Starts from the clip's last pose and runs backwards, so the hero rises from where it
        // fell. charState_ is not changed here.
        die->SetNormalizedTime(1);
        die->speed = -1;
    }
    refs_.aniCharacter->Play(kClipDie);
}

// ---------------------------------------------------------------------------------------------------------
// Equipment.

void CharacterManager::ShowItem(cv::Object* holder, int id) {
    if (!holder)
        return;
    // Changes the picture alone; which item is worn is held in equip_.
    if (auto* sprite = holder->GetComponent<cv::SpriteRenderer>())
        sprite->texture = ports_.tables->FindItem(id).itemTexture;
}

void CharacterManager::SaveItemAll() {
    for (int k = 0; k < kEquipKinds; ++k) {
        const auto kind = static_cast<EquipKind>(k);
        // Stores the ids only; options and grades are written by SaveOption and InitOption.
        Prefs::SetInt(SlotKey(Equipment::KeysOf(kind).id), equip_.Id(kind));
    }
}

void CharacterManager::ItemInit() {
    equip_.Wear(Equipment::Kit::Story, IsSorcererSlot());
    Init();
    // The counters are set directly, so neither their labels nor the stored values change here.
    counters_.Set(Counter::Key, 0);
    counters_.Set(Counter::Gem, !ports_.run->IsAdsEnabled() ? 5 : 0);
    counters_.Set(Counter::HpPotion, 1);
    counters_.Set(Counter::ManaPotion, 1);
    ApplyData(0);
    // Comes last because it clears the options and computes the figures once more, so nothing of
    // earlier options stays in them.
    InitOption();
}

void CharacterManager::InitEndlessMode() {
    equip_.Wear(Equipment::Kit::Endless, IsSorcererSlot());
    stats_.SetAll(10);
    counters_.Set(Counter::Key, 0);
    counters_.Set(Counter::Gem, 0);
    counters_.Set(Counter::HpPotion, 3);
    counters_.Set(Counter::ManaPotion, 3);
    // The shop is switched to its endless panel once statistics and counters have their endless
    // values.
    ports_.shop->SetEndlessPanel();
    ApplyData(0);
    InitOption();
}

void CharacterManager::SetItemID(EquipKind kind, int id) {
    equip_[kind].id = id;
    // The id is stored at once, but the figures are not recomputed; that waits for ApplyData or
    // ApplyOption.
    Prefs::SetInt(SlotKey(Equipment::KeysOf(kind).id), id);
    // Weapon and shield are the two kinds with a picture on the hero that has to change with the
    // id.
    if (kind == EquipKind::Weapon)
        EquipWeapon(id);
    else if (kind == EquipKind::Shield)
        EquipShield(id);
}

void CharacterManager::FixItemID() {
    // Passes a lookup of an id's type in the item table, so the equipment can check its ids
    // without knowing the table.
    equip_.FixItemID([this](int id) { return ports_.tables->FindItem(id).type; }, IsSorcererSlot());
}

void CharacterManager::SaveOption(EquipKind kind) {
    const EquipKeys& keys = Equipment::KeysOf(kind);
    const EquipSlot& slot = equip_[kind];
    for (std::size_t n = 0; n < 2; ++n) {
        Prefs::SetInt(SlotKey(keys.option[n]), slot.option[n]);
        if (keys.grade[n])
            Prefs::SetInt(SlotKey(keys.grade[n]), slot.grade[n]);
    }
}

void CharacterManager::InitItemOption(EquipKind kind) {
    equip_[kind].option = {};
    equip_[kind].grade = {};
    SaveOption(kind);
    // Health and mana are filled as well, since ApplyOption ends in a full hero.
    ApplyOption();
}

int CharacterManager::PickupOptionGrade() {
    return OptionRoll::PickupOptionGrade([this](int rate) { return ports_.run->IsChance(rate); });
}

void CharacterManager::AddOption(EquipKind kind, int itemId) {
    const ITEM row = ports_.tables->FindItem(itemId);
    // Chance and range are passed in as functions, so the roll draws its luck from the run and
    // holds no random source itself.
    const EquipSlot rolled = OptionRoll::Roll(
        kind, row.data3, row.data4, row.data5, row.data6,
        [this](int rate) { return ports_.run->IsChance(rate); },
        [](int a, int b) { return cv::Random::Range(a, b); });
    // The new roll replaces both options and both grades of this kind; nothing of the former ones
    // is kept or added up.
    equip_[kind].option = rolled.option;
    equip_[kind].grade = rolled.grade;
    SaveOption(kind);
    ApplyOption();
    ports_.texts->PickupMessage({0, 0, 0}, cv::Localization::Get("CompleteAdd"), 0, 1.0f);
    // The weapon's enchantments are counted in memory only.
    ports_.achievements->AddEnchantCount(kind != EquipKind::Weapon);
}

void CharacterManager::ApplyOption() {
    // Like ApplyData(0), but normalAtk is left alone, the filled health and mana are stored, and
    // the bars are redrawn in endless mode only.
    const HeroFigures f = Figures();
    figures_.skillAtk = f.SkillAtk(Row(GetInt()));
    vitals_.Set(Vital::HpMax, f.HpMax(Row(GetEnd())));
    figures_.rateCritical = f.RateCritical(GetDex());
    vitals_.Set(Vital::MpMax, f.MpMax());
    // Must follow both maxima, and comes before the two writes so that they store the full values.
    vitals_.Fill();
    Prefs::SetInt(SlotKey(SaveKeys::curHp), vitals_.CurHp());
    Prefs::SetInt(SlotKey(SaveKeys::curMp), vitals_.CurMp());
    if (IsEndless()) {
        UpdateHpBar();
        UpdateMpBar();
    }
}

void CharacterManager::InitOption() {
    // Clears the options in memory; the loop then writes zeros to the store, so a later load does
    // not bring them back.
    equip_.ClearOptions();
    for (int k = 0; k < kEquipKinds; ++k) {
        const EquipKeys& keys = Equipment::KeysOf(static_cast<EquipKind>(k));
        for (std::size_t n = 0; n < 2; ++n) {
            Prefs::SetInt(SlotKey(keys.option[n]), 0);
            if (keys.grade[n])
                Prefs::SetInt(SlotKey(keys.grade[n]), 0);
        }
    }
    ApplyData(0);
}

void CharacterManager::LoadItemOption() {
    for (int k = 0; k < kEquipKinds; ++k) {
        const auto kind = static_cast<EquipKind>(k);
        const EquipKeys& keys = Equipment::KeysOf(kind);
        EquipSlot& slot = equip_[kind];
        for (std::size_t n = 0; n < 2; ++n) {
            // The value already held is the fallback, so an option without a stored value stays as
            // it is.
            slot.option[n] = SaveDomains::GetInt(SlotKey(keys.option[n]), slot.option[n]);
            if (keys.grade[n])
                slot.grade[n] = SaveDomains::GetInt(SlotKey(keys.grade[n]), slot.grade[n]);
        }
    }
}

// ---------------------------------------------------------------------------------------------------------
// Persistence: every key goes through the slot prefix.

void CharacterManager::LoadData() {
    // Each read goes through its key's domain: a level indexes the character table, so it stays in 0..20.
    for (int s = 0; s < kStats; ++s) {
        const auto stat = static_cast<Stat>(s);
        // A statistic not stored yet falls back on the one the hero already has.
        stats_.Set(stat, SaveDomains::GetInt(SlotKey(Statistics::KeyOf(stat)), stats_.Get(stat)));
    }
    for (int k = 0; k < kEquipKinds; ++k) {
        const auto kind = static_cast<EquipKind>(k);
        equip_[kind].id = SaveDomains::GetInt(SlotKey(Equipment::KeysOf(kind).id), equip_.Id(kind));
    }
    // Runs once all ids are loaded and before the figures and pictures, which look those ids up in
    // the item table.
    FixItemID();
    LoadItemOption();

    // Needs the statistics, ids and options read above. It also fills health and mana, so the hero
    // starts full whatever health was stored.
    ApplyData(0);
    vitals_.Set(Vital::CurMp, vitals_.MpMax());
    UpdateHpBar();
    UpdateMpBar();
    EquipWeapon(GetWeaponID());
    EquipShield(GetShieldID());

    for (int i = 0; i < kCounters; ++i) {
        const auto counter = static_cast<Counter>(i);
        // Set directly and not through AddCounter, which would add to the count and write back
        // what was just read.
        counters_.Set(counter,
                      SaveDomains::GetInt(SlotKey(CounterTable::KeyOf(counter)), counters_.Get(counter)));
    }
    for (int i = 0; i < kCounters; ++i)
        ShowCounter(static_cast<Counter>(i));

    const std::string stateKey = SlotKey(SaveKeys::GameState);
    // A slot without a stored state counts as new. It is marked as continued from here on, and any
    // other state is left alone.
    if (SaveDomains::GetString(stateKey, SaveKeys::GameStateNew) == SaveKeys::GameStateNew)
        Prefs::SetString(stateKey, SaveKeys::GameStateContinue);

    dataLoaded_ = true;
    // Start came first and left its save to this point; by now FixItemID has run, so the checked
    // ids are the ones stored.
    if (saveItemsOnLoad_) {
        saveItemsOnLoad_ = false;
        SaveItemAll();
    }
}

void CharacterManager::SaveCharacterAll() {
    for (int s = 0; s < kStats; ++s) {
        const auto stat = static_cast<Stat>(s);
        SaveCharacter(SlotKey(Statistics::KeyOf(stat)), stats_.Get(stat));
    }
    // Writes the counters even on the game over screen, where AddCounter would not. Item ids and
    // options are not part of this save.
    for (int i = 0; i < kCounters; ++i)
        StoreCounter(static_cast<Counter>(i));
}

void CharacterManager::SaveCharacter(const std::string& key, int value) { Prefs::SetInt(key, value); }

// ---------------------------------------------------------------------------------------------------------
// Presentation.

void CharacterManager::PlayJumpEffect() {
    cv::Object* fx = FxManager::Instance()->Play_Fx("FX_Jump");
    if (!fx)
        return;
    // x follows the hero, 45 to its left, while the height is fixed, so the effect stays at one
    // level however high the hero is.
    fx->localPosition = {gameObject->localPosition.x - 45, -183, -10};
    fx->localScale = kJumpEffectScale;
    // This effect was played without a lifetime, so it has to be handed back here, 0.61 s later.
    FxManager::Instance()->StartPushGO("FX_Jump", fx, 0.61f);
}

void CharacterManager::ActiveDialogue() {
    // Nothing appears, not even the retry count, until the tutorial's start counts as shown.
    if (!ports_.tutorials->IsTutorialStartShown())
        return;
    ports_.gameOver->DisplayRetryCount();
    cv::Object* dialogue = refs_.objCharacterDialogue;
    if (!dialogue)
        return;
    if (cv::Object* text = dialogue->FindChild("text"))
        if (auto* label = text->GetComponent<cv::UILabel>())
            label->text = ports_.run->PickupDialogue();
    Show(dialogue, true);
    // The end of an earlier line must not cut a new one short: lines at 0 s and 3 s leave the
    // bubble up until 7 s and not 4 s.
    CancelInvoke("DeactiveDialogue");
    Invoke("DeactiveDialogue", kDialogueSeconds);
}

void CharacterManager::DeactiveDialogue() { Show(refs_.objCharacterDialogue, false); }

void CharacterManager::ActiveTutorialStart() {
    if (!ports_.tutorials->IsTutorialStartShown())
        ports_.tutorials->ActiveTutorialStart();
}

// ---------------------------------------------------------------------------------------------------------
// Sounds.

void CharacterManager::PlaySound(const std::string& name, float volume) {
    // The second argument is the loop flag: effects played through here run once, while the charge
    // sound asks for its loop directly.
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

// Asked for at each use, so a bonus gained during the run counts at the next computation; maxima
// and other cached figures wait for a recompute.
const ArtifactAbility& CharacterManager::Abilities() const { return ports_.artifacts->GetArtifactAbility(); }

} // namespace corvane
