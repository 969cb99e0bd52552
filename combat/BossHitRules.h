#pragma once
// How a blow lands on a boss, by the boss's kind, its state and the attack kind, as numbers: what it does to
// the pattern (a step change, a cancelled timer, the hit lock, the count of blows on a shield, the Cycops'
// next threshold, a state, effects hidden, the fire started) and which hits of the monster's hit routine it
// ends in, each with its attack kind and outcome option. A state without a rule ignores the blow.
#include <array>
#include <cstdint>
#include <optional>

#include "combat/BossFx.h"
#include "combat/BossSteps.h"
#include "combat/MonsterKinds.h"

namespace corvane {

struct BossHitInput {
    BossList kind = BossList::Monster;
    BossState state = BossState::NORMAL;
    int type = 0; // 0 melee, 1 skill, 5 fireball, 6 power sword, 7 laser, 8 meteor blast, 9 bomb blast, ...
    bool bHittLock = false;
    int blockCount = 0;
    int hp = 0;
    int hpMax = 0;
    int tempHpMax = 0;
};

// One hit of the monster's routine: attack kind and outcome option (0 normal, 2 forced critical,
// 3 reflected and forced critical, 4 half returned to the hero, 5 a quarter shown, 6 nothing).
struct BossBlow {
    int type = 0;
    int iOption = 0;
};

enum class BossStepChange : uint8_t { None, Next, First, Random, Rest }; // Rest: the Red Dragon's step 5

struct BossHitAnswer {
    BossStepOp cancel = BossStepOp::None; // the pending delayed calls of this name are cancelled
    BossStepChange step = BossStepChange::None;
    bool setHittLock = false;
    int blockCount = 0; // after the blow
    int tempHpMax = 0;  // after the blow
    std::optional<BossState> state;
    BossFxSet hide = 0;
    bool startFire = false;
    std::array<BossBlow, 2> blows{};
    int blowCount = 0;
};

class BossHitRules {
public:
    static constexpr int kRedDragonRestStep = 5;
    // A charged attack: the knight's power sword or the sorceress's laser.
    static bool IsPowerHit(int type) { return type == 6 || type == 7; }
    static BossHitAnswer Answer(const BossHitInput& in);
};

} // namespace corvane
