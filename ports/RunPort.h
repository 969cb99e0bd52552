#pragma once
// What the run's actors read of the run controller and ask of it: its state and scroll, the mode, boss and
// death flags, the monster level, the hero class and edition, the camera shake and the vibration, the
// world's speed, the reach of an automatic attack, the charge bar the attack button fills, the stage
// holder and the hero's lines; the angel's flights, the break at a bonfire and the ending panel.
#include <string>

#include "ports/GameState.h"

namespace cv {
class Object;
}

namespace corvane {

class RunPort {
public:
    virtual ~RunPort() = default;

    virtual GameState GetState() const = 0;
    virtual bool IsScroll() const = 0;
    virtual void SetScroll(bool scroll) = 0;
    virtual bool IsShopOpen() const = 0; // the shop panel is shown
    virtual void CloseShop() = 0;

    virtual bool IsEndlessMode() const = 0;
    virtual bool IsBossStage() const = 0; // the stage boss has been placed
    virtual bool IsBossMode() const = 0;  // a boss is alive
    virtual void SetBossMode(bool on) = 0;
    virtual int GetBossType() const = 0; // the living boss's kind, 0 for none
    virtual void SetBossType(int type) = 0;
    virtual bool IsPlayerDeath() const = 0;
    virtual void SetPlayerDeath(bool dead) = 0;
    virtual int GetMonsterLevel() const = 0;
    virtual int GetMonsterMaxLevel() const = 0;
    virtual bool IsClearedStage() const = 0;
    virtual int GetPosStage() const = 0; // the stage index, 0..11
    // The found-artifact popup is up: no pause meanwhile.
    virtual void SetGetArtifact(bool on) = 0;
    virtual int GetClearStageCount() const = 0; // the stages the slot has opened, at least 1
    // The monster shop's level purchase; false, changing nothing, when the gold does not suffice.
    virtual bool UpMonster(int id) = 0;

    virtual int GetSelectedChar() const = 0; // 1 knight, otherwise sorcerer
    virtual bool IsAdsEnabled() const = 0;
    // The figures' multiplier for the slot's rebirths.
    virtual float GetRateRebirthAbility() const = 0;
    virtual bool IsChance(int rate) = 0;

    virtual void Shake(float t, float d) = 0;
    virtual void Vibrate(float power, float time, bool bStroke) = 0;
    virtual void CancelVibration() = 0;

    // World units a second: the ground's, and the backdrop's. Setting them tells every scrolling object.
    virtual float GetLandSpeed() const = 0;
    virtual void SetWorldSpeed(float landSpeed, float mapSpeed) = 0;
    virtual void SetSpeedCheck() = 0;

    virtual bool IsSwordDistance() const = 0;
    virtual bool IsFireballDistance() const = 0;
    virtual bool IsAutoAttack() const = 0; // the automatic-attack toggle
    virtual float GetTimeButtonA() const = 0;
    virtual void SetTimeButtonA(float time) = 0;
    virtual void SetCharge(bool charged) = 0;
    virtual void ShowChargeBar(bool on) = 0;
    virtual void UpdateChargeBar() = 0;

    virtual cv::Object* GetStagePool() const = 0; // "StagePool": monsters and scenery scroll under it
    virtual std::string PickupDialogue() = 0;

    // The angel shown on one of its four flights, and whether a flight is playing.
    virtual void ActiveAngel() = 0;
    virtual bool IsAngelFlying() const = 0;
    // Set at the start of a run until the first angel tap.
    virtual bool IsAngelStone() const = 0;
    virtual void DisableAngelStone() = 0;
    // The rest at a bonfire (endless mode).
    virtual void ActiveBreakTime() = 0;
    // The ending panel shown with its animation, and, a second later, ready for the closing tap.
    virtual void ShowEnding() = 0;
    virtual void EnableEndingTouch() = 0;
};

} // namespace corvane
