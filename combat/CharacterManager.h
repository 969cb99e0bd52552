#pragma once
// The hero during a run: its state, the four statistics bought in the shop and the figures they give, health
// and mana with their bars, blows taken from monsters, death and revive, potions, the gem and key counters,
// the ground speed and the hero's save values; its attacks, the lightning and its mana, and the timed
// power-ups. It exists once in "MainScene"; the run reaches it as its HeroPort, and it reaches the run and
// the parts not built yet through the record the scene builder hands it. The design's operations are its
// entry points; its state lives in the plain parts it owns, each with its rules in its own file.
#include <array>
#include <ctime>
#include <initializer_list>
#include <string>
#include <vector>

#include "combat/AttackTiming.h"
#include "combat/CounterTable.h"
#include "combat/Equipment.h"
#include "combat/FrameSwap.h"
#include "combat/HeroFigures.h"
#include "combat/Statistics.h"
#include "combat/Vitals.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Reflection.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneSingleton.h"
#include "ports/CharState.h"
#include "ports/GameState.h"
#include "ports/HeroPort.h"
#include "ports/RunPorts.h"

namespace cv {
class Animation;
class SpriteRenderer;
class Texture;
class UILabel;
class UISprite;
} // namespace cv

namespace corvane {

class CharacterManager : public cv::Component, public cv::SceneSingleton<CharacterManager>, public HeroPort {
    CV_TYPE(CharacterManager)
public:
    static constexpr int kMaxStatLevel = Statistics::kMaxLevel;
    static constexpr int kMaxKeys = CounterTable::kMaxKeys;
    static constexpr float kEffectSeconds = 5;
    static constexpr float kWarningSeconds = 4;
    // The tint of the chosen speed button and of the others.
    static constexpr cv::Color kActiveColor = cv::Color::FromBytes(83, 167, 171, 255);
    static constexpr cv::Color kDisableColor = cv::Color::FromBytes(255, 255, 255, 255);

    // The hero object's parts and its share of the main interface, as the scene builder makes them.
    struct Refs {
        cv::SpriteRenderer* sprCharacter = nullptr; // the hero's own picture
        cv::Animation* aniCharacter = nullptr;      // "hero_move", "hero_die"
        cv::Object* objWeapon = nullptr;
        cv::Object* objShield = nullptr;
        cv::Object* objMiniHpBar = nullptr;
        cv::UISprite* miniHpBar = nullptr;
        cv::Object* objCharacterDialogue = nullptr;
        cv::Object* objShieldEffect = nullptr;
        cv::Object* objChargeEffect = nullptr;
        cv::Object* objPowerEffect = nullptr;
        cv::Object* objSpeedEffect = nullptr;
        cv::Object* objRunEffect = nullptr;
        cv::Object* objReviveEffect = nullptr;
        cv::UISprite* hpBar = nullptr;
        cv::UISprite* mpBar = nullptr;
        cv::UILabel* valueHP = nullptr;
        cv::UILabel* valueMP = nullptr;
        std::array<cv::UILabel*, kCounters> counterLabels{}; // indexed by Counter
        cv::Object* objCoolTime = nullptr;                   // the skill button
        cv::Object* objSpeedPanel = nullptr;
    };

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(cv::Collider& other) override;

    // The scene builder's wiring: the hero's own objects, then the run, the effects and the parts not built.
    void SetRefs(const Refs& refs) { refs_ = refs; }
    void Connect(const RunPorts& ports) { ports_ = ports; }

    // --- State ---
    CharState GetState() const override { return charState_; }
    void SetState(CharState state) { charState_ = state; }
    void Move();
    void Stop() override;
    // Applies the entry actions of the current state: the walk clip, the death pose and the scroll flag.
    void CheckState();
    void ClickGoStop();
    void OnPressGo() override;
    void OnReleaseGo() {}

    // --- Speed: the ground scrolls at x / 10, the backdrop at ratio × 0.1 ---
    void SetSpeed(int x, float ratio) override;
    void SetSpeedCheck();
    void ClickSpeed1x();
    void ClickSpeed2x();
    void ClickSpeed3x();

    // --- Figures ---
    // Recomputes every figure from the statistic levels, the worn items' options, the artifacts and the
    // rebirth multiplier; temp 0 also fills health and mana.
    void ApplyData(int temp) override;
    int GetDef();
    int GetMinNoramlAtk();
    int GetMaxNormalAtk();
    int GetNormalAtk() const { return figures_.normalAtk; }
    int GetSkillAtk() const { return figures_.skillAtk; }
    int GetBombAtk() const { return HeroFigures::BombAtk(GetDex()); }
    int GetRateCritical() const { return figures_.rateCritical; }
    void SetRateCritical(int rate) { figures_.rateCritical = rate; }
    int GetMaxLevel() const { return kMaxStatLevel; }
    // The percent chance a blow throws an ordinary monster.
    int GetKnockbackChance() const;

    // --- Statistics ---
    int GetStr() const { return stats_.Get(Stat::STR); }
    int GetDex() const { return stats_.Get(Stat::DEX); }
    int GetInt() const { return stats_.Get(Stat::INT); }
    int GetEnd() const { return stats_.Get(Stat::END); }
    void SetStr(int level) { stats_.Set(Stat::STR, level); }
    void SetDex(int level) { stats_.Set(Stat::DEX, level); }
    void SetInt(int level) { stats_.Set(Stat::INT, level); }
    void SetEnd(int level) { stats_.Set(Stat::END, level); }
    void Init() { stats_.SetAll(0); }
    // One level bought with gems from the shop; refused at the cap or when the gems do not suffice.
    void UpStr() { UpStat(Stat::STR); }
    void UpDex() { UpStat(Stat::DEX); }
    void UpInt() { UpStat(Stat::INT); }
    void UpEnd() { UpStat(Stat::END); }

    // --- Vitals ---
    // A blow from a monster (type 1: the armoured guard halves it); bReturn marks damage a boss reflected.
    void Hitted(int monAtk, bool bReturn, int type);
    int GetCurHP() const { return vitals_.CurHp(); }
    int GetHPMax() const override { return vitals_.HpMax(); }
    int GetCurMP() const { return vitals_.CurMp(); }
    int GetMPMax() const { return vitals_.MpMax(); }
    void SetCurHP(int value) { vitals_.Set(Vital::CurHp, value); }
    void SetHPMax(int value) { vitals_.Set(Vital::HpMax, value); }
    void SetCurMP(int value) { vitals_.Set(Vital::CurMp, value); }
    void SetMPMax(int value) { vitals_.Set(Vital::MpMax, value); }
    // Raised to 0 when it would go below; no upper bound.
    void AddCurHP(int value) { vitals_.AddHp(value); }
    void HealHP(int rate, bool bFx) override;
    void HealMana(int rate, bool bFx) override;

    // --- Potions and counters ---
    void ClickHPPotion();
    void ClickManaPotion();
    void BuyHPPotion() { BuyPotion(Counter::HpPotion); }
    void BuyManaPotion() { BuyPotion(Counter::ManaPotion); }
    int GetHPPotion() const { return counters_.Get(Counter::HpPotion); }
    int GetManaPotion() const { return counters_.Get(Counter::ManaPotion); }
    int GetGem() const override { return counters_.Get(Counter::Gem); }
    int GetKey() const override { return counters_.Get(Counter::Key); }
    void SetHPPotion(int n) override { counters_.Set(Counter::HpPotion, n); }
    void SetManaPotion(int n) override { counters_.Set(Counter::ManaPotion, n); }
    void SetGem(int n) { counters_.Set(Counter::Gem, n); }
    void SetKey(int n) { counters_.Set(Counter::Key, n); }
    void AddHPPotion(int n) override { AddCounter(Counter::HpPotion, n); }
    void AddManaPotion(int n) override { AddCounter(Counter::ManaPotion, n); }
    void AddGem(int n) override { AddCounter(Counter::Gem, n); }
    // Clamped to 0..999.
    void AddKey(int n) override { AddCounter(Counter::Key, n); }

    void UpdateHpBar();
    void UpdateMpBar();
    void UpdateHPPotionUI() { ShowCounter(Counter::HpPotion); }
    void UpdateManaPotionUI() { ShowCounter(Counter::ManaPotion); }
    void UpdateGemUI() { ShowCounter(Counter::Gem); }
    void UpdateKeyUI() { ShowCounter(Counter::Key); }

    // --- Death and revive ---
    void DeathProcess();
    void GameOverDataProcess();
    void ReviveAnimation() override;
    void OnReviveEffect() override;

    // --- Attacks ---
    // The knight's swing and the sorcerer's fireball, each with its own spacing.
    void SkillAttack3();
    void SkillAttack2();
    void OnAutoAttack() override { isAutoAttack_ = true; }
    void OffAutoAttack() override { isAutoAttack_ = false; }
    bool IsAutoAttack() const { return isAutoAttack_; }
    // The attack button as the hero sees it: down swings or casts and starts the charge, up fires a full
    // charge and brings automatic attack back 0.6 s later.
    void LeftSkillButtonDown();
    void LeftSkillButtonUp();
    bool IsAttackButtonDown() const { return timing_.IsButtonDown(); }
    float GetSwordTime() const { return timing_.SwordTime(); }
    float GetFireballTime() const { return timing_.FireballTime(); }
    // Seconds of holding that make a full charge.
    float GetChargeAttackSpeed() const override;
    void OnChargeEffect() override;
    void OffChargeEffect();
    // type 1: the knight's flying slash; otherwise the sorcerer's beam.
    void PowerAttack(int type);
    // The lightning: type 0 paid with mana, 1 free (the artifact hook).
    void SkillAttack(int type) override;
    bool UsedMana();
    bool IsManaCharge() const { return isManaCharge_; }
    cv::Routine ManaCharge();
    // The magic lamp's blast around the dying monster obj.
    void ExplosionAttack(cv::Object* obj);
    void AttackMonsterAir() override;

    // --- Timed power-ups: 5 s each, a warning sound 4 s after the last (re)activation ---
    void ActiveProtect();
    void OffProtectEffect();
    void OnPowerEffect() override;
    void OffPowerEffect();
    void OnSpeedEffect() override;
    void OffSpeedEffect();
    void OnRunEffect() override;
    void OffRunEffect();
    bool IsRunEffectShown() const override;
    void UseSpecialItem5() override;

    // --- Equipment: ids of the worn items and their pictures ---
    int GetWeaponID() const { return equip_.Id(EquipKind::Weapon); }
    int GetArmorID() const { return equip_.Id(EquipKind::Armor); }
    int GetHelmetID() const { return equip_.Id(EquipKind::Helmet); }
    int GetPantsID() const { return equip_.Id(EquipKind::Pants); }
    int GetShieldID() const { return equip_.Id(EquipKind::Shield); }
    int GetShoesID() const { return equip_.Id(EquipKind::Shoes); }
    int GetGlovesID() const { return equip_.Id(EquipKind::Gloves); }
    const Equipment& GetEquipment() const { return equip_; }
    void EquipWeapon(int id) { ShowItem(refs_.objWeapon, id); }
    void EquipShield(int id) { ShowItem(refs_.objShield, id); }
    // Wears the id and stores it under the kind's key; the weapon and the shield are shown on the hero.
    void SetWeaponID(int id) { SetItemID(EquipKind::Weapon, id); }
    void SetArmorID(int id) { SetItemID(EquipKind::Armor, id); }
    void SetHelmetID(int id) { SetItemID(EquipKind::Helmet, id); }
    void SetPantsID(int id) { SetItemID(EquipKind::Pants, id); }
    void SetShieldID(int id) { SetItemID(EquipKind::Shield, id); }
    void SetShoesID(int id) { SetItemID(EquipKind::Shoes, id); }
    void SetGlovesID(int id) { SetItemID(EquipKind::Gloves, id); }
    void SetItemID(EquipKind kind, int id) override;
    EquipSlot GetEquip(EquipKind kind) const override { return equip_[kind]; }
    // Ids of an older numbering moved to their kind's rows (not stored by this step).
    void FixItemID();
    // Both options and grades of one kind back to 0, stored, and the figures they touch recomputed.
    void InitWeaponOption() { InitItemOption(EquipKind::Weapon); }
    void InitArmorOption() { InitItemOption(EquipKind::Armor); }
    void InitHelmetOption() { InitItemOption(EquipKind::Helmet); }
    void InitPantstOption() { InitItemOption(EquipKind::Pants); }
    void InitShieldOption() { InitItemOption(EquipKind::Shield); }
    void InitShoesOption() { InitItemOption(EquipKind::Shoes); }
    void InitGlovesOption() { InitItemOption(EquipKind::Gloves); }
    void InitItemOption(EquipKind kind) override;
    // New options from the ranges of item id's row, stored and applied; "CompleteAdd" shown, counted.
    void AddOptionWeapon(int id) { AddOption(EquipKind::Weapon, id); }
    void AddOptionArmor(int id) { AddOption(EquipKind::Armor, id); }
    void AddOptionHelmet(int id) { AddOption(EquipKind::Helmet, id); }
    void AddOptionPants(int id) { AddOption(EquipKind::Pants, id); }
    void AddOptionShield(int id) { AddOption(EquipKind::Shield, id); }
    void AddOptionShoes(int id) { AddOption(EquipKind::Shoes, id); }
    void AddOptionGloves(int id) { AddOption(EquipKind::Gloves, id); }
    void AddOption(EquipKind kind, int itemId) override;
    int PickupOptionGrade();
    void SaveWeaponOption() { SaveOption(EquipKind::Weapon); }
    void SaveArmorOption() { SaveOption(EquipKind::Armor); }
    void SaveHelmetOption() { SaveOption(EquipKind::Helmet); }
    void SavePantsOption() { SaveOption(EquipKind::Pants); }
    void SaveShieldOption() { SaveOption(EquipKind::Shield); }
    void SaveShoesOption() { SaveOption(EquipKind::Shoes); }
    void SaveOption(EquipKind kind);
    // The figures the options touch, by the full recompute's own formulas (the rebirth multiplier kept);
    // health and mana filled to their new maxima and stored.
    void ApplyOption();
    void SaveItemAll() override;
    // The starting kits of a new slot: the story kit, or the endless kit with its ten levels a statistic.
    void ItemInit() override;
    void InitEndlessMode() override;
    // Clears every option and grade of every kind, stores them and recomputes the figures.
    void InitOption();
    // Reads the 26 option keys, each with the value in memory as default.
    void LoadItemOption();

    // --- Persistence ---
    void LoadData() override;
    void SaveCharacterAll() override;
    void SaveCharacter(const std::string& key, int value);

    // --- Presentation ---
    void PlayJumpEffect();
    void ActiveDialogue();
    void DeactiveDialogue();
    void ActiveTutorialStart();
    // An animation event of the walk clip: shows hero texture 0 or 1.
    void ShowTexture(int key);
    const cv::Texture* GetAniTexture(int key) const;
    const Refs& GetRefs() const { return refs_; }
    cv::UILabel* GetCounterLabel(Counter counter) const {
        return refs_.counterLabels[static_cast<std::size_t>(counter)];
    }

    // The seasonal hero textures are used from 16 February 2015 15:00 to the end of 23 February 2015,
    // device local time.
    static bool IsLunarEventTime(const std::tm& local);

private:
    void UpStat(Stat stat);
    void BuyPotion(Counter potion);
    // The one path of every counter change: the count, its label, the shop for the potions, the store.
    void AddCounter(Counter counter, int n);
    void ShowCounter(Counter counter);
    void StoreCounter(Counter counter);
    bool StoresCounters() const;

    // The figures' rules with this hero's items, artifacts, rebirths and mode.
    HeroFigures Figures() const;
    const CharacterProperty& Row(int level) const;
    int ArmourSum() const;
    bool IsPowerShown() const;
    float RebirthRate() const;
    bool IsEndless() const;
    bool IsSorcererSlot() const;

    bool StageEndReached() const;
    bool IsRunState(std::initializer_list<GameState> states) const;
    void LoadTextures();
    void ShowItem(cv::Object* holder, int id);
    void ShowLabel(cv::UILabel* label, int value);
    void ShowMiniHpBar();
    void EnableSkillButton(bool on);
    void TintSpeedButtons(const char* chosen);
    void ChooseSpeed(int x, float ratio, const char* button);
    cv::Object* PlayFxAtHero(const std::string& name, float life);

    double Now() const;
    bool AttackRefused(std::initializer_list<GameState> states) const;
    void AutoAttackStep();
    void AutoAttackAfterRelease();
    void PlayLightning(cv::Object* target);
    void StrikeTargets(const std::vector<cv::Object*>& targets, int monsterKind);
    // A timed power-up: shows obj for 5 s; re-activating an active one cancels every pending warning.
    void StartPowerUp(cv::Object* obj, const char* endMethod, const std::string& startSound);
    void PlayWarningSound();
    // The fireball from its pool; none without the pool (a scene without projectiles).
    void SpawnFireball();
    std::string SlotKey(const std::string& name) const { return saveTempString_ + name; }
    const ArtifactAbility& Abilities() const;
    bool IsKnight() const;
    void SearchPotionArtifact();
    void PlayGameOverMusic();

    void PlaySound(const std::string& name, float volume = 0.65f);
    void StopLoopSound();
    void PlayMusic(const std::string& name, float volume);
    void StopMusic();

    // The plain parts.
    Statistics stats_;
    AttackFigures figures_;
    Vitals vitals_;
    CounterTable counters_;
    Equipment equip_;
    AttackTiming timing_;
    FrameSwap frames_;

    CharState charState_ = CharState::MOVE;
    bool isAutoAttack_ = false;
    bool isManaCharge_ = false;
    bool dataLoaded_ = false;
    bool saveItemsOnLoad_ = false;
    float displayTime_ = -1000; // game time the small health bar was last shown
    std::array<const cv::Texture*, 2> aniTexture_{};
    std::string saveTempString_; // the slot key prefix, "Slot1_" for slot 1
    bool bLunarEvent_ = false;

    Refs refs_;
    RunPorts ports_;
};

} // namespace corvane
