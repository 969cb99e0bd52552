#pragma once
// The run's state machine and the flags its actors read: scrolling, the hero's death, the mode, the living
// boss, the two toggles, the edition, the weather drawn for the stage, the held special item and the few
// things reported once a run.
#include "ports/GameState.h"

namespace corvane {

class RunState {
public:
    GameState State() const { return state_; }
    void SetState(GameState state) { state_ = state; }
    bool IsScroll() const { return scroll_; }
    void SetScroll(bool on) { scroll_ = on; }
    bool IsPlayerDeath() const { return playerDeath_; }
    void SetPlayerDeath(bool dead) { playerDeath_ = dead; }
    bool IsGetArtifact() const { return getArtifact_; }
    void SetGetArtifact(bool on) { getArtifact_ = on; }

    bool IsEndless() const { return endless_; }
    void SetEndless(bool on) { endless_ = on; }
    bool IsBossMode() const { return bossMode_; }
    void SetBossMode(bool on) { bossMode_ = on; }
    int BossType() const { return bossType_; }
    void SetBossType(int type) { bossType_ = type; }

    // The toggles flip and say their new value.
    bool FlipAutoAttack() { return autoAttack_ = !autoAttack_; }
    bool IsAutoAttack() const { return autoAttack_; }
    bool FlipSpeedCheck() { return speedCheck_ = !speedCheck_; }
    bool IsSpeedCheck() const { return speedCheck_; }

    bool IsAdsEnabled() const { return adsEnabled_; }
    void SetAdsEnabled(bool on) { adsEnabled_ = on; }

    int Weather() const { return weather_; } // 0 none, 1 rain, 2 snow
    void SetWeather(int weather) { weather_ = weather; }
    // Chests placed while the chest artifact is not owned.
    void CountAppearChest() { ++appearChest_; }
    int AppearChest() const { return appearChest_; }
    // The first clear of stage 1 is reported once a run; true the first time.
    bool FirstNewbieClear() {
        if (newbie_)
            return false;
        return newbie_ = true;
    }
    bool IsEndingTouchable() const { return endingTouch_; }
    void EnableEndingTouch() { endingTouch_ = true; }

    // Set from the start of a run until the angel is first tapped.
    bool IsAngelStone() const { return angelStone_; }
    void DisableAngelStone() { angelStone_ = false; }

    int SpecialItem() const { return special_; } // 0 nothing held, 1..6 the held kind
    void SetSpecialItem(int kind) { special_ = kind; }

private:
    friend class GameManager; // publishes the design's field names

    GameState state_ = GameState::PLAY; // gameState
    bool scroll_ = false;               // bScroll
    bool playerDeath_ = false;
    bool getArtifact_ = false;
    bool endless_ = false; // isEndlessMode
    bool bossMode_ = false;
    int bossType_ = 0;
    bool autoAttack_ = false;
    bool speedCheck_ = false;
    bool adsEnabled_ = true;
    int weather_ = 0;
    int appearChest_ = 0;
    bool newbie_ = false;
    bool endingTouch_ = false;
    int special_ = 0;        // typeSpecial
    bool angelStone_ = true; // bAngelStone
};

} // namespace corvane
