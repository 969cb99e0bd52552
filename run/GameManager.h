#pragma once
// The controller of one run: it exists once in "MainScene", builds the pools at creation, reads the tables
// and the slot's saved run when the scene starts, holds the run's state machine, and each frame adds play
// time, fills the charge bar, ends a time slow, shakes the camera and handles the back key. It is a façade:
// the design's operations are its entry points, and the state lives in the parts below, each of which holds
// its own rules. The run's own components reach it through Instance(); the hero, the monsters and the
// projectiles through the ports it implements, and it reaches them and the parts not built yet through the
// record the scene builder hands it.
#include <cstdint>
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "frontend/TutorialFlags.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneSingleton.h"
#include "ports/AdvertRewardPort.h"
#include "ports/DropPort.h"
#include "ports/FloatingTextPort.h"
#include "ports/GameOverPort.h"
#include "ports/GameState.h"
#include "ports/ObjectPool.h"
#include "ports/PoolPort.h"
#include "ports/RunOptionsPort.h"
#include "ports/RunPort.h"
#include "ports/RunPorts.h"
#include "ports/ScorePort.h"
#include "ports/TablePort.h"
#include "ports/TutorialPort.h"
#include "ports/WalletPort.h"
#include "run/ButtonLayout.h"
#include "run/CSVReader.h"
#include "run/CameraShake.h"
#include "run/ChargeBar.h"
#include "run/GameOverCursor.h"
#include "run/GameOverState.h"
#include "run/PadCursor.h"
#include "run/PoolSet.h"
#include "run/RunFlow.h"
#include "run/RunLook.h"
#include "run/RunRefs.h"
#include "run/RunSlot.h"
#include "run/RunState.h"
#include "run/RunTables.h"
#include "run/ScoreBoard.h"
#include "run/SlowMotion.h"
#include "run/SpawnSchedule.h"
#include "run/StreakCounter.h"
#include "run/Wallet.h"

namespace cv {
class Texture;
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
                    public PoolPort,
                    public RunOptionsPort,
                    public TutorialPort,
                    public GameOverPort,
                    public AdvertRewardPort {
    CV_TYPE(GameManager)
public:
    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnApplicationPause(bool paused) override;
    // Closing the window or ending the program mid-run saves as leaving for the menu does.
    void OnApplicationQuit() override { Autosave(); }
    // A shake in progress goes with the run: the next scene is drawn where it stands.
    void OnDestroy() override;

    // The scene builder's wiring: the hero, the monsters, the effects and the parts not built yet.
    void Connect(const RunPorts& ports) { ports_ = ports; }
    // The scene builder's references: the camera, the pool holders and templates, the interface.
    using Refs = RunRefs;
    void SetRefs(const Refs& refs) { refs_ = refs; }
    const Refs& GetRefs() const { return refs_; }

    // --- State and flow ---
    GameState GetState() const override { return run_.State(); }
    void SetState(GameState state) { run_.SetState(state); }
    bool IsScroll() const override { return run_.IsScroll(); }
    void SetScroll(bool scroll) override { run_.SetScroll(scroll); }

    void OpenShop();
    void CloseShop() override;
    bool IsShopOpen() const override;
    // The dialog buying a health potion for 2 gems mid-run: it stops the game while it is up and gives
    // the run back the state it found.
    void ActiveBuyPotion();
    void AcceptBuyPotion();
    void CancelBuyPotion();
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
    void DeactiveTutorialCharacter();
    void DeactiveTutorialItem();
    void DeactiveTutorialTipAbility();
    void DeactiveTutorialTipPotion();
    void DeactiveTutorialTipCharge();
    void DeactiveTutorialTipSpecial();
    void DeactiveTutorialViral1();
    void DeactiveTutorialViral2();
    void DeactiveTutorialViral3();
    void DeactiveTutorialViral4();
    void DeactiveTutorialViral5();

    // --- Tutorials, tips and prompts: each shown once per device (flags stored at once, without a slot) ---
    void LoadTutorial() override { LoadTutorialState(); }
    void LoadTutorialState();
    bool IsTutorialStartShown() const override { return tutorials_.IsShown(Tutorial::Start); }
    bool IsTutorialTipAirShown() const override { return tutorials_.IsShown(Tutorial::TipAir); }
    void ActiveTutorialStart() override { ShowTutorial(Tutorial::Start); }
    void ActiveTutorialCharacter() { ShowTutorial(Tutorial::Character); }
    void ActiveTutorialItem() { ShowTutorial(Tutorial::Item); }
    void ActiveTutorialTipAbility() { ShowTutorial(Tutorial::TipAbility); }
    void ActiveTutorialTipPotion() override { ShowTutorial(Tutorial::TipPotion); }
    void ActiveTutorialTipAngel() { ShowTutorial(Tutorial::TipAngel); }
    void ActiveTutorialTipAir() override { ShowTutorial(Tutorial::TipAir); }
    void ActiveTutorialTipChest() { ShowTutorial(Tutorial::TipChest); }
    void ActiveTutorialTipTooltip() { ShowTutorial(Tutorial::TipTooltip); }
    void ActiveTutorialTipShop() { ShowTutorial(Tutorial::TipShop); }
    void ActiveTutorialTipDeco() { ShowTutorial(Tutorial::TipDeco); }
    void ActiveTutorialTipCharge() override { ShowTutorial(Tutorial::TipCharge); }
    void ActiveTutorialTipSpecial() override { ShowTutorial(Tutorial::TipSpecial); }
    void ActiveTutorialViral1() { ShowTutorial(Tutorial::Viral1); }
    void ActiveTutorialViral2() { ShowTutorial(Tutorial::Viral2); }
    void ActiveTutorialViral3() { ShowTutorial(Tutorial::Viral3); }
    void ActiveTutorialViral4() { ShowTutorial(Tutorial::Viral4); }
    void ActiveTutorialViral5() { ShowTutorial(Tutorial::Viral5); }
    void AcceptTutorialCharacter();
    void CancelTutorialCharacter() { DeactiveTutorialCharacter(); }
    void AcceptTutorialItem();
    void CancelTutorialItem() { DeactiveTutorialItem(); }
    void AcceptTutorialPotion();
    void AcceptTutorialViral1();
    void AcceptTutorialViral2();
    void AcceptTutorialViral3();
    void AcceptTutorialViral4();
    void AcceptTutorialViral5() { DeactiveTutorialViral5(); }
    void CheckTutorialViral() override;
    // Each frame of play: the tips whose moment is what the hero holds or a panel that closed.
    void CheckTutorialTips();
    bool IsFirstOpenChest() const override { return false; }
    void DisableFirstOpenChest() override {}
    int GetTutorialFlag(Tutorial t) const { return tutorials_.IsShown(t) ? 1 : 0; }

    // t: intensity in world units, d: decay per frame. A new shake replaces the running one.
    void Shake(float t, float d) override;
    // Slows game time to 0.2 for `time` real seconds; a shorter request during a longer slow is ignored.
    void TimeSlow(float time);
    void UpdateChargeBar() override;
    // The charge bar as the attack button drives it.
    float GetTimeButtonA() const override { return charge_.PressedAt(); }
    void SetTimeButtonA(float time) override { charge_.SetPressedAt(time); }
    void SetCharge(bool charged) override { charge_.SetCharged(charged); }
    void ShowChargeBar(bool on) override;

    void AutoCheck();
    bool IsAutoAttack() const override { return run_.IsAutoAttack(); }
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
    // The angel's first tap of the run clears it.
    bool IsAngelStone() const override { return run_.IsAngelStone(); }
    void DisableAngelStone() override { run_.DisableAngelStone(); }

    void LoadMode();
    void SetDataMode();

    // A whole number drawn from 0..99 succeeds when it is below rate.
    bool IsChance(int rate) override;

    // --- The run's flags as its actors read them ---
    bool IsEndlessMode() const override { return run_.IsEndless(); }
    bool IsBossStage() const override { return schedule_.IsBossStage(); }
    bool IsBossMode() const override { return run_.IsBossMode(); }
    void SetBossMode(bool on) override { run_.SetBossMode(on); }
    int GetBossType() const override { return run_.BossType(); }
    void SetBossType(int type) override { run_.SetBossType(type); }
    bool IsPlayerDeath() const override { return run_.IsPlayerDeath(); }
    void SetPlayerDeath(bool dead) override;
    int GetSelectedChar() const override { return slot_.SelectedChar(); }
    bool IsAdsEnabled() const override { return run_.IsAdsEnabled(); }
    // 1 + 0.2 for each rebirth of the slot.
    float GetRateRebirthAbility() const override { return slot_.RateRebirthAbility(); }
    cv::Object* GetStagePool() const override { return refs_.stagePool; }

    // --- Tables ---
    void LoadMonsterData(const CsvGrid& grid);
    void LoadItemData(const CsvGrid& grid);
    void LoadCharacterData(const CsvGrid& grid);
    void LoadFoodData(const CsvGrid& grid);
    ITEM FindItem(int id) const override;
    ITEM FindItemByName(const std::string& name) const override { return tables_.FindItemByName(name); }
    const CharacterProperty& GetCharacterRow(int level) const override;
    const MonsterProperty& GetMonsterRow(int row) const override { return tables_.MonsterRow(row); }
    int GetMonsterCount() const override { return static_cast<int>(tables_.Monsters().size()); }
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
    ObjectPool& GetMonsterPool() override { return pools_.Get(PoolKind::Monster); }
    ObjectPool& GetFireballPool() override { return pools_.Get(PoolKind::Fireball); }
    ObjectPool& GetBombPool() override { return pools_.Get(PoolKind::Bomb); }
    ObjectPool& GetMeteoPool() override { return pools_.Get(PoolKind::Meteo); }
    ObjectPool& GetHornshotPool() override { return pools_.Get(PoolKind::Hornshot); }
    ObjectPool& GetBossFirePool() override { return pools_.Get(PoolKind::BossFire); }
    ObjectPool& GetBonfirePool() override { return pools_.Get(PoolKind::Bonfire); }
    void PickupFireball() override;
    void PickupBomb();
    void PickupMeteo();
    void ShootMeteo();
    void PickupHornshot(cv::Vec3 pos) override;
    void PickupBossFire(cv::Vec3 pos) override;

    // --- The boss button ---
    // The button of a boss met before, announced by "End1" and, 3 s later, "End2".
    void ReadyCallBoss();
    void SecondMessage();
    // The boss of stage num (0: this stage) called at once; nothing once the stage has its boss.
    void ClickCallBoss(int num);
    // A live monster of level 60 or more is on the stage.
    bool IsThereDragon() const;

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
    int64_t GetHaveGold() const override { return wallet_.Gold(); }
    void SetHaveGold(int64_t amount) { wallet_.SetGold(amount); }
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
    static std::string FormatGold(int64_t gold) { return Wallet::FormatGold(gold); }

    // --- Coin drops ---
    static constexpr int64_t kMaxCoinDrop = Wallet::kMaxCoinDrop;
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
    void PickupSpecailItem(int type, cv::Vec3 pos) override;
    // The held special item becomes the kind named by the texture's fifth character, replacing the one held.
    void SetSpecialItem(const std::string& name);
    // The tip of kinds 1..6 for 2 s; nothing for other values.
    void DisplaySpecialItem(int type);
    // In PLAY with a living hero: runs the held item's effect, then nothing is held.
    void UseSpecialItem();

    // --- Score, high score and the run statistics ---
    // Adds points (saturating at the int range), keeps the stage's best stored and floats the points up.
    void AddScore(int score, cv::Vec3 pos) override;
    int GetCurScore() const { return score_.Score(); }
    void SetCurScore(int score) { score_.SetScore(score); }
    int GetHighscore() const { return score_.High(); }
    void SetHighscore(int score) { score_.SetHigh(score); }
    void UpdateScore();
    void SaveScore();
    void LoadCurScore();
    void AddDeath() override;
    void AddSaveKingdom();
    bool IsItBeginning() const { return score_.Result().saveKingdom > 0; }
    static std::string GetSringClearTime(double seconds) { return ScoreBoard::GetSringClearTime(seconds); }
    static int GetIntClearTime(double seconds) { return ScoreBoard::GetIntClearTime(seconds); }
    void UpdateResult();
    void OnClick();
    int GetPosStage() const override { return slot_.PosStage(); }
    void SetGetArtifact(bool on) override { run_.SetGetArtifact(on); }
    int GetCountAppearChest() const { return run_.AppearChest(); }
    void EnableEndingTouch() override { run_.EnableEndingTouch(); }
    // The ending panel with its animation (the princess's celebration ends in it).
    void ShowEnding() override;
    // The grade: nothing raises the count or shows the title yet.
    int GetGradeCount() const { return score_.GradeCount(); }
    std::string GetGrade() const;
    static std::string GradeKey(int gradeCount) { return ScoreBoard::GradeKey(gradeCount); }
    void AddGradeCount() override {}
    void UpdateGrade() {}
    void DisplayGrade() {}
    void GradeChangedMessage() {}

    // --- Kill counting ---
    // The kill streak: a kill less than a second of game time after the previous one adds one, any other
    // starts it again at 1.
    int GetMonsterKillCount() override;
    void AddKillMonster() override;
    int GetMaxKill() const override { return score_.Result().maxKill; }
    void SetMaxKill(int count) override;

    // --- The scrolling world: backdrop, spawn schedule, distance, monster level, stages ---
    // Backdrop, ground tiles and weather, once at the start.
    void PickupMap();
    void PickupTile();
    void OnWeather() override;
    void OffWeather() override;
    // The language: from the device at the start, its font on the interface's labels; LanguageChange
    // steps through all twelve (not stored).
    void SetLanguage();
    void LocalizeProceed();
    void LanguageChange();
    // The action buttons' layouts (the options panel chooses one).
    void TypeOne() override;
    void TypeTwo() override;
    // The fixed-step work while the world scrolls, in this order.
    void PickupDeco();
    void PickupMonster();
    void PickupBonfire();
    void DistanceProceed(float d);
    void ActiveAngel() override;
    bool IsAngelFlying() const override;
    int GetMonsterLevel() const override { return schedule_.Level(); }
    int GetMonsterMaxLevel() const override { return schedule_.MaxLevel(); }
    void SetMonsterLevel(int lv) { schedule_.SetLevel(lv); }
    void SetStageMonsterMaxLevel();
    void CheckReadyBoss();
    // The monster shop's level purchase; false, changing nothing, when the gold does not suffice.
    bool UpMonster(int id) override;
    void UpdateProgress(bool isBoss);
    // The scenery combo: breaks less than half a second apart count up, otherwise it starts again at 1.
    int GetDecoDropRate();
    void ActiveBreakTime() override;
    // The kill streak: shows text ("3KILL") and hides it a second later; a new streak restarts the second.
    void ShowKillLabel(const std::string& text) override;
    void HideKillLabel();
    int GetStage() const { return slot_.Stage(); }
    bool IsClearedStage() const override;
    int GetClearStageCount() const override;
    void UnlockStage(int num);
    void ClearStage();
    void NextStage();

    // --- The end of a try and of a stage: game over, retry, keep on, rebirth, the clear and the endings ---
    // The hero's game-over step: saves, opens the panel with the run's figures and readies the next try.
    void GameOverSetData() override;
    // type 0 or 1: the retry button; 2: the next stage, without an interstitial.
    void Retry(int type) override;
    void ClickRetry() { Retry(0); }
    // The break-time panel's continue button.
    void Keepon();
    // The end of the stage after its top monster's fall: waits in game time, then the clear panel or, after
    // the last stage, an ending. Nothing shows if the hero has died meanwhile.
    void EndGame(float waitSecond) override;
    void EndingSetData();
    void ClickRebirth();
    void Rebirth();
    void RebirthSetData();
    void RebirthRetry();
    void InitRetryCount();
    void DisplayRetryCount() override;
    void ReviveCharacter();
    // The result screen after the ending's presentation, unless a tap has already gone on to the credits.
    void OpenResult();

    // --- The parts, for the run's own components and the tests ---
    const Wallet& GetWallet() const { return wallet_; }
    const ScoreBoard& GetScores() const { return score_; }
    const SpawnSchedule& GetSchedule() const { return schedule_; }
    const RunSlot& GetSlot() const { return slot_; }
    const RunState& GetRun() const { return run_; }
    const GameOverState& GetGameOver() const { return end_; }
    const RunTables& GetTables() const { return tables_; }
    RunTables& GetTables() { return tables_; }
    const PoolSet& GetPools() const { return pools_; }
    ObjectPool& GetPool(PoolKind kind) { return pools_.Get(kind); }
    // The last object the kind's pool handed out ("objTempMonster").
    cv::Object* GetLastHandOut(PoolKind kind) const { return pools_.Last(kind); }
    const RunLook::Fonts& GetFonts() const { return fonts_; }

    // --- Adverts: the watch buttons and the rewards of a watched video ---
    void ShowVideoAds(int type) { ports_.adverts->ShowVideoAds(type); }
    void ClickVideoForGem() { ShowVideoAds(1); }
    void ClickVideoForGold() { ShowVideoAds(2); }
    void ShowRetryInterstitialAd() { ports_.adverts->ShowRetryInterstitialAd(); }
    bool IsVideoRefused() const override;
    void GrantRewardGold(int64_t gold) override;
    void GrantRewardGems(int gems) override;
    void ShowAdvertMessage(const std::string& key) override;
    bool IsArtifactPanelShown() const override { return IsArtifactInvenOpen(); }
    // Twenty gems and the notice, each time it is called inside the Lunar New Year window.
    void ProceedLunarNewYearEvent();
    // The device's local date and time; a test hands in its own.
    void SetLocalClock(std::function<std::tm()> clock) { localClock_ = std::move(clock); }
    // The share panel: opened over whatever state it finds, which its cancel puts back.
    void ActiveShare();
    void DeactiveShare();
    void ShareFacebook();
    void ShareTwitter();
    void ShareSnapshot() { ports_.share->ShareSnapshot(); }
    // Freezes and unfreezes the game for a screenshot.
    void ScreenshotPause();
    const cv::Texture* GetMapTexture() const { return mapTexture_; }

    // The pad's directions and buttons; the keyboard's arrows and keys give the same (ports/InputAction).
    void ChangeUpMenu() { MoveCursor(-1, true); }
    void ChangeDownMenu() { MoveCursor(1, true); }
    void ChangeLeftMenu() { MoveCursor(-1, false); }
    void ChangeRightMenu() { MoveCursor(1, false); }
    void ChangeOverMenu(int pos);
    void ChangePauseMenu(int pos);
    void ChangeStartMenu(int pos);
    void PressedRT();
    void ConfirmKey();
    void SetUIforJoyPad();
    bool CheckJoyPad() const;
    int PosOverMenu() const { return posOverMenu_.Pos(); }
    int PosPauseMenu() const { return posPauseMenu_.Pos(); }
    int PosStartMenu() const { return posStartMenu_.Pos(); }

private:
    void MoveCursor(int step, bool vertical);
    void MoveInShop(int step, bool vertical);
    void ConfirmInShop();
    void ReadActions();
    void ShowPadHints(bool pad);
    int ShownOverOthers(std::array<cv::Object*, 3>& shown) const;
    void FitOverMenu();
    // The two-answer question on top (leave, rebirth, potion) with its cursor; no panel when none shows.
    struct PadAnswer {
        cv::Object* panel = nullptr;
        const std::array<const char*, 2>* names = nullptr;
        PadCursor* cursor = nullptr;
        bool tint = false; // the rebirth question's buttons also take the blue and grey
    };
    PadAnswer ShownAnswer();
    // The boss-kill snapshot's share button (over the run's interface) and the clear panel's frame.
    cv::Object* ShareOpener() const;
    void FrameClearEntry(bool onShare);
    // The spawn schedule's placements.
    void PlaceTreasure();
    void PlaceDeco();
    void PlaceElite();
    void PlaceMonsterGroup();
    void PlaceStageBoss();
    // A monster from the pool, placed, turned toward the hero, scaled and stopped.
    cv::Object* TakeMonster(cv::Vec3 pos, const cv::Vec3& scale);
    std::string StageUnlockString() const;
    void PlayWorldSound(const std::string& name, float volume);
    void PlayWorldMusic(const std::string& name, float volume);
    void StopWorldMusic();
    void StartRainAmbient();
    void StopRainAmbient();
    void ShowCreditInsteadOf(cv::Object* screen);
    cv::Routine EndGameRoutine(float waitSecond);
    void ShowLastStageEnding();
    void ShowGameOverFigures();
    void ShowRewardVideoOffers();
    void KeepNextTryData();
    void SetResultLabel(const std::string& object, const std::string& caption, const std::string& value);

    // Start of the run, step by step.
    void SetUpAdverts();
    void LoadModeAndOptions();
    bool LoadTables();
    void LoadRunState();
    void RefreshShop();
    void SetUpControls();
    void ApplyLanguage(const std::string& language);
    const std::string& FontField(const char* name) const;
    ButtonLayout::Positions ActionButtonPositions() const;
    void PlaceActionButtons(const ButtonLayout::Positions& at);
    void StartMusic();
    void SetUpStage();
    void RememberStartPlaces();
    void ApplyLoadedState();
    void ShowBossButton();
    void ApplyStoredToggles();
    void TellIfProgressIsNotSaved();

    void BuildPools();
    void PickupBossShot(PoolKind kind, cv::Vec3 pos);
    cv::Object* MakePooled(const cv::ObjectTemplate* from, cv::Object* parent, const cv::Vec3* scale,
                           const std::vector<const cv::Texture*>* randomTexture);
    static cv::Routine ReturnAfterRealTime(ObjectPool* pool, cv::Object* obj, uint64_t number, double end);

    std::optional<CsvGrid> ReadTable(const std::string& asset);
    void ShowTableError(const std::string& text);

    template <class Controller> friend bool DispatchMenuAction(Controller& c);
    // The menus' keys reach it through DispatchMenuAction.
    void BackKey();
    RunFlow::BackKeyScreen BackKeyScreen(bool withTips) const;
    // The first tip of the back key's list that is shown; RunFlow::kTipCount when none is.
    int FirstShownTip() const;
    cv::Object* TipPanel(int tip) const;
    std::string Key(const char* name) const { return slot_.Prefix() + name; }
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
    bool ShowTutorial(Tutorial t);
    void HideTutorial(Tutorial t); // back to the state it found, if it paused
    cv::Object* TutorialPanel(Tutorial t) const;
    void PlayMenuSound();

    // Positions and forces of the last placements, as the design keeps them.
    struct LastPlaced {
        cv::Vec3 decoPos, monPos, bonfirePos, fireballPos, bombPos, meteoPos, temp, power, monRotation;
        cv::Vec3 tempPos; // where the air-hit combo label stands
        int tempHitCount = 0;
    };

    RunPorts ports_;
    Refs refs_;
    RunState run_;
    // The state the shop was opened in: closing it goes back to the run only for a live hero in PLAY.
    GameState shopOpenedIn_ = GameState::GAMEOVER;
    GameState buyPotionOpenedIn_ = GameState::PLAY;
    RunSlot slot_;
    Wallet wallet_;
    ScoreBoard score_;
    GameOverState end_;
    StreakCounter killStreak_{1.0};      // killCount, timeKill
    StreakCounter airCombo_{1.0, 0};     // hitCount, timeHitCount
    StreakCounter decoCombo_{0.5, 1, 0}; // decoDropCount, decoDropTime (the run's start)
    SpawnSchedule schedule_;
    RunTables tables_;
    PoolSet pools_;
    const cv::Texture* mapTexture_ = nullptr;
    SlowMotion slow_;
    CameraShake shake_;
    ChargeBar charge_;
    GameOverCursor posOverMenu_;
    std::array<cv::Object*, 3> overOthers_{}; // the game-over panel's other buttons, left to right
    unsigned overOthersShown_ = 0;            // which of them showed when last highlighted
    PadCursor posPauseMenu_{4}, posStartMenu_{2}, posRebirthMenu_{2};
    PadCursor posGotoMenu_{2}, posBuyPotion_{2}, posShare_{7};
    bool clearOnShare_ = false; // the clear panel's cursor is on the snapshot's share button
    bool shareShown_ = false;
    PadCursor posTipMenu_{2}; // a tip's answer and its No, when it has one
    int shownTip_ = -1;       // the tip the cursor was last put on
    bool padHints_ = false;   // whether the run's buttons show their pad marks
    RunLook::Fonts fonts_;
    LastPlaced placed_;
    ButtonLayout buttonLayout_; // temp1..temp4: the four action buttons' designed places
    int numLang_ = 0;           // numLang: the place in the language cycle
    TutorialFlags tutorials_;
    int deathMonsterLevel_ = 0;         // the monster level the hero died at: the prompts' test
    bool artifactPanelWasOpen_ = false; // the ability tip follows the found artifact's panel
    std::function<std::tm()> localClock_;
    GameState shareFoundState_ = GameState::PLAY; // what ActiveShare found, for DeactiveShare
    float shareFoundTimeScale_ = 1;
};

} // namespace corvane
