#pragma once
// The pattern of a stage boss. It sits on every monster object beside its MonsterManager and stays idle
// until the monster is set up as a boss. Then, each frame, it moves the boss and runs the current step of
// its kind's table (combat/BossSteps.h); it answers blows by the hit rules (combat/BossHitRules.h), which end
// in the monster's own hit routine; and it runs the boss's timed routines (healing, fire, horn shots, the
// angel) and its steps' delayed calls by name, so that all of them stop with the boss. The ten effects are
// the scene's, made once when it is built and handed over at each set-up.
#include <array>

#include "combat/BossFx.h"
#include "combat/BossSteps.h"
#include "combat/MonsterKinds.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Reflection.h"
#include "platform/core/Routine.h"
#include "ports/RunPorts.h"

namespace cv {
class Object;
}

namespace corvane {

class MonsterManager;

class BossManager : public cv::Component {
    CV_TYPE(BossManager)
public:
    using Effects = std::array<cv::Object*, kBossFxCount>; // indexed by BossFx
    static constexpr int kParkedStep = 99;

    // The template's wiring: the run (scroll, the boss kind, the angel) and the pools of its projectiles.
    void Connect(const RunPorts& ports) { ports_ = ports; }

    // The monster was just set up as a boss: the scene's effects taken and hidden, the pattern at its first
    // step, no step pending from before and the figures of a fresh boss.
    void SetBossEffect(const Effects& effects);
    // One frame of the pattern: its movement, then its current step. False for a monster that is no boss.
    bool SetBossPattern();
    void BossMove();
    // A blow of attack kind type, by the hit rules of the boss's kind and state.
    void BossHitted(int type);
    // The boss stops: its timed routines end and its effects are hidden (the hero or the boss died).
    void Stop();

    // The step operations; timers and blows call them by these names.
    void BossNextStep();
    void BossPreviousStep(); // not below 0
    void BossFirstStep();
    void setBossStep(int step);
    // A draw of 0..3; a 1 drawn right after a 1 becomes 0.
    void BossRandomStep();

    // The effects at the boss: 0 B shield, 1 R shield, 2 W shield, 3 P shield, 4 the guard.
    void BossShild(int iOption);
    void BossStun();
    void BossBreathCharge();
    void BossBreathShot(); // hides the charge
    void RecoverHp();
    void DisableAllEffect();

    // The timed routines; each runs on the boss.
    cv::Routine BossRecoverHp(int percent);
    cv::Routine BossFireSpawn();
    cv::Routine HornShotSpawn();
    cv::Routine AngleSpawn();

    cv::Object* GetEffect(BossFx fx) const { return effects_[static_cast<std::size_t>(fx)]; }
    bool IsKeyLocked() const { return bKeyLock_; }
    int GetBlockCount() const { return blockCount_; }

private:
    MonsterManager* Monster() const;
    BossList Kind() const;
    BossState State() const;
    bool IsLiveBoss() const;
    void SetStep(int step);
    void EveryFrame(const BossStep& step);
    void Once(const BossStep& step);
    void PickShield();
    void ShowFx(BossFx fx);
    void Hide(BossFxSet set);
    // Shows the effect at the boss, moved by offset (stage units).
    void ShowAt(BossFx fx, cv::Vec3 offset);
    bool KeepsHealing() const;
    void PlaySound(const char* name);

    bool bKeyLock_ = false;  // the current step's one-time actions have run
    bool bHittLock_ = false; // a blow has already changed the step in this attack window
    int blockCount_ = 0;     // blows counted toward breaking a shield
    int tempRandom_ = 0;     // the last random step drawn
    int iSelectShild_ = 0;   // 0 the B shield, 1 the R shield
    float fBossSpeed_ = 0.5f;
    Effects effects_{};
    RunPorts ports_;
};

} // namespace corvane
