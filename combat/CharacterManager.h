#pragma once
// The hero during a run: its state, the four statistics bought in the shop and the figures they give, health
// and mana with their bars, blows taken from monsters, death and revive, potions, the gem and key counters,
// the ground speed and the hero's save values; its attacks, the lightning and its mana, and the timed
// power-ups. It exists once in "MainScene"; the run reaches it as its HeroPort, and it reaches the run and
// the parts not built yet through the record the scene builder hands it.
#include <array>
#include <cstdint>
#include <ctime>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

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

struct ArtifactAbility;
struct CharacterProperty;

class CharacterManager : public cv::Component, public cv::SceneSingleton<CharacterManager>, public HeroPort {
    CV_TYPE(CharacterManager)
public:
    static constexpr int MAX_STAT_LEVEL = 20;
    static constexpr int MAX_KEYS = 999;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(cv::Collider& other) override;

    // The scene builder's wiring: the run, the effects and the parts not built yet.
    void Connect(const RunPorts& ports) { ports_ = ports; }

    // --- State ---
    CharState GetState() const override { return charState; }
    void SetState(CharState state) { charState = state; }
    void Move();
    void Stop() override;
    // Applies the entry actions of the current state: the walk clip, the death pose and the scroll flag.
    void CheckState();
    void ClickGoStop();
    void OnPressGo();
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
    void ApplyData(int temp);
    int GetDef();
    int GetMinNoramlAtk();
    int GetMaxNormalAtk();
    int GetSkillAtk() const { return skillAtk; }
    int GetBombAtk() const { return dex * 300 + 300; }
    int GetRateCritical() const { return rateCritical; }
    void SetRateCritical(int rate) { rateCritical = rate; }
    int GetMaxLevel() const { return MAX_STAT_LEVEL; }

    // --- Statistics ---
    int GetStr() const { return str; }
    int GetDex() const { return dex; }
    int GetInt() const { return intel; }
    int GetEnd() const { return end; }
    void SetStr(int level) { str = level; }
    void SetDex(int level) { dex = level; }
    void SetInt(int level) { intel = level; }
    void SetEnd(int level) { end = level; }
    void Init();
    // One level bought with gems from the shop; refused at the cap or when the gems do not suffice.
    void UpStr();
    void UpDex();
    void UpInt();
    void UpEnd();

    // --- Vitals ---
    // A blow from a monster (type 1: the armoured guard halves it); bReturn marks damage a boss reflected.
    void Hitted(int monAtk, bool bReturn, int type);
    int GetCurHP() const { return curHp; }
    int GetHPMax() const { return hpMax; }
    int GetCurMP() const { return curMp; }
    int GetMPMax() const { return mpMax; }
    void SetCurHP(int value) { curHp = value; }
    void SetHPMax(int value) { hpMax = value; }
    void SetCurMP(int value) { curMp = value; }
    void SetMPMax(int value) { mpMax = value; }
    // Raised to 0 when it would go below; no upper bound.
    void AddCurHP(int value);
    void HealHP(int rate, bool bFx) override;
    void HealMana(int rate, bool bFx) override;

    // --- Potions and counters ---
    void ClickHPPotion();
    void ClickManaPotion();
    void BuyHPPotion();
    void BuyManaPotion();
    int GetHPPotion() const { return hpPotionCount; }
    int GetManaPotion() const { return manaPotionCount; }
    int GetGem() const override { return gemCount; }
    int GetKey() const override { return keyCount; }
    void SetHPPotion(int n) override { hpPotionCount = n; }
    void SetManaPotion(int n) override { manaPotionCount = n; }
    void SetGem(int n) { gemCount = n; }
    void SetKey(int n) { keyCount = n; }
    void AddHPPotion(int n) override;
    void AddManaPotion(int n) override;
    void AddGem(int n) override;
    // Clamped to 0..999.
    void AddKey(int n) override;

    void UpdateHpBar();
    void UpdateMpBar();
    void UpdateHPPotionUI();
    void UpdateManaPotionUI();
    void UpdateGemUI();
    void UpdateKeyUI();

    // --- Death and revive ---
    void DeathProcess();
    void GameOverDataProcess();
    void ReviveAnimation();
    void OnReviveEffect();
    // --- Attacks ---
    // The knight's swing and the sorcerer's fireball, each with its own spacing.
    void SkillAttack3();
    void SkillAttack2();
    void OnAutoAttack() override;
    void OffAutoAttack() override;
    // The attack button as the hero sees it: down swings or casts and starts the charge, up fires a full
    // charge and brings automatic attack back 0.6 s later.
    void LeftSkillButtonDown();
    void LeftSkillButtonUp();
    bool IsAttackButtonDown() const { return bAttackButtonDown; }
    // Seconds of holding that make a full charge.
    float GetChargeAttackSpeed() const override;
    void OnChargeEffect() override;
    void OffChargeEffect();
    // type 1: the knight's flying slash; otherwise the sorcerer's beam.
    void PowerAttack(int type);
    // The lightning: type 0 paid with mana, 1 free (the artifact hook).
    void SkillAttack(int type) override;
    bool UsedMana();
    cv::Routine ManaCharge();
    // The magic lamp's blast around the dying monster obj.
    void ExplosionAttack(cv::Object* obj);
    void AttackMonsterAir();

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
    static constexpr float kEffectSeconds = 5;
    static constexpr float kWarningSeconds = 4;

    // --- Equipment: ids of the worn items and their pictures ---
    int GetWeaponID() const { return weaponID; }
    int GetArmorID() const { return armorID; }
    int GetHelmetID() const { return helmetID; }
    int GetPantsID() const { return pantsID; }
    int GetShieldID() const { return shieldID; }
    int GetShoesID() const { return shoesID; }
    int GetGlovesID() const { return glovesID; }
    void EquipWeapon(int id);
    void EquipShield(int id);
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

    // The seasonal hero textures are used from 16 February 2015 15:00 to the end of 23 February 2015,
    // device local time.
    static bool IsLunarEventTime(const std::tm& local);

    // --- Fields. The hero object's settings and scene references are set by the scene builder. ---
    CharState charState = CharState::MOVE;
    bool isAutoAttack = false;
    bool isManaCharge = false;

    int str = 0, dex = 0, intel = 0, end = 0;
    int normalAtk = 25;
    int skillAtk = 25;
    int rateCritical = 5;
    int mpCost = 30;
    int curHp = 100, hpMax = 100;
    int curMp = 100, mpMax = 100;
    int keyCount = 0;
    int gemCount = 0;
    int hpPotionCount = 1;
    int manaPotionCount = 1;

    int armorID = 2500, helmetID = 2520, pantsID = 2538, shieldID = 2558, shoesID = 2580, weaponID = 2000,
        glovesID = 2591;
    int weaponOption1 = 0, weaponOption2 = 0, armorOption1 = 0, armorOption2 = 0, helmetOption1 = 0,
        helmetOption2 = 0, pantsOption1 = 0, pantsOption2 = 0, shieldOption1 = 0, shieldOption2 = 0,
        shoesOption1 = 0, shoesOption2 = 0, glovesOption1 = 0, glovesOption2 = 0;
    int gradeWeaponOpt1 = 0, gradeWeaponOpt2 = 0, gradeArmorOpt1 = 0, gradeArmorOpt2 = 0, gradeHelmetOpt1 = 0,
        gradeHelmetOpt2 = 0, gradePantsOpt1 = 0, gradePantsOpt2 = 0, gradeShieldOpt1 = 0, gradeShieldOpt2 = 0,
        gradeShoesOpt1 = 0, gradeShoesOpt2 = 0;

    float displayTime = -1000; // game time the small health bar was last shown
    float fireballTime = 0;
    float swordTime = 0;

    std::array<const cv::Texture*, 2> aniTexture{};
    float aniSpeed = 0.3f;
    float delayTime = 0;
    int aniKey = 0;
    cv::Vec3 tempPos;

    std::string saveTempString; // the slot key prefix, "Slot1_" for slot 1
    bool bLunarEvent = false;

    cv::Vec3 sizeEffect{0.5f, 0.5f, 0.5f};
    cv::Color activeColor = cv::Color::FromBytes(83, 167, 171, 255);
    cv::Color disableColor = cv::Color::FromBytes(255, 255, 255, 255);

    cv::SpriteRenderer* sprCharacter = nullptr; // the hero's own picture
    cv::Animation* aniCharacter = nullptr;      // "hero_move", "hero_die"
    cv::Object* objMiniHpBar = nullptr;
    cv::UISprite* miniHpBar = nullptr;
    cv::UISprite* hpBar = nullptr;
    cv::UISprite* mpBar = nullptr;
    cv::UILabel* valueHP = nullptr;
    cv::UILabel* valueMP = nullptr;
    cv::UILabel* hpPotionLabel = nullptr;
    cv::UILabel* manaPotionLabel = nullptr;
    cv::UILabel* gemLabel = nullptr;
    cv::UILabel* keyLabel = nullptr;
    cv::Object* objCoolTime = nullptr;
    cv::Object* objWeapon = nullptr;
    cv::Object* objShield = nullptr;
    cv::Object* objCharacterDialogue = nullptr;
    cv::Object* objSpeedPanel = nullptr;
    cv::Object* objShieldEffect = nullptr;
    cv::Object* objChargeEffect = nullptr;
    cv::Object* objPowerEffect = nullptr;
    cv::Object* objSpeedEffect = nullptr;
    cv::Object* objRunEffect = nullptr;
    cv::Object* objReviveEffect = nullptr;

private:
    enum class Stat { STR, DEX, INT, END };
    bool dataLoaded_ = false;
    bool saveItemsOnLoad_ = false;
    void UpStat(Stat stat);

    // The figures as a full recompute gives them; every partial recompute uses the same ones.
    int ComputeNormalAtk() const;
    int ComputeSkillAtk() const;
    int ComputeHpMax() const;
    int ComputeRateCritical() const;
    int ComputeMpMax() const;
    const CharacterProperty& Row(int level) const;
    float RebirthRate() const;
    int SkillOption2() const; // pants in story mode, gloves in endless mode
    bool IsEndless() const;

    bool StageEndReached() const;
    bool IsRunState(std::initializer_list<GameState> states) const;
    void LoadTextures();
    void ShowLabel(cv::UILabel* label, int value);
    void ShowMiniHpBar();
    void EnableSkillButton(bool on);
    void TintSpeedButtons(const char* chosen);
    cv::Object* PlayFxAtHero(const std::string& name, float life);

    bool bAttackButtonDown = false;
    // The game time of the last swing and cast in full precision; the float fields are their published
    // copies, and a copy written from outside wins.
    double swordAt_ = 0;
    double fireballAt_ = 0;
    double buttonDownAt_ = 0;
    double SinceSwing() const;
    double SinceCast() const;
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
    std::string SlotKey(const std::string& name) const { return saveTempString + name; }
    const ArtifactAbility& Abilities() const;
    bool IsKnight() const;
    bool StoresCounters() const;
    void SearchPotionArtifact();
    void PlayGameOverMusic();

    void PlaySound(const std::string& name, float volume = 0.65f);
    void StopLoopSound();
    void PlayMusic(const std::string& name, float volume);
    void StopMusic();

    RunPorts ports_;
};

} // namespace corvane
