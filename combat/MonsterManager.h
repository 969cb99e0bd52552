#pragma once
// One monster of the run: a pooled object filled from a table row by the spawner. It animates, rides the
// scrolling ground toward the hero, bounces away from the hero, takes the ten kinds of blows with defence,
// critical hits and knockback, flies when launched, dies with its rewards and goes back to the pool. The
// stage boss is the same component set up as kind 2. Its template hands it its own parts in one record and
// the run and the parts not built yet in another.
#include <array>
#include <cstdint>
#include <string>

#include "combat/FrameSwap.h"
#include "combat/KillRewards.h"
#include "combat/MonsterKinds.h"
#include "combat/MonsterStats.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Reflection.h"
#include "platform/core/Routine.h"
#include "ports/RunPorts.h"
#include "ports/TableRecords.h"

namespace cv {
class Object;
class Rigidbody;
class SpriteRenderer;
class Texture;
class UISprite;
} // namespace cv

namespace corvane {

class MonsterManager : public cv::Component {
    CV_TYPE(MonsterManager)
public:
    // The monster object's parts, as its template makes them.
    struct Refs {
        cv::SpriteRenderer* sprMonster = nullptr; // the picture, on the child "Body"
        cv::Object* objMiniHpBar = nullptr;       // child "miniHpUI"
        cv::UISprite* miniHpBar = nullptr;        // its child "miniHpBar"
    };

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnTriggerEnter(cv::Collider& other) override;

    // The template's wiring: the monster's own parts, then the run, its score, drops and texts, and the
    // parts not built yet.
    void SetRefs(const Refs& refs) { refs_ = refs; }
    void Connect(const RunPorts& ports) { ports_ = ports; }

    // type 0 ordinary, 1 elite, 2 boss.
    void SetData(MonsterProperty data, int type);
    void UpdateSpeed();
    // A blow of attack kind type (0..9). iOption picks the outcome (0 for ordinary monsters; the boss rules
    // choose others); isBoss marks a hit that has been through those rules.
    void Hitted(int type, bool isBoss, int iOption);
    MonState GetState() const { return monState_; }
    void SetState(MonState state) { monState_ = state; }
    void UpdateHpBar();
    void DisableHpBar();
    void AirAttack();
    void DeactiveMonster();
    // The toolkit's press on the monster's collider.
    void OnPress(bool isDown);

    void Knockback(int kind);
    int GetKnockbackChance() const;
    void DeathProcess(int foodType, int attackType);
    void DisplayKillCombo(int attackType);

    // Boss set-up; the pattern, its effects and its hit rules are the boss's own (BossManager), reached
    // through the pattern port.
    void CheckBoss(const MonsterProperty& data);
    void BossHitted(int type);
    // What the pattern moves and changes: the step, the state, the health, the Cycops' threshold.
    void SetPatternCounter(int step) { patternCounter_ = step; }
    BossState GetBossState() const { return bossState_; }
    void SetBossState(BossState state) { bossState_ = state; }
    void AddHp(int amount);
    void SetTempHpMax(int value) { stats_.SetTempHpMax(value); }
    // Along its own right at factor times the ground's speed (a negative factor backs away), when it may
    // walk: not in the air, the world scrolling and no blow in the last 0.4 s.
    void Advance(float factor);

    // The monster's own right: the spawner turns it half a turn, so this points at the hero.
    cv::Vec3 RightDirection() const;
    bool IsBoss() const { return BossType_ != BossList::Monster; }
    // The run ends with this monster: the stage's top level in a story run.
    bool IsTopLevel() const;
    float GroundHeight() const;

    // What the run, the hero's attacks and the tests read of it.
    const MonsterStats& GetStats() const { return stats_; }
    int GetHitDamage() const { return hitDamage_; }
    // The hit being processed, or the last one, was critical.
    bool IsLastCritical() const { return lastCritical_; }
    BossList GetBossType() const { return BossType_; }
    bool IsBossDeath() const { return bBossDeath_; }
    int GetPatternCounter() const { return patternCounter_; }
    const Refs& GetRefs() const { return refs_; }

private:
    // The figures of the hit being processed, by attack kind.
    struct HitPlan {
        int baseDamage = 0;
        int killKind = 0;
        bool canCrit = true;
    };
    HitPlan PlanHit(int type);
    void ApplyOutcome(int iOption, int killKind);
    void Halt();
    void PushRight(int minForce, int maxForce);
    void KnockbackChance();
    bool IsOrdinary() const { return BossType_ == BossList::Monster; }
    int RandomMeleeAttack() const;
    void ShowHitEffect(float life);
    void AirSlashEffect();
    void Walk();
    void Land();
    cv::Rigidbody* Body() const;
    cv::Routine ReturnToPool(uint64_t handOut);

    const ArtifactAbility& Abilities() const;

    void NecklaceOfMana();
    void DestroyerSpellBook();
    void RecluseSpellBook();
    void GriffonFeather();
    void MagicLamp();
    void JewelOfProtection();
    void RingOfHealth();

    // The hero's side of a kill, and the sounds.
    void PlayEffectSound(const std::string& name, float volume = 0.65f);
    void FreeSkillAttack();
    void ExplosionAttack();
    void ActiveProtect();

    MonsterStats stats_;
    FrameSwap frames_;
    MonState monState_ = MonState::READY;
    int hitDamage_ = 0;
    bool lastCritical_ = false;
    float speed_ = 0;         // the ground's scroll speed, world units per second
    float delayMove_ = -1000; // game time of the last hit that halts walking
    float displayTime_ = -1000;
    bool bReturning_ = false; // a return to the pool is pending for this hand-out
    std::array<const cv::Texture*, 2> aniTexture_{};

    // The boss's kind and state; the patterns are the bosses' own.
    BossList BossType_ = BossList::Monster;
    BossState bossState_ = BossState::NORMAL;
    int patternCounter_ = 0;
    bool bBossDeath_ = false;
    Refs refs_;
    RunPorts ports_;
};

} // namespace corvane
