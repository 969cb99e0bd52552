#pragma once
// The twelve bosses' patterns as data: each boss is a table of numbered steps. While a step is current it
// writes its state, moves the boss its way and shows its effects every frame; the first frame of a step
// (bKeyLock clear) also runs its one-time actions and schedules its timers, delayed calls by name of the
// step operations. A step number a table does not have sends the pattern back to step 0.
#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "combat/BossFx.h"
#include "combat/MonsterKinds.h"

namespace corvane {

// The step operations a timer or a blow calls, by the design's names.
enum class BossStepOp : uint8_t { None, Next, Previous, First, Random };
const char* StepOpName(BossStepOp op); // "BossNextStep", ...

// A timer of a step: op after seconds, or after a random real from seconds to upTo when upTo is larger.
struct BossTimer {
    BossStepOp op = BossStepOp::None;
    float seconds = 0;
    float upTo = 0;
};

// How the boss moves while a step is current. Advancing is toward the hero at the ground's speed times the
// factor, retreating away from it while the boss is left of x 400.
enum class BossMotion : uint8_t {
    Stand,
    Advance,         // × 1
    AdvanceFourfold, // Death's charge
    AdvanceQuarter,  // × 1.25, the Troll Captain's guard
    AdvanceGolem,    // × fBossSpeed
    AdvanceWhileFar, // only while the boss is right of x 400 (the Horned Demon)
    Retreat,
    RetreatHalf,
    RetreatToNext, // the Mud Golem: retreats, and at x 400 goes on to the next step
};

// One-time actions of a step.
enum BossOnce : uint16_t {
    kClearHittLock = 1 << 0,
    kStopMotion = 1 << 1,
    kStartHealing = 1 << 2,   // BossRecoverHp(healPercent)
    kStartFire = 1 << 3,      // BossFireSpawn
    kStartHornShots = 1 << 4, // HornShotSpawn and AngleSpawn
    kStopRoutines = 1 << 5,
    kPickShield = 1 << 6, // a draw of 0..99: odd the R shield, even the B shield
    kFasterGolem = 1 << 7,
    kCancelPrevious = 1 << 8, // cancels the pending "BossPreviousStep"
};

struct BossStep {
    std::optional<BossState> state; // written every frame; none keeps the state the boss has
    BossMotion move = BossMotion::Stand;
    BossFxSet show = 0;           // shown at the boss every frame
    BossFxSet hide = 0;           // hidden every frame
    bool showPicked = false;      // the shield kPickShield picked, every frame
    bool clearBlockCount = false; // every frame
    BossFxSet hideOnce = 0;
    uint16_t once = 0;
    int healPercent = 0; // of the health maximum, for kStartHealing
    std::array<BossTimer, 2> timers{};
};

struct BossPattern {
    std::span<const BossStep> steps;
    BossMotion otherSteps = BossMotion::Stand; // how it moves at a step the table does not have (parked: 99)
};

// The pattern of a boss kind; an empty one for a plain monster.
BossPattern PatternOf(BossList kind);
// Step `step` of the pattern, or null when the pattern has none of that number.
const BossStep* FindStep(const BossPattern& pattern, int step);

} // namespace corvane
