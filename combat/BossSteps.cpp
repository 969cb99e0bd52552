/*
 * Holds the boss patterns as constexpr tables of steps, with the lookups that hand them out.
 * PatternOf picks the table of a kind, FindStep turns a step number into a row of it, and
 * StepOpName gives the method name under which a timer's operation is called later. A step's
 * number is its row's place in the table, so inserting or reordering rows changes where the timers
 * lead.
 */
#include "combat/BossSteps.h"

namespace corvane {
namespace {

using S = BossState;
using M = BossMotion;
using Op = BossStepOp;
using F = BossFx;

// Left to its timers the boss alternates 5 s of DEF with 1 s of ATK. No timer here leads to step
// 2, the stun; once there, First takes the boss back to step 0 after 3 s.
constexpr BossStep kSkeletonWarrior[] = {
    {.state = S::DEF,
     .move = M::Advance,
     .show = Fx(F::DefShild),
     .hideOnce = Fx(F::Stun),
     .timers = {{{Op::Next, 5}}}},
    {.state = S::ATK, .move = M::RetreatHalf, .hideOnce = Fx(F::DefShild), .timers = {{{Op::Previous, 1}}}},
    {.state = S::STUN,
     .show = Fx(F::Stun),
     .once = kClearHittLock | kStopMotion,
     .timers = {{{Op::First, 3}}}},
};

// Step 0 has no timer, so the boss leaves it by a call from elsewhere, while the stun ends by
// itself after 2 s.
constexpr BossStep kCycops[] = {
    {.state = S::NORMAL, .move = M::Advance, .hide = Fx(F::Stun)},
    {.state = S::STUN, .show = Fx(F::Stun), .timers = {{{Op::First, 2}}}},
};

constexpr BossStep kDeath[] = {
    {.state = S::W_SHILD, .move = M::Advance, .show = Fx(F::WShild)},
    {.state = S::ATK, .move = M::AdvanceFourfold, .timers = {{{Op::First, 3}}}},
};

// The healing step has no timer and lasts until something else changes the step; the unhealed
// NORMAL step then gives the hero 5 s before First brings the healing back.
constexpr BossStep kTroll[] = {
    {.state = S::DEF, .move = M::Advance, .show = Fx(F::HpRecover), .once = kStartHealing, .healPercent = 3},
    {.state = S::NORMAL, .move = M::Advance, .hideOnce = Fx(F::HpRecover), .timers = {{{Op::First, 5}}}},
};

// Step 1 ends by place and not by time: RetreatToNext moves on when the boss reaches x 400, so the
// row needs no timer.
constexpr BossStep kMudGolem[] = {
    {.state = S::W_SHILD, .move = M::AdvanceGolem, .show = Fx(F::WShild)},
    {.state = S::ATK, .move = M::RetreatToNext, .hideOnce = Fx(F::WShild), .once = kFasterGolem},
    {.state = std::nullopt, .timers = {{{Op::First, 3}}}}, // the state of its attack stays
};

// Step 1 shows HpRecover without kStartHealing, so entering it starts no second healing routine
// beside the one of step 0.
constexpr BossStep kTrollCaptain[] = {
    {.state = S::W_SHILD,
     .move = M::Advance,
     .show = Fx(F::WShild, F::HpRecover),
     .once = kStartHealing,
     .healPercent = 6},
    {.state = S::DEF, .move = M::AdvanceQuarter, .show = Fx(F::HpRecover), .hideOnce = Fx(F::WShild)},
    {.state = S::NORMAL, .move = M::Advance, .hideOnce = Fx(F::HpRecover), .timers = {{{Op::First, 10}}}},
};

// The single timer leads back to this same step after 1 to 5 s, for a new kPickShield draw. The
// row names no state, so it does not overwrite the one the boss has.
constexpr BossStep kEttin[] = {
    {.state = std::nullopt,
     .move = M::Advance,
     .showPicked = true,
     .once = kPickShield,
     .timers = {{{Op::First, 1, 5}}}},
};

// kStopRoutines in the stun ends the horn shots and the angel, and kStartHornShots starts them
// again when First returns to step 0.
constexpr BossStep kHornedDemon[] = {
    {.state = S::ATK, .move = M::AdvanceWhileFar, .hideOnce = Fx(F::Stun), .once = kStartHornShots},
    {.state = S::STUN,
     .move = M::AdvanceWhileFar,
     .show = Fx(F::Stun),
     .once = kClearHittLock | kStopRoutines,
     .timers = {{{Op::First, 1.5f}}}},
};

// One round takes 5.8 to 9.8 s: 1 to 5 s of attack, 1.8 s of charge and 3 s of breath.
constexpr BossStep kGoldDragon[] = {
    {.state = S::ATK,
     .move = M::Advance,
     .hideOnce = Fx(F::BreathShot, F::BreathCharge) | Fx(F::Stun),
     .timers = {{{Op::Next, 1, 5}}}},
    {.state = S::CHARGE, .show = Fx(F::BreathCharge), .timers = {{{Op::Next, 1.8f}}}},
    {.state = S::BREATH, .show = Fx(F::BreathShot), .timers = {{{Op::First, 3}}}},
};

// Its first step's two timers cut the guard and the rest short: 12 s after the attack began it attacks again.
constexpr BossStep kGreenDragon[] = {
    {.state = S::ATK,
     .move = M::Advance,
     .hideOnce = Fx(F::HpRecover),
     .once = kCancelPrevious,
     .timers = {{{Op::Next, 7}, {Op::First, 12}}}},
    {.state = S::DEF, .move = M::Retreat, .show = Fx(F::HpRecover), .once = kStartHealing, .healPercent = 5},
    {.state = S::NORMAL, .move = M::Retreat, .hideOnce = Fx(F::HpRecover), .timers = {{{Op::Previous, 2}}}},
};

constexpr BossStep kPurpleDragon[] = {
    {.state = S::P_SHILD, .move = M::Advance, .show = Fx(F::PShild), .timers = {{{Op::Next, 7}}}},
    {.state = S::ATK,
     .move = M::Retreat,
     .hideOnce = Fx(F::PShild),
     .once = kStartFire,
     .timers = {{{Op::First, 7}}}},
};

// Every step first hides what the others show: the B and R shields outside step 2, the W shield (and the
// count of blows on it) outside step 0, the breath at steps 0 to 2.
constexpr BossFxSet kRedPicked = Fx(F::BShild, F::RShild);
constexpr BossFxSet kRedBreath = Fx(F::BreathCharge, F::BreathShot);
// Random draws 0 to 3, so a draw cannot give step 4: the breath is reached through Next, 3 s into
// the charge of step 3.
constexpr BossStep kRedDragon[] = {
    {.state = S::M_SHILD,
     .move = M::Advance,
     .show = Fx(F::WShild),
     .hide = kRedPicked | kRedBreath,
     .timers = {{{Op::Random, 7}}}},
    {.state = S::ATK,
     .move = M::Retreat,
     .hide = kRedPicked | kRedBreath | Fx(F::WShild),
     .clearBlockCount = true,
     .once = kStartFire,
     .timers = {{{Op::Random, 8}}}},
    {.state = std::nullopt,
     .move = M::Advance,
     .hide = kRedBreath | Fx(F::WShild),
     .showPicked = true,
     .clearBlockCount = true,
     .once = kPickShield,
     .timers = {{{Op::Random, 5}}}},
    {.state = S::CHARGE,
     .show = Fx(F::BreathCharge),
     .hide = kRedPicked | Fx(F::WShild),
     .clearBlockCount = true,
     .timers = {{{Op::Next, 3}}}},
    {.state = S::BREATH,
     .show = Fx(F::BreathShot),
     .hide = kRedPicked | Fx(F::WShild),
     .clearBlockCount = true,
     .timers = {{{Op::Random, 2}}}},
    // No timer: a delayed call pending from an earlier step moves it on.
    {.state = S::NORMAL, .move = M::Advance, .hide = kRedPicked | Fx(F::WShild), .clearBlockCount = true},
};

} // namespace

const char* StepOpName(BossStepOp op) {
    switch (op) {
    case BossStepOp::Next:
        return "BossNextStep";
    case BossStepOp::Previous:
        return "BossPreviousStep";
    case BossStepOp::First:
        return "BossFirstStep";
    case BossStepOp::Random:
        return "BossRandomStep";
    case BossStepOp::None:
        break;
    }
    return "";
}

BossPattern PatternOf(BossList kind) {
    switch (kind) {
    case BossList::Skeleton_Warrior:
        return {kSkeletonWarrior};
    case BossList::Cycops:
        return {kCycops};
    case BossList::Death:
        return {kDeath};
    case BossList::Troll:
        return {kTroll};
    case BossList::Mud_Golem:
        return {kMudGolem};
    case BossList::Troll_Captain:
        return {kTrollCaptain};
    case BossList::Ettin:
        return {kEttin};
    case BossList::Horned_Demon:
        // The one pattern with otherSteps set: at a number its table lacks, such as the parked 99,
        // this boss still advances while far, where the others stand.
        return {kHornedDemon, BossMotion::AdvanceWhileFar};
    case BossList::Gold_Dragon:
        return {kGoldDragon};
    case BossList::Green_Dragon:
        return {kGreenDragon};
    case BossList::Purple_Dragon:
        return {kPurpleDragon};
    case BossList::Red_Dragon:
        return {kRedDragon};
    case BossList::Monster:
        break;
    }
    // An empty span, for which FindStep answers null at whatever step.
    return {};
}

const BossStep* FindStep(const BossPattern& pattern, int step) {
    if (step < 0 || static_cast<std::size_t>(step) >= pattern.steps.size())
        return nullptr;
    // Points into a static table, so the pointer outlives the BossPattern it was looked up
    // through.
    return &pattern.steps[static_cast<std::size_t>(step)];
}

} // namespace corvane
