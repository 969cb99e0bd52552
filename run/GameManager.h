#pragma once
// The controller of one run: it exists once in "MainScene", builds the pools at creation, reads the tables
// and the slot's saved run when the scene starts, holds the run's state machine, and each frame adds play
// time, fills the charge bar, ends a time slow, shakes the camera and handles the back key. The run's own
// components reach it through Instance(); the hero, the monsters and the projectiles through the ports it
// implements, and it reaches them and the parts not built yet through the record the scene builder hands it.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneSingleton.h"
#include "ports/DropPort.h"
#include "ports/FloatingTextPort.h"
#include "ports/GameState.h"
#include "ports/ObjectPool.h"
#include "ports/PoolPort.h"
#include "ports/RunPort.h"
#include "ports/RunPorts.h"
#include "ports/ScorePort.h"
#include "ports/TablePort.h"
#include "ports/WalletPort.h"
#include "run/CSVReader.h"
#include "run/GameData.h"
#include "run/ResultData.h"

namespace cv {
class Texture;
class UILabel;
class UITexture;
class UISprite;
} // namespace cv

namespace corvane {

class GameManager : public cv::Component,
                    public cv::SceneSingleton<GameManager>,
                    public RunPort,
                    public WalletPort,
                    public ScorePort,
                    public DropPort,
                    public FloatingTextPort,
                    public TablePort,
                    public PoolPort {
    CV_TYPE(GameManager)
public:
    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnApplicationPause(bool paused) override;

    // The scene builder's wiring: the hero, the monsters, the effects and the parts not built yet.
    void Connect(const RunPorts& ports) { ports_ = ports; }

    // --- State and flow ---
    GameState GetState() const override { return gameState; }
    void SetState(GameState state) { gameState = state; }
    bool IsScroll() const override { return bScroll; }
    void SetScroll(bool scroll) override { bScroll = scroll; }

    void OpenShop();
    void CloseShop() override;
    bool IsShopOpen() const override;
    void ActivePause();
    void DisablePause();
    void OpenOption();
    void CloseOption();
    void OpenArtifactInven();
    void CloseArtifactInven();
    // Closes the first tip that is shown; true when one was closed, except for the chest tip, which is
    // closed but reported as not closed so that the back key goes on down its list.
    bool DeactivePopup();
    void OpenGotoMenu(); // the pause menu's quit entry: the leave-run confirmation
    void CancelMainMenu();
    void GotoMainMenu();
    void CancelRebirth();
    void Quit();

    // The tips the back key closes.
    void DeactiveTutorialStart();
    void DeactiveTutorialDeco();
    void DeactiveTutorialTipAngel();
    void DeactiveTutorialTipAir();
    void DeactiveTutorialTipChest();
    void DeactiveTutorialShop();
    void DeactiveTutorialTipTooltip();

    // t: intensity in world units, d: decay per frame. A new shake replaces the running one.
    void Shake(float t, float d) override;
    // Slows game time to 0.2 for `time` real seconds; a shorter request during a longer slow is ignored.
    void TimeSlow(float time);
    void UpdateChargeBar() override;
    // The charge bar as the attack button drives it.
    float GetTimeButtonA() const override { return timeButtonA; }
    void SetTimeButtonA(float time) override { timeButtonA = time; }
    void SetCharge(bool charged) override { bCharge = charged; }
    void ShowChargeBar(bool on) override;

    void AutoCheck();
    bool IsAutoAttack() const override { return bAutoAttack; }
    // Whether a live monster or a piece of scenery under the stage holder is in reach of an automatic
    // swing (left of local x 0) or cast (left of 560).
    bool IsSwordDistance() const override;
    bool IsFireballDistance() const override;
    void OnAutoAttack();
    void OffAutoAttack();
    void SpeedCheck();
    void OnSpeedCheck();
    void OffSpeedCheck();
    void SetSpeedCheck() override;

    void Vibrate(float power, float time, bool bStroke) override;
    void CancelVibration() override;

    void EnablePlauButton();
    void DisablePlayButton();
    void EnableShopButton();
    void DisableShopButton();
    void CloseGoAndShop();

    void UpdateSpeed();
    // The ground's and the backdrop's scroll speeds, in world units a second; every scrolling object is told.
    float GetLandSpeed() const override;
    void SetWorldSpeed(float landSpeed, float mapSpeed) override;
    void DeactiveAll();
    void DisableSpeedLock() {}
    void DisableAngel() {}

    void LoadMode();
    void SetDataMode();

    // A whole number drawn from 0..99 succeeds when it is below rate.
    bool IsChance(int rate) override;

    // --- The run's flags as its actors read them ---
    bool IsEndlessMode() const override { return isEndlessMode; }
    bool IsBossStage() const override { return isBossStage; }
    bool IsBossMode() const override { return isBossMode; }
    void SetBossMode(bool on) override { isBossMode = on; }
    int GetBossType() const override { return iBossType; }
    void SetBossType(int type) override { iBossType = type; }
    bool IsPlayerDeath() const override { return bPlayerDeath; }
    void SetPlayerDeath(bool dead) override { bPlayerDeath = dead; }
    int GetSelectedChar() const override { return selectedChar; }
    bool IsAdsEnabled() const override { return adsEnabled; }
    // 1 + 0.2 for each rebirth of the slot.
    float GetRateRebirthAbility() const override;
    cv::Object* GetStagePool() const override { return stagePool; }

    // --- Tables ---
    void LoadMonsterData(const CsvGrid& grid);
    void LoadItemData(const CsvGrid& grid);
    void LoadCharacterData(const CsvGrid& grid);
    void LoadFoodData(const CsvGrid& grid);
    ITEM FindItem(int id) const override;
    const CharacterProperty& GetCharacterRow(int level) const override;
    const cv::Texture* GetMonsterTexture() const;
    const cv::Texture* GetTreasureTexure(int t) const;

    // --- Pools and floating texts ---
    // Gives obj back to pool after waitSecond real seconds; start it on the caller's own component. It ends
    // the hand-out obj is out under now, so a late timer never returns a later hand-out.
    cv::Routine PushGO(ObjectPool& pool, cv::Object* obj, float waitSecond);
    // type 0 notice, 1 combo count, 2 warning, 3 score (floats up), 4 green notice.
    void PickupMessage(cv::Vec3 pos, const std::string& data, int type, float t) override;
    void DisplayError(const std::string& data, float time, int type);
    void PickupDamage(int dmg, cv::Object* tempObj, bool bCritical, bool bReturn) override;
    void DisplayHitCombo(cv::Object* objTrans) override;
    void DisappearHitCount();
    int GetMonsterHitCount();
    std::string PickupDialogue() override;
    cv::Routine BlinkEffect(cv::Object* obj, float waitTime, float term);
    ObjectPool& GetMonsterPool() override { return monsterPool; }
    ObjectPool& GetFireballPool() override { return fireballPool; }
    ObjectPool& GetBombPool() override { return bombPool; }
    ObjectPool& GetMeteoPool() override { return meteoPool; }
    void PickupFireball() override;
    void PickupBomb();
    void PickupMeteo();
    void ShootMeteo();
    void PickupHornshot(cv::Vec3 pos);
    void PickupBossFire(cv::Vec3 pos);

    // --- The slot's saved run ---
    void LoadData();
    void GameContinueGetData();
    void SaveData();
    void Autosave();
    void SaveGold();
    void SaveAcquiredGold();
    void InitResultData();
    void SaveResultData();
    void LoadResultData();
    void SaveHighscore();
    void LoadHighscore();
    void SaveMonsterLv();
    void LoadGradeCount();

    // --- Wallet: gold here, gems and keys on the hero ---
    int64_t GetHaveGold() const override { return coinAmount; }
    void SetHaveGold(int64_t amount) { coinAmount = amount; }
    // Negative amounts subtract; only gains count toward the acquired-gold statistic.
    void AddGold(int64_t amount);
    // A price of zero or below is refused: no price may pay the player.
    bool SpendMoney(int64_t money) override;
    bool CheckMoney(int64_t money) const override;
    void AddAcquiredGold(int64_t gold);
    bool SpendGem(int amount) override;
    bool SpendKey(int amount) override;
    // Half the gold gained between the run's start and the game-over panel, truncated toward zero.
    int64_t GetRewardGold() const;
    void UpdateGoldLabel();
    // "0 G", "999 G", "1,234,567 G": the separator is "," on every machine.
    static std::string FormatGold(int64_t gold);

    // --- Coin drops ---
    static constexpr int64_t kMaxCoinDrop = 999'999'999; // nine digits, one denomination per digit
    // Throws amount gold (after the gold-rate bonus) as coins, the fewest of each denomination.
    void DropCoin(int64_t amount, cv::Vec3 pos) override;
    // One coin worth 10^type (0..8).
    void PickupCoin(int type, cv::Vec3 pos);

    // --- The other drops: each throws one object from its pool ---
    void DropGem(int amount, cv::Vec3 pos) override;
    void PickupGem(cv::Vec3 pos);
    void PickupKey(cv::Vec3 pos) override;
    // Neither potion drops once the current stage is cleared.
    void PickupPotion(cv::Vec3 pos) override;
    void PickupManaPotion(cv::Vec3 pos) override;
    // The used key of an opened chest: thrown up and taken back after half a second.
    void PickupUsedKey(cv::Vec3 pos);
    // With chance percent, one special item of a random kind.
    void DropSpecialItem(int chance, cv::Vec3 pos) override;
    // type 0..5: the entry of specialTexture it shows.
    void PickupSpecailItem(int type, cv::Vec3 pos);
    // The held special item becomes the kind named by the texture's fifth character, replacing the one held.
    void SetSpecialItem(const std::string& name);
    // The tip of kinds 1..6 for 2 s; nothing for other values.
    void DisplaySpecialItem(int type);
    // In PLAY with a living hero: runs the held item's effect, then nothing is held.
    void UseSpecialItem();
    int typeSpecial = 0;                         // 0 nothing held, 1..6 the held kind
    cv::UITexture* textureSpecailItem = nullptr; // the held item's picture on the special button

    // --- Score, high score and the run statistics ---
    // Adds points (saturating at the int range), keeps the stage's best stored and floats the points up.
    void AddScore(int score, cv::Vec3 pos) override;
    int GetCurScore() const { return curScore; }
    void SetCurScore(int score) { curScore = score; }
    int GetHighscore() const { return highScore; }
    void SetHighscore(int score) { highScore = score; }
    void UpdateScore();
    void SaveScore();
    void LoadCurScore();
    void AddDeath() override;
    void AddSaveKingdom();
    bool IsItBeginning() const { return resultData.saveKingdom > 0; }
    // Total hours, minutes and seconds ("26:00:00" after 26 hours); negative durations show as zero.
    static std::string GetSringClearTime(double seconds);
    // Whole milliseconds, clamped to the int range.
    static int GetIntClearTime(double seconds);
    void UpdateResult();
    void OnClick();
    void EnableEndingTouch() { isCanEndingTouch = true; }
    // The grade: nothing raises the count or shows the title yet.
    int GetGradeCount() const { return GradeCount; }
    std::string GetGrade() const;
    static std::string GradeKey(int gradeCount);
    void AddGradeCount() override {}
    void UpdateGrade() {}
    void DisplayGrade() {}
    void GradeChangedMessage() {}

    // --- Kill counting ---
    // The kill streak: a kill less than a second of game time after the previous one adds one, any other
    // starts it again at 1.
    int GetMonsterKillCount() override;
    void AddKillMonster() override;
    int GetMaxKill() const override { return resultData.maxKill; }
    void SetMaxKill(int count) override;

    // --- The scrolling world: backdrop, spawn schedule, distance, monster level, stages ---
    // Backdrop, ground tiles and weather, once at the start.
    void PickupMap();
    void PickupTile();
    void OnWeather();
    void OffWeather();
    // The fixed-step work while the world scrolls, in this order.
    void PickupDeco();
    void PickupMonster();
    void PickupBonfire();
    void DistanceProceed(float d);
    void ActiveAngel();
    int GetMonsterLevel() const override { return MonsterLevel; }
    int GetMonsterMaxLevel() const override { return MonsterMaxLevel; }
    void SetMonsterLevel(int lv) { MonsterLevel = lv; }
    void SetStageMonsterMaxLevel();
    void CheckReadyBoss();
    // The monster shop's level purchase; false, changing nothing, when the gold does not suffice.
    bool UpMonster(int id);
    void UpdateProgress(bool isBoss);
    // The scenery combo: breaks less than half a second apart count up, otherwise it starts again at 1.
    int GetDecoDropRate();
    void ActiveBreakTime();
    // The kill streak: shows text ("3KILL") and hides it a second later; a new streak restarts the second.
    void ShowKillLabel(const std::string& text) override;
    void HideKillLabel();
    int GetStage() const { return posStage + 1; }
    bool IsClearedStage() const override;
    int GetClearStageCount() const;
    void UnlockStage(int num);
    void ClearStage();
    void NextStage();

    GameState gameState = GameState::PLAY;
    bool bScroll = false;
    bool bPlayerDeath = false;
    bool isGetArtifact = false;

    int posSlot = 0;
    std::string saveTempString; // the slot key prefix, "Slot1_" for slot 1
    int posStage = 0;           // 0..11; the player sees posStage + 1
    int selectedChar = 1;       // 1 knight, otherwise sorcerer
    int noRebirth = 0;
    int retryCount = 0;
    bool adsEnabled = true;

    bool isEndlessMode = false;
    bool isEliteMode = false;
    bool isLevelupMode = true;
    bool isBossReady = false;
    bool isBossStage = false;
    bool isBossMode = false;
    int iBossType = 0;
    int bCallBoss = 0;
    int cntBoss = 0;

    // Spawn clocks, in land-speed units.
    float updateUnit = 0;
    float decoUpdateCount = 0;
    float monsterUpdateCount = 81;
    float monsterEliteCount = 1500;
    float monsterLevelupCount = 1000;
    float angelUpdateCount = 300;
    float bonfireUpdateCount = 2000;
    float bonfireMaxCount = 2000;
    int MonsterLevel = 1;
    int MonsterMaxLevel = 10;
    float varDistance = 0;
    double decoDropTime = 0;  // game time of the last scenery drop; the run's start to begin with
    int decoDropCount = 1;    // the scenery combo
    int weatherState = 0;     // 0 none, 1 rain, 2 snow
    int countAppearChest = 0; // chests placed while the chest artifact is not owned
    cv::Vec3 monRotation;
    const cv::Texture* mapTexture = nullptr;
    bool bNewbie = false; // the first clear of stage 1 has been reported in this run
    cv::Object* objAngel = nullptr;
    cv::UILabel* labelKill = nullptr;

    int64_t coinAmount = 0;
    int64_t startGold = 0;
    int64_t tempLastGold = 0; // gold held when the game-over panel opened
    bool isMillion = false;   // the acquired-gold milestones reported in this run
    bool isRich = false;
    int clearTime = 0; // milliseconds played when the result screen was built
    bool isCanEndingTouch = false;
    int curScore = 0;
    int highScore = 0;
    int GradeCount = 0;
    bool isChangedGrade = false;
    ResultData resultData;
    int killCount = 1;
    double timeKill = -1000;   // game time of the last kill
    std::string gameStateText; // the slot's stored "GameState" as LoadData read it

    // What the last autosave wrote or remembered.
    int64_t autosaveGold = 0;
    int autosaveScore = 0;

    // Camera shake: the camera's position is in stage-local units, the intensity in world units.
    cv::Object* mainCameraTransform = nullptr;
    cv::Vec3 originPosition;
    float shake_intensity = 0;
    float shake_decay = 0;

    bool isTimeSlow = false;
    float timeCheck = 0; // real time the slow began
    float timeTerm = 0;  // its length in real seconds

    float timeButtonA = 0; // game time the attack button went down
    cv::Object* objChargeBar = nullptr;
    cv::UISprite* sprChargeBar = nullptr;
    bool bCharge = false;

    bool bAutoAttack = false;
    bool bSpeedCheck = false;

    cv::Vec3 temp1, temp2, temp3, temp4; // the four action buttons' places before a layout is applied

    cv::Object* objMainUI = nullptr;
    cv::Object* objShop = nullptr;
    cv::Object* objGameover = nullptr;
    cv::Object* objBreaktime = nullptr;
    cv::Object* objPause = nullptr;
    cv::Object* objGotoMenu = nullptr;
    cv::Object* objRebirth = nullptr;
    cv::Object* objOptionWindow = nullptr;
    cv::Object* objArtifactInven = nullptr;
    cv::Object* objClearPanel = nullptr;
    cv::Object* objEnding = nullptr;
    cv::Object* objRealEnding = nullptr;
    cv::Object* objBadEnding = nullptr;
    cv::Object* objCredit = nullptr;
    cv::Object* objResult = nullptr;
    cv::Object* objWarning = nullptr;
    cv::Object* objBossButton = nullptr;
    cv::Object* objDistance = nullptr;
    cv::Object* objGoButton = nullptr;
    cv::Object* objSpeedCheck = nullptr;
    cv::Object* objTutorial = nullptr;
    cv::Object* objTipDeco = nullptr;
    cv::Object* objTipAngel = nullptr;
    cv::Object* objTipAir = nullptr;
    cv::Object* objTipChest = nullptr;
    cv::Object* objTipShop = nullptr;
    cv::Object* objTipTooltip = nullptr;
    cv::Object* objTableError = nullptr;
    cv::UILabel* labelStage = nullptr;
    cv::UILabel* labelProgress = nullptr;
    cv::UILabel* labelShop = nullptr;
    cv::UILabel* labelScore = nullptr;
    cv::UILabel* coinLabel = nullptr;
    cv::UILabel* hitLabel = nullptr;
    cv::UILabel* labelTableError = nullptr;
    std::string tableErrorText; // why the run could not start; empty when it did

    // Scales given to pooled objects.
    const cv::Vec3 ObjectSize{128, 128, 5};
    const cv::Vec3 OneHalfSize{192, 192, 1};
    const cv::Vec3 DoubleSize{256, 256, 1};
    const cv::Vec3 Size40{40, 40, 1};
    const cv::Vec3 Size64{64, 64, 64};
    const cv::Vec3 Size1{1, 1, 1};

    const cv::Color cirticalColor = cv::Color::FromBytes(255, 174, 0, 255);
    const cv::Color returnColor = cv::Color::FromBytes(158, 73, 204, 255);
    const cv::Color whiteColor = cv::Color::FromBytes(255, 255, 255, 255);
    const cv::Color orangeColor = cv::Color::FromBytes(255, 174, 0, 255);
    const cv::Color redColor = cv::Color::FromBytes(193, 16, 27, 255);
    const cv::Color greenColor = cv::Color::FromBytes(140, 255, 9, 255);
    const cv::Color activeColor = cv::Color::FromBytes(102, 201, 253, 255);
    const cv::Color disableColor = cv::Color::FromBytes(218, 218, 218, 255);

    // Font field names; the settings map each to a family.
    std::string pickupFont = "pickupFont";
    std::string unicodeFont = "unicodeFont";
    std::string krFont = "krFont";
    std::string enFont = "enFont";
    std::string ruFont = "ruFont";
    std::string jaFont = "jaFont";
    std::string chFont = "chFont";
    std::string commonFont = "commonFont";

    // Tables: the text assets and their records.
    std::string monDB = "tables/monster";
    std::string itemDB = "tables/item";
    std::string characterDB = "tables/character";
    std::string foodDB = "tables/food";
    std::vector<MonsterProperty> monsterArray;
    std::vector<ITEM> itemArray;
    std::vector<CharacterProperty> charArray;
    std::vector<FoodProperty> foodArray;

    // Pools: their holders, templates and texture lists.
    cv::Object* stagePool = nullptr;  // "StagePool": its children scroll with the world
    cv::Object* objectPool = nullptr; // the general holder
    const cv::ObjectTemplate* objDamage = nullptr;
    const cv::ObjectTemplate* objDeco = nullptr;
    const cv::ObjectTemplate* objMonster = nullptr;
    const cv::ObjectTemplate* objCoin = nullptr;
    const cv::ObjectTemplate* objGem = nullptr;
    const cv::ObjectTemplate* objKey = nullptr;
    const cv::ObjectTemplate* objPotion = nullptr;
    const cv::ObjectTemplate* objManaPotion = nullptr;
    const cv::ObjectTemplate* objTreasure = nullptr;
    const cv::ObjectTemplate* objUsedKey = nullptr;
    const cv::ObjectTemplate* objSpecial = nullptr;
    const cv::ObjectTemplate* objMessage = nullptr;
    const cv::ObjectTemplate* objBonfire = nullptr;
    const cv::ObjectTemplate* objFireball = nullptr;
    const cv::ObjectTemplate* objBomb = nullptr;
    const cv::ObjectTemplate* objMeteo = nullptr;
    const cv::ObjectTemplate* objHornshot = nullptr;
    const cv::ObjectTemplate* objBossFire = nullptr;
    std::vector<const cv::Texture*> decoTexture;
    std::vector<const cv::Texture*> treasureTexture; // 0 closed, 1 open
    std::vector<const cv::Texture*> specialTexture;
    std::vector<const cv::Texture*> artifactTexture; // artifact n at n - 1

    ObjectPool damagePool, decoPool, monsterPool, coinPool, gemPool, keyPool, potionPool, manaPotionPool,
        treasurePool, usedKeyPool, specialPool, messagePool, bonfirePool, fireballPool, bombPool, meteoPool,
        hornPool, BossfirePool;
    ObjectPool foodPool; // never built: no food is placed

    cv::Object *objTempDamage = nullptr, *objTempDeco = nullptr, *objTempMonster = nullptr,
               *objTempCoin = nullptr, *objTempGem = nullptr, *objTempKey = nullptr, *objTempPotion = nullptr,
               *objTempTreasure = nullptr, *objTempUsedKey = nullptr, *objTempSpecial = nullptr,
               *objTempMessage = nullptr, *objTempBonfire = nullptr, *objTempFireball = nullptr,
               *objTempBomb = nullptr, *objTempMeteo = nullptr, *objTempHornshot = nullptr,
               *objTempBossFire = nullptr;
    cv::Vec3 decoPos, monPos, bonfirePos, fireballPos, bombPos, meteoPos, temp;
    cv::Vec3 power; // the last launch force

    int hitCount = 0;
    int tempHitCount = 0;
    double timeHitCount = -1000; // game time of the last air hit
    cv::Vec3 tempPos;

private:
    // The spawn schedule's placements.
    bool InQuietWindow() const;
    void PlaceTreasure();
    void PlaceDeco();
    void PlaceElite();
    void PlaceMonsterGroup();
    void PlaceStageBoss();
    // A monster from the pool, placed, turned toward the hero, scaled and stopped.
    cv::Object* TakeMonster(cv::Vec3 pos, const cv::Vec3& scale);
    const MonsterProperty& MonsterRow(int row) const;
    bool IsAngelFlying() const;
    std::string StageUnlockString() const;
    void PlayWorldSound(const std::string& name, float volume);
    void PlayWorldMusic(const std::string& name, float volume);
    void StopWorldMusic();
    void StartRainAmbient();
    void StopRainAmbient();
    void SetResultLabel(const std::string& object, const std::string& caption, const std::string& value);

    // Start of the run, step by step.
    void SetUpAdverts();
    void LoadModeAndOptions();
    bool LoadTables();
    void LoadRunState();
    void RefreshShop();
    void SetUpControls();
    void StartMusic();
    void SetUpStage();
    void RememberStartPlaces();
    void ApplyLoadedState();
    void ShowBossButton();
    void ApplyStoredToggles();

    void BuildPools();
    cv::Object* MakePooled(const cv::ObjectTemplate* from, cv::Object* parent, const cv::Vec3* scale,
                           const std::vector<const cv::Texture*>* randomTexture);
    static cv::Routine ReturnAfterRealTime(ObjectPool* pool, cv::Object* obj, uint64_t number, double end);

    std::optional<CsvGrid> ReadTable(const std::string& asset);
    void ShowTableError(const std::string& text);

    void BackKey();
    float PausedTimeScale() const;
    float ChargeAttackSpeed() const;
    bool MonsterOrDecoLeftOf(float edge) const;
    bool IsOptionWindowOpen() const;
    bool IsArtifactInvenOpen() const;
    bool IsGameoverAnimationPlaying() const;
    bool IsStageTitlePlaying() const;
    cv::Object* FindMainUI(const std::string& name) const;
    void SetCheckMark(const std::string& button, bool on);
    // Closes a tip that paused the run and resumes play.
    void ResumeFromTip(cv::Object* tip);
    void PlayMenuSound();

    RunPorts ports_;
};

// The score of an air-hit combo: 100 a hit below ten hits, above that (hits / 10) × hits × 1000.
int HitComboScore(int hits);

} // namespace corvane
