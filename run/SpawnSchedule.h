#pragma once
// The spawn schedule of the scrolling world: its clocks in land-speed units (scenery, monster groups,
// elites, the level rise, the angel, the bonfire), the monster level and its cap, the distance walked and
// the boss flags. Each fixed step the run controller advances it and asks what is due; the draws and the
// placing stay with the controller, so the order of the random draws is the run's own.
#include <cstdint>

#include "platform/core/Saturating.h"

namespace corvane {

class SpawnSchedule {
public:
    static constexpr float kQuietUnits = 100; // around a bonfire nothing else is placed
    static constexpr float kDecoInterval = 20;
    static constexpr float kLevelUnits = 1000;
    static constexpr float kEliteDue = 500;
    static constexpr float kEliteInterval = 1500;
    static constexpr float kAngelInterval = 300;
    static constexpr int kBossReadyLevel = 30; // the one level at which the rise stops for the boss
    static constexpr int kEndlessStartLevel = 31;
    static constexpr int kEndlessLevelCap = 63;
    static constexpr float kMetresPerUnit = 0.2f; // 5 units make one metre

    enum class Placement { None, Elite, Group, StageBoss };

    // The land speed the clocks run at.
    float Unit() const { return unit_; }
    void SetUnit(float unit) { unit_ = unit; }

    // Nothing is placed once the stage boss is out, nor near a bonfire.
    bool IsHeld() const { return bossStage_ || InQuietWindow(); }
    bool InQuietWindow() const;

    // One step of the scenery clock; true when a piece is due (the clock starts again).
    bool AdvanceDeco();
    // One step of the monster, angel, elite and level clocks; true when the level clock ran out (it is
    // wound again).
    bool AdvanceMonsterClocks();
    // The level rises by one unless the boss is ready; true when it rose.
    bool RaiseLevel();
    // A level above the cap comes back to it; true when it did.
    bool CapLevel();
    // The boss is ready when the level stands at kBossReadyLevel.
    void CheckReadyBoss();
    // What the monster clocks call for now. An elite winds its clock again; a group or the stage boss waits
    // for SetMonsterClock. Once the level has reached a story stage's cap, the next group is its boss.
    Placement NextPlacement(bool endless);
    void SetMonsterClock(float units) { monster_ = units; }
    // true when the angel clock ran out (it is wound again).
    bool AngelDue();
    // One step of the bonfire clock; true when a bonfire is due (endless mode only).
    bool AdvanceBonfire(bool endless);
    // The next bonfire comes after this many units; the quiet window is measured from both ends.
    void SetBonfireInterval(float units) { bonfire_ = bonfireMax_ = units; }

    int Level() const { return level_; }
    void SetLevel(int level) { level_ = level; }
    void RaiseLevelByPurchase() { level_ = cv::SaturatingAdd(level_, 1); }
    int MaxLevel() const { return maxLevel_; }
    // Endless mode keeps its cap of 63; a story stage's cap is its tenth level.
    void SetStageCap(bool endless, int posStage);
    // Endless mode starts at level 31 with the cap of 63.
    void StartEndless();

    float Distance() const { return distance_; }
    void SetDistance(float distance) { distance_ = distance; }
    void Proceed(float units) { distance_ += units; }
    int64_t Metres() const { return cv::SaturatingCast<int64_t>(distance_ * kMetresPerUnit); }

    bool IsEliteMode() const { return eliteMode_; }
    void SetEliteMode(bool on) { eliteMode_ = on; }
    bool IsBossStage() const { return bossStage_; }
    void SetBossStage(bool on) { bossStage_ = on; }
    int CallBoss() const { return callBoss_; }
    void SetCallBoss(int call) { callBoss_ = call; }

private:
    friend class GameManager; // publishes the design's field names

    float unit_ = 0;       // updateUnit
    float deco_ = 0;       // decoUpdateCount
    float monster_ = 81;   // monsterUpdateCount
    float elite_ = 1500;   // monsterEliteCount
    float levelUp_ = 1000; // monsterLevelupCount
    float angel_ = 300;    // angelUpdateCount
    float bonfire_ = 2000; // bonfireUpdateCount
    float bonfireMax_ = 2000;
    int level_ = 1;      // MonsterLevel
    int maxLevel_ = 10;  // MonsterMaxLevel
    float distance_ = 0; // varDistance
    bool eliteMode_ = false;
    bool levelUpMode_ = true;
    bool bossReady_ = false;
    bool bossStage_ = false;
    int callBoss_ = 0;
    int cntBoss_ = 0;
};

} // namespace corvane
