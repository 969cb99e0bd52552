#include "ports/RunPorts.h"

#include "ports/PartsNotBuilt.h"

namespace corvane {
namespace {

// A record that was never filled: the run controller reads as a fresh run in PLAY with nothing placed, and
// every request does nothing. The pools are one that was never built, so no hand-out is ever found in it.
class UnwiredRun : public RunPort,
                   public WalletPort,
                   public ScorePort,
                   public DropPort,
                   public FloatingTextPort,
                   public TablePort,
                   public PoolPort,
                   public GameOverPort {
public:
    GameState GetState() const override { return GameState::PLAY; }
    bool IsScroll() const override { return false; }
    void SetScroll(bool) override {}
    bool IsShopOpen() const override { return false; }
    void CloseShop() override {}
    bool IsEndlessMode() const override { return false; }
    bool IsBossStage() const override { return false; }
    bool IsBossMode() const override { return false; }
    void SetBossMode(bool) override {}
    int GetBossType() const override { return 0; }
    void SetBossType(int) override {}
    bool IsPlayerDeath() const override { return false; }
    void SetPlayerDeath(bool) override {}
    // Level 1 of 10 is below the maximum, and since UpMonster refuses, it stays there.
    int GetMonsterLevel() const override { return 1; }
    int GetMonsterMaxLevel() const override { return 10; }
    bool IsClearedStage() const override { return false; }
    int GetPosStage() const override { return 0; }
    void SetGetArtifact(bool) override {}
    int GetClearStageCount() const override { return 1; }
    // False is the port's answer for a purchase that changed nothing, so a caller that acts only
    // on true does not treat the level as bought.
    bool UpMonster(int) override { return false; }
    int GetSelectedChar() const override { return 1; }
    bool IsAdsEnabled() const override { return true; }
    // As a multiplier, 1 leaves a figure as it is: 50 stays 50, where 0 would wipe it out.
    float GetRateRebirthAbility() const override { return 1.0f; }
    bool IsChance(int) override { return false; }
    void Shake(float, float) override {}
    void Vibrate(float, float, bool) override {}
    void CancelVibration() override {}
    // Stays 0 whatever SetWorldSpeed is given, so a distance worked out from it is 0 as well.
    float GetLandSpeed() const override { return 0; }
    void SetWorldSpeed(float, float) override {}
    void SetSpeedCheck() override {}
    bool IsSwordDistance() const override { return false; }
    bool IsFireballDistance() const override { return false; }
    bool IsAutoAttack() const override { return false; }
    float GetTimeButtonA() const override { return 0; }
    void SetTimeButtonA(float) override {}
    void SetCharge(bool) override {}
    void ShowChargeBar(bool) override {}
    void UpdateChargeBar() override {}
    // There is no holder to search or to place things under: a caller must test for null before it
    // reaches for children.
    cv::Object* GetStagePool() const override { return nullptr; }
    std::string PickupDialogue() override { return {}; }
    void ActiveAngel() override {}
    bool IsAngelFlying() const override { return false; }
    bool IsAngelStone() const override { return false; }
    void DisableAngelStone() override {}
    void ActiveBreakTime() override {}
    void ShowEnding() override {}
    void EnableEndingTouch() override {}

    int64_t GetHaveGold() const override { return 0; }
    // Refuses each amount, 0 included, so even a free purchase does not go through. CheckMoney
    // agrees with it, and a caller that checks first and then spends gets the same answer twice.
    bool SpendMoney(int64_t) override { return false; }
    bool CheckMoney(int64_t) const override { return false; }
    bool SpendGem(int) override { return false; }
    bool SpendKey(int) override { return false; }

    void AddScore(int, cv::Vec3) override {}
    void AddDeath() override {}
    void AddGradeCount() override {}
    // Stays 1 however often AddKillMonster is called; do not wait for this count to rise.
    int GetMonsterKillCount() override { return 1; }
    void AddKillMonster() override {}
    int GetMaxKill() const override { return 0; }
    void SetMaxKill(int) override {}
    void DisplayHitCombo(cv::Object*) override {}

    void DropCoin(int64_t, cv::Vec3) override {}
    void DropGem(int, cv::Vec3) override {}
    void PickupKey(cv::Vec3) override {}
    void PickupPotion(cv::Vec3) override {}
    void PickupManaPotion(cv::Vec3) override {}
    void DropSpecialItem(int, cv::Vec3) override {}
    void PickupSpecailItem(int, cv::Vec3) override {}

    void PickupMessage(cv::Vec3, const std::string&, int, float) override {}
    void PickupDamage(int, cv::Object*, bool, bool) override {}
    void ShowKillLabel(const std::string&) override {}

    // An unknown id gives a value-initialized ITEM rather than an error, so the caller cannot tell
    // from the call itself that nothing was found.
    ITEM FindItem(int) const override { return {}; }
    ITEM FindItemByName(const std::string&) const override { return {}; }
    int GetMonsterCount() const override { return 0; }
    // The index is ignored: row 0 and row 500 are the same object. It is returned by reference,
    // which stays valid because the one UnwiredRun is static. GetMonsterCount says 0, so a loop
    // over the monster rows does not run at all, while a direct request for a row still gets
    // something to read.
    const CharacterProperty& GetCharacterRow(int) const override { return noRow_; }
    const MonsterProperty& GetMonsterRow(int) const override { return noMonster_; }

    // All seven getters hand out the same pool, on which IsBuilt() is false and the batch size is
    // 0. Giving an object back to it ends in push with number 0, which returns false before the
    // object is deactivated. Do not call Init on it through one of these references: the other six
    // getters, and every record still unwired, would then see that batch too.
    ObjectPool& GetMonsterPool() override { return neverBuilt_; }
    ObjectPool& GetFireballPool() override { return neverBuilt_; }
    ObjectPool& GetBombPool() override { return neverBuilt_; }
    ObjectPool& GetMeteoPool() override { return neverBuilt_; }
    ObjectPool& GetHornshotPool() override { return neverBuilt_; }
    ObjectPool& GetBossFirePool() override { return neverBuilt_; }
    ObjectPool& GetBonfirePool() override { return neverBuilt_; }
    void PickupFireball() override {}
    void PickupHornshot(cv::Vec3) override {}
    void PickupBossFire(cv::Vec3) override {}

    void GameOverSetData() override {}
    void DisplayRetryCount() override {}
    void Retry(int) override {}
    void EndGame(float) override {}

private:
    // Kept as members because the getters above return references; a local object would be gone by
    // the time the caller read it.
    CharacterProperty noRow_;
    MonsterProperty noMonster_;
    ObjectPool neverBuilt_;
};

// No hero: standing in MOVE with nothing counted, and every request does nothing.
class UnwiredHero : public HeroPort {
public:
    CharState GetState() const override { return CharState::MOVE; }
    bool IsRunEffectShown() const override { return false; }
    int GetGem() const override { return 0; }
    void AddGem(int) override {}
    int GetKey() const override { return 0; }
    void AddKey(int) override {}
    void AddHPPotion(int) override {}
    void AddManaPotion(int) override {}
    void SetHPPotion(int) override {}
    void SetManaPotion(int) override {}
    void LoadData() override {}
    void ApplyData(int) override {}
    void SaveCharacterAll() override {}
    void SaveItemAll() override {}
    void ItemInit() override {}
    void InitEndlessMode() override {}
    void SetSpeed(int, float) override {}
    void Stop() override {}
    void HealHP(int, bool) override {}
    void HealMana(int, bool) override {}
    // Not 0, so a share of the maximum can be worked out: 30 of 100 gives 0.3.
    int GetHPMax() const override { return 100; }
    void OnPressGo() override {}
    void OnReviveEffect() override {}
    void ReviveAnimation() override {}
    void OnPowerEffect() override {}
    void OnRunEffect() override {}
    void OnSpeedEffect() override {}
    void UseSpecialItem5() override {}
    void SkillAttack(int) override {}
    void AttackMonsterAir() override {}
    float GetChargeAttackSpeed() const override { return 1.5f; } // the hero's plain charge time
    void OnChargeEffect() override {}
    void OnAutoAttack() override {}
    void OffAutoAttack() override {}
    // The four figures stay 0 after UpStr, UpDex, UpInt and UpEnd, and GetMaxLevel stays 20. Code
    // that raises a figure until it meets the maximum must have another way to stop.
    int GetStr() const override { return 0; }
    int GetDex() const override { return 0; }
    int GetInt() const override { return 0; }
    int GetEnd() const override { return 0; }
    void UpStr() override {}
    void UpDex() override {}
    void UpInt() override {}
    void UpEnd() override {}
    int GetMaxLevel() const override { return 20; }
    int GetHPPotion() const override { return 0; }
    int GetManaPotion() const override { return 0; }
    void BuyHPPotion() override {}
    void BuyManaPotion() override {}
    // What SetItemID and AddOption are given is not kept: a slot read back afterwards is still the
    // value-initialized one, for each kind of equipment.
    EquipSlot GetEquip(EquipKind) const override { return {}; }
    void SetItemID(EquipKind, int) override {}
    void AddOption(EquipKind, int) override {}
    void InitItemOption(EquipKind) override {}
};

// No shop: nothing has a price, and a price of 0 buys nothing.
class UnwiredShop : public ShopPort {
public:
    int64_t GetRequiredValueHPPotion() const override { return 0; }
    int64_t GetRequiredValueManaPotion() const override { return 0; }
    void CharacterUpdate() override {}
    void PotionUpdate() override {}
    void RefreshAll() override {}
    void SetEndlessPanel() override {}
    void UnlockMonster(int) override {}
    void ClickCharTab() override {}
    void ClickItemTab() override {}
    void AutoItemSelect() override {}
    // Agrees with BuyItem, which does nothing. The prices of 0 above must not be taken for a free
    // offer, since BuyPotion does nothing either.
    bool CanAffordAnItem() const override { return false; }
    // ChangeLeftTab and ChangeRightTab leave this at 0, so the tab does not move.
    int GetTabType() const override { return 0; }
    void ChangeLeftTab() override {}
    void ChangeRightTab() override {}
    void UpInCharacterTab() override {}
    void DownInCharacterTab() override {}
    void UpInItemTab() override {}
    void DownInItemTab() override {}
    void LeftInItemTab() override {}
    void RightInItemTab() override {}
    void UpInPotionTab() override {}
    void DownInPotionTab() override {}
    void UpCharacterStat() override {}
    void BuyItem() override {}
    void BuyPotion() override {}
};

// No object counts as a live monster here, not even one without a controller, which the port's
// rule counts as alive. A sweep that asks IsLiveMonster therefore finds none, and the level 0 is
// the port's answer for an object that has no monster's controller.
class UnwiredMonsters : public MonsterPort {
public:
    void SetData(cv::Object*, const MonsterProperty&, int) override {}
    void UpdateSpeed(cv::Object*) override {}
    void UpdateHpBar(cv::Object*) override {}
    void DisableHpBar(cv::Object*) override {}
    bool IsLiveMonster(const cv::Object*) const override { return false; }
    int GetLevel(const cv::Object*) const override { return 0; }
};

// No angel: nothing flies.
class UnwiredAngel : public AngelPort {
public:
    void SetAngelSpeed(float) override {}
    void ChangeButtonType() override {}
};

// No boss patterns: a boss walks in and takes every blow as a monster.
// No princess: the real ending's jump does nothing.
class UnwiredPrincess : public PrincessPort {
public:
    void Jump() override {}
};

// False from Step and Hit means no pattern took the step or the blow, which leaves the boss to the
// ordinary monster handling.
class UnwiredBossPatterns : public BossPatternPort {
public:
    void SetUp(cv::Object*) override {}
    bool Step(cv::Object*) override { return false; }
    bool Hit(cv::Object*, int) override { return false; }
    void Stop(cv::Object*) override {}
};

// No artifacts: none found, worn or hidden, and nothing is ever found.
class UnwiredArtifacts : public ArtifactPort {
public:
    // One shared ability record for all callers, returned by reference and valid as long as the
    // static object that holds it.
    const ArtifactAbility& GetArtifactAbility() const override { return none_; }
    void LoadCharArtifact(int) override {}
    void LoadArtifacts() override {}
    void LoadArtifactState() override {}
    void FillInventory() override {}
    void MoveInventoryCursor(int, bool) override {}
    void ClickArtifact() override {}
    void GetArtifactForEndless(int) override {}
    bool IsAllArifactMaxLevel() const override { return false; }
    int GetArtifactCount(int) const override { return 0; }
    bool HaveChestArtifact() const override { return false; }
    void CheckChestArtifact(int) override {}
    void DisableFirstOpenChest() override {}
    bool HavePotionArtifact() const override { return false; }
    void CheckPotionArtifact() override {}
    bool HaveTechnicArtifact() const override { return false; }
    void SetTechicArtifact() override {}
    bool HaveDeathArtifact() const override { return false; }
    void SetDeathArtifact() override {}
    void CountDestroyDeco(int, int) override {}
    void PlayEffectUseArtifact(int) override {}

private:
    ArtifactAbility none_;
};

// Playing an effect yields null, so a caller that wants to move, parent or stop the effect must
// test the result first.
class UnwiredEffects : public EffectPort {
public:
    void LoadFx() override {}
    cv::Object* Play_Fx(const std::string&, cv::Vec3, float) override { return nullptr; }
};

// A record nobody wired posts nothing.
// No page opens.
class UnwiredStorePage : public StorePagePort {
public:
    void OpenStorePage() override {}
};

// The time is dropped, not kept for a later post.
class UnwiredLeaderboard : public LeaderboardPort {
public:
    void PostClearTime(double) override {}
};

} // namespace

// The statics are built when the first record is made and reused by each later one, so making a
// record is cheap after that. The record does not own them: nobody may delete through these
// pointers, and a real part put in their place must outlive its use through the record. Because
// they are complete before the first record is, they are also destroyed after it if that record is
// itself static.
RunPorts::RunPorts() {
    // Shared by every record that has not been filled; none of them holds state a caller could change.
    static UnwiredRun unwiredRun;
    static UnwiredHero unwiredHero;
    static UnwiredMonsters unwiredMonsters;
    static UnwiredEffects unwiredEffects;
    static UnwiredShop unwiredShop;
    static UnwiredArtifacts unwiredArtifacts;
    static SilentAchievements silentAchievements;
    static UnwiredTutorials nullTutorials;
    static NullAdverts nullAdverts;
    static UnwiredLeaderboard unwiredLeaderboard;
    static NullShare nullShare;
    static UnwiredOptions nullOptions;
    static UnwiredAngel unwiredAngel;
    static UnwiredPrincess unwiredPrincess;
    static UnwiredBossPatterns unwiredBossPatterns;
    static UnwiredStorePage unwiredStorePage;
    // Constant, and the assignment below compiles only because slot points to a const SaveSlot:
    // the save slot can be read through the record but not written.
    static const SaveSlot firstSlot;

    slot = &firstSlot;
    // One object stands behind eight pointers, gameOver further down included. Each assignment
    // converts to a different base, so the pointers need not hold equal addresses. Replacing one
    // does not move the others: with only run filled in, wallet still refuses every payment and
    // pools still gives the pool that was never built.
    run = &unwiredRun;
    wallet = &unwiredRun;
    score = &unwiredRun;
    drops = &unwiredRun;
    texts = &unwiredRun;
    tables = &unwiredRun;
    pools = &unwiredRun;
    hero = &unwiredHero;
    monsters = &unwiredMonsters;
    effects = &unwiredEffects;
    shop = &unwiredShop;
    artifacts = &unwiredArtifacts;
    achievements = &silentAchievements;
    tutorials = &nullTutorials;
    adverts = &nullAdverts;
    leaderboard = &unwiredLeaderboard;
    gameOver = &unwiredRun;
    share = &nullShare;
    options = &nullOptions;
    angel = &unwiredAngel;
    princess = &unwiredPrincess;
    bossPatterns = &unwiredBossPatterns;
    storePage = &unwiredStorePage;
}

} // namespace corvane
