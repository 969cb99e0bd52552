#pragma once
// One monster of the run: a pooled object filled from a table row by the spawner. It animates, rides the
// scrolling ground toward the hero, bounces away from the hero, takes the ten kinds of blows with defence,
// critical hits and knockback, flies when launched, dies with its rewards and goes back to the pool. The
// stage boss is the same component set up as kind 2. It reaches the run and the parts not built yet
// through the record its template hands it.
#include <array>
#include <cstdint>
#include <span>
#include <string>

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

enum class MonState : int32_t { READY = 0, MOVE = 1, HIT = 2, DEAD = 3, AIR = 4 };
std::span<const char* const> EnumValueNames(MonState);

enum class BossList : int32_t {
    Monster = 0,
    Skeleton_Warrior = 1,
    Cycops = 2,
    Death = 3,
    Troll = 4,
    Mud_Golem = 5,
    Troll_Captain = 6,
    Ettin = 7,
    Horned_Demon = 8,
    Gold_Dragon = 9,
    Green_Dragon = 10,
    Purple_Dragon = 11,
    Red_Dragon = 12,
};
std::span<const char* const> EnumValueNames(BossList);
// The boss kind a table name selects; Monster for every other name.
BossList BossTypeFromName(const std::string& name);

enum class BossState : int32_t {
    DEF = 0,
    ATK = 1,
    STUN = 2,
    NORMAL = 3,
    M_SHILD = 4,
    W_SHILD = 5,
    B_SHILD = 6,
    P_SHILD = 7,
    R_SHILD = 8,
    N_BACK = 9,
    CHARGE = 10,
    BREATH = 11,
};
std::span<const char* const> EnumValueNames(BossState);

// The score of one kill: the streak times 500 (2500 for a tap in the air, 5000 for a skill on an airborne
// monster), ten times that for an elite, twenty times for a level that is a multiple of ten.
int KillComboScore(int killStreak, int attackType, bool isElite, int level);
// The gold a kill drops: levels above 50 multiply it by level / 50.
int KillGold(int dropMoney, int level);
// The gems a kill drops when it drops any: one below level 16, else level / 15.
int KillGems(int level);

class MonsterManager : public cv::Component {
    CV_TYPE(MonsterManager)
public:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnTriggerEnter(cv::Collider& other) override;

    // The template's wiring: the run, its score, drops and texts, and the parts not built yet.
    void Connect(const RunPorts& ports) { ports_ = ports; }

    // type 0 ordinary, 1 elite, 2 boss.
    void SetData(MonsterProperty data, int type);
    void UpdateSpeed();
    // A blow of attack kind type (0..9). iOption picks the outcome (0 for ordinary monsters; the boss rules
    // choose others); isBoss marks a hit that has been through those rules.
    void Hitted(int type, bool isBoss, int iOption);
    MonState GetState() const { return monState; }
    void SetState(MonState state) { monState = state; }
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

    // Boss set-up; the patterns and their hit rules come with the bosses.
    void CheckBoss(const MonsterProperty& data);
    void SetBossEffect();
    void DisableAllEffect();
    void BossHitted(int type);

    // The monster's own right: the spawner turns it half a turn, so this points at the hero.
    cv::Vec3 RightDirection() const;
    bool IsBoss() const { return BossType != BossList::Monster; }
    // The run ends with this monster: the stage's top level in a story run.
    bool IsTopLevel() const;
    float GroundHeight() const;

    // --- Fields ---
    MonState monState = MonState::READY;
    std::string mon_name;
    int lv = 0;
    int atk = 0;
    int p_def = 0;
    int m_def = 0;
    int hp = 0;
    int hpMax = 0;
    int tempHpMax = 0;
    int drop_money = 0;
    bool isElite = false;
    int hitDamage = 0;
    bool lastCritical = false; // the hit being processed (or the last one) was critical

    float speed = 0;         // the ground's scroll speed, world units per second
    float delayMove = -1000; // game time of the last hit that halts walking
    cv::Object* myTransform = nullptr;
    cv::Vec3 temp;

    std::array<const cv::Texture*, 2> aniTexture{};
    float aniSpeed = 0.3f;
    float delayTime = 0;
    int aniKey = 0;

    cv::Object* objMiniHpBar = nullptr; // child "miniHpUI"
    cv::UISprite* miniHpBar = nullptr;  // its child "miniHpBar"
    float displayTime = -1000;
    std::string sb; // the kill label's text

    // Boss fields (the patterns are the bosses' own).
    BossList BossType = BossList::Monster;
    BossState bossState = BossState::NORMAL;
    int patternCounter = 0;
    int blockCount = 0;
    float fBossSpeed = 0.5f;
    bool bKeyLock = false;
    bool bHittLock = false;
    int iSelectShild = 0;
    int tempRandom = 0;
    bool bBossDeath = false;
    cv::Object *objBossStun = nullptr, *objDefShild = nullptr, *objWShild = nullptr, *objRShild = nullptr,
               *objBShild = nullptr, *objHpRecover = nullptr, *objBreathCharge = nullptr,
               *objBreathShot = nullptr, *objPShild = nullptr, *objBerserk = nullptr;

    cv::SpriteRenderer* sprMonster = nullptr; // the picture, on the child "Body"; set by the template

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
    bool IsOrdinary() const { return BossType == BossList::Monster; }
    int RandomMeleeAttack() const;
    void ShowHitEffect(float life);
    void AirSlashEffect();
    void Walk();
    void Land();
    cv::Rigidbody* Body() const;
    cv::Routine ReturnToPool(uint64_t handOut);
    bool bReturning = false; // a return to the pool is pending for this hand-out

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

    RunPorts ports_;
};

} // namespace corvane
