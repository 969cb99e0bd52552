/*
 * Runs a boss's step pattern, its effects and its timed attacks. SetBossPattern moves the boss,
 * finds the step for the monster's pattern counter, applies what holds on every call and, once per
 * step, starts timers and routines. bKeyLock_ marks that one-time part as done; SetStep clears it,
 * so a step change by timer, blow or movement starts the new step afresh. BossHitted asks
 * BossHitRules what a blow does and applies the answer. Kind, state and counter live in the
 * MonsterManager on the same object, and SetBossEffect resets the rest for a new boss.
 */
#include "combat/BossManager.h"

#include <algorithm>
#include <cstdint>

#include "combat/BossHitRules.h"
#include "combat/CharacterManager.h"
#include "combat/MonsterManager.h"
#include "frontend/SoundManager.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/physics/Rigidbody.h"

namespace corvane {
namespace {

// Stage units: half a world unit.
constexpr float kHalfWorldUnit = 0.5f * cv::kLocalUnitsPerWorldUnit;
// The effects stand just in front of the boss.
constexpr float kInFront = -1;
// Advancing and retreating turn at this x: the Horned Demon keeps its distance, the others back off to it.
constexpr float kStandOffX = 400;
constexpr float kHealInterval = 0.5f;
constexpr float kAngelInterval = 5;

// The delayed calls SetBossEffect cancels. An operation used by a step's timers but missing here
// would survive into the next boss's pattern.
constexpr BossStepOp kStepOps[] = {BossStepOp::Next, BossStepOp::Previous, BossStepOp::First,
                                   BossStepOp::Random};

} // namespace

CV_DESCRIBE(BossManager) {
    using B = BossManager;
    t.Field("bKeyLock", [](B& b) -> bool& { return b.bKeyLock_; });
    t.Field("bHittLock", [](B& b) -> bool& { return b.bHittLock_; });
    t.Field("blockCount", [](B& b) -> int& { return b.blockCount_; });
    t.Field("tempRandom", [](B& b) -> int& { return b.tempRandom_; });
    t.Field("iSelectShild", [](B& b) -> int& { return b.iSelectShild_; });
    t.Field("fBossSpeed", [](B& b) -> float& { return b.fBossSpeed_; });
    t.Field("objBossStun", [](B& b) { return b.GetEffect(BossFx::Stun); });
    t.Field("objDefShild", [](B& b) { return b.GetEffect(BossFx::DefShild); });
    t.Field("objWShild", [](B& b) { return b.GetEffect(BossFx::WShild); });
    t.Field("objRShild", [](B& b) { return b.GetEffect(BossFx::RShild); });
    t.Field("objBShild", [](B& b) { return b.GetEffect(BossFx::BShild); });
    t.Field("objHpRecover", [](B& b) { return b.GetEffect(BossFx::HpRecover); });
    t.Field("objBreathCharge", [](B& b) { return b.GetEffect(BossFx::BreathCharge); });
    t.Field("objBreathShot", [](B& b) { return b.GetEffect(BossFx::BreathShot); });
    t.Field("objPShild", [](B& b) { return b.GetEffect(BossFx::PShild); });
    t.Field("objBerserk", [](B& b) { return b.GetEffect(BossFx::Berserk); });
    t.Method("BossNextStep", &B::BossNextStep);
    t.Method("BossPreviousStep", &B::BossPreviousStep);
    t.Method("BossFirstStep", &B::BossFirstStep);
    t.Method("setBossStep", &B::setBossStep);
    t.Method("BossRandomStep", &B::BossRandomStep);
    t.Method("BossHitted", &B::BossHitted);
    t.Method("BossShild", &B::BossShild);
    t.Method("BossStun", &B::BossStun);
    t.Method("BossBreathCharge", &B::BossBreathCharge);
    t.Method("BossBreathShot", &B::BossBreathShot);
    t.Method("RecoverHp", &B::RecoverHp);
    t.Method("DisableAllEffect", &B::DisableAllEffect);
}

MonsterManager* BossManager::Monster() const { return gameObject->GetComponent<MonsterManager>(); }

BossList BossManager::Kind() const {
    const MonsterManager* m = Monster();
    return m ? m->GetBossType() : BossList::Monster;
}

BossState BossManager::State() const {
    const MonsterManager* m = Monster();
    return m ? m->GetBossState() : BossState::NORMAL;
}

// The gate for step changes and blows: a delayed call that arrives after the boss's death finds
// this false and leaves the counter alone.
bool BossManager::IsLiveBoss() const {
    const MonsterManager* m = Monster();
    return m && m->IsBoss() && !m->IsBossDeath();
}

// ---------------------------------------------------------------------------------------------------------
// Set-up, the frame and the stop.

void BossManager::SetBossEffect(const Effects& effects) {
    effects_ = effects;
    // Hiding works through effects_, so the new set has to be stored first.
    DisableAllEffect();
    // A boss starts its own pattern: nothing an earlier one left pending or running goes on.
    for (BossStepOp op : kStepOps)
        CancelInvoke(StepOpName(op));
    StopAllCoroutines();
    bKeyLock_ = false;
    bHittLock_ = false;
    blockCount_ = 0;
    tempRandom_ = 0;
    iSelectShild_ = 0;
    // The pace for AdvanceGolem. Each step with kFasterGolem adds 0.5, so it goes 0.5, 1.0, 1.5
    // until the next reset.
    fBossSpeed_ = 0.5f;
}

// The result tells whether this object is a boss at all, not whether a step was applied: a parked
// pattern and a counter without a step also return true.
bool BossManager::SetBossPattern() {
    MonsterManager* m = Monster();
    if (!m || !m->IsBoss())
        return false;
    BossMove();
    // Read after BossMove, because RetreatToNext may have moved the counter; the new step then
    // takes effect in this same call.
    const int step = m->GetPatternCounter();
    if (step == kParkedStep)
        return true;
    const BossStep* current = FindStep(PatternOf(m->GetBossType()), step);
    if (!current) {
        // A counter that has run past the last step ends up here and wraps to step 0, which is
        // applied on the next call.
        BossFirstStep();
        return true;
    }
    EveryFrame(*current);
    if (!bKeyLock_) {
        // Locked before Once runs, so a step change made from inside it would keep its cleared
        // lock.
        bKeyLock_ = true;
        Once(*current);
    }
    // After the one-time pick, so that a new shield shows in the frame it is picked.
    if (current->showPicked)
        BossShild(iSelectShild_);
    return true;
}

void BossManager::EveryFrame(const BossStep& step) {
    // Written again on every call, so a state set from elsewhere lasts only until the next call
    // while the step names its own.
    if (step.state)
        Monster()->SetBossState(*step.state);
    // Hiding comes before showing: an effect in both sets ends up visible.
    Hide(step.hide);
    if (step.clearBlockCount)
        blockCount_ = 0;
    for (std::size_t i = 0; i < kBossFxCount; ++i)
        if (Has(step.show, static_cast<BossFx>(i)))
            ShowFx(static_cast<BossFx>(i));
}

void BossManager::Once(const BossStep& step) {
    Hide(step.hideOnce);
    const uint16_t once = step.once;
    // Cancelled before the timers below are set, so a step back that this step itself schedules is
    // kept.
    if (once & kCancelPrevious)
        CancelInvoke(StepOpName(BossStepOp::Previous));
    if (once & kClearHittLock)
        bHittLock_ = false;
    if (once & kStopMotion)
        if (auto* body = gameObject->GetComponent<cv::Rigidbody>())
            body->velocity = {};
    // Has to come before the healing, fire and horn shot routines are started, or it would stop
    // those as well.
    if (once & kStopRoutines)
        StopAllCoroutines();
    if (once & kFasterGolem)
        fBossSpeed_ += 0.5f;
    if (once & kPickShield)
        PickShield();
    if (once & kStartHealing)
        StartCoroutine(BossRecoverHp(step.healPercent));
    if (once & kStartFire)
        StartCoroutine(BossFireSpawn());
    if (once & kStartHornShots) {
        StartCoroutine(HornShotSpawn());
        StartCoroutine(AngleSpawn());
    }
    // Timers run by operation name, which is how a blow can cancel them. With seconds 3 and upTo 5
    // the delay is drawn between the two; with upTo 0 it is exactly 3.
    for (const BossTimer& timer : step.timers)
        if (timer.op != BossStepOp::None)
            Invoke(StepOpName(timer.op), timer.upTo > timer.seconds
                                             ? cv::Random::RangeFloat(timer.seconds, timer.upTo)
                                             : timer.seconds);
}

// State, picture index and hidden effect must agree. A draw of 37 is odd: R_SHILD, index 1, and
// the B shield is hidden; a draw of 40 gives B_SHILD, index 0, and hides the R shield. The index
// is the option BossShild takes.
void BossManager::PickShield() {
    const bool odd = cv::Random::Range(0, 99) % 2 == 1;
    Monster()->SetBossState(odd ? BossState::R_SHILD : BossState::B_SHILD);
    iSelectShild_ = odd ? 1 : 0;
    Hide(Fx(odd ? BossFx::BShild : BossFx::RShild));
}

void BossManager::BossMove() {
    MonsterManager* m = Monster();
    if (m->GetState() == MonState::AIR)
        return;
    const BossPattern pattern = PatternOf(m->GetBossType());
    const BossStep* step = FindStep(pattern, m->GetPatternCounter());
    const float x = gameObject->localPosition.x;
    // A counter without a step of its own still moves the boss, by the pattern's motion for other
    // steps.
    switch (step ? step->move : pattern.otherSteps) {
    case BossMotion::Stand:
        break;
    case BossMotion::Advance:
        m->Advance(1);
        break;
    case BossMotion::AdvanceFourfold:
        m->Advance(4);
        break;
    case BossMotion::AdvanceQuarter:
        // The factor is 1.25: a quarter on top of the plain advance, not a quarter of it.
        m->Advance(1.25f);
        break;
    case BossMotion::AdvanceGolem:
        m->Advance(fBossSpeed_);
        break;
    case BossMotion::AdvanceWhileFar:
        if (x > kStandOffX)
            m->Advance(1);
        break;
    case BossMotion::Retreat:
        if (x < kStandOffX)
            m->Advance(-1);
        break;
    case BossMotion::RetreatHalf:
        if (x < kStandOffX)
            m->Advance(-0.5f);
        break;
    case BossMotion::RetreatToNext:
        // Reaching the stand-off line ends the step itself, with no timer needed.
        if (x >= kStandOffX)
            BossNextStep();
        else
            m->Advance(-1);
        break;
    }
}

void BossManager::Stop() {
    StopAllCoroutines();
    DisableAllEffect();
}

// ---------------------------------------------------------------------------------------------------------
// Blows.

void BossManager::BossHitted(int type) {
    MonsterManager* m = Monster();
    const CharacterManager* hero = CharacterManager::Instance();
    // A blow counts only while both sides live; without a hero in the scene it is dropped too.
    if (!IsLiveBoss() || m->GetState() == MonState::DEAD || !hero || hero->GetState() == CharState::DEAD)
        return;
    const MonsterStats& stats = m->GetStats();
    // The rule sees state, lock, counts and health as they are before this blow changes them.
    const BossHitAnswer a = BossHitRules::Answer(
        {Kind(), State(), type, bHittLock_, blockCount_, stats.Hp(), stats.HpMax(), stats.TempHpMax()});
    // A delayed call left pending would later move the pattern away from the step chosen below.
    if (a.cancel != BossStepOp::None)
        CancelInvoke(StepOpName(a.cancel));
    switch (a.step) {
    case BossStepChange::Next:
        BossNextStep();
        break;
    case BossStepChange::First:
        BossFirstStep();
        break;
    case BossStepChange::Random:
        BossRandomStep();
        break;
    case BossStepChange::Rest:
        setBossStep(BossHitRules::kRedDragonRestStep);
        break;
    case BossStepChange::None:
        break;
    }
    // Only ever set here, never cleared: the lock lasts until a step with kClearHittLock or a new
    // boss.
    if (a.setHittLock)
        bHittLock_ = true;
    blockCount_ = a.blockCount;
    m->SetTempHpMax(a.tempHpMax);
    // SetStep changes only the counter, so this state holds until the next SetBossPattern applies
    // the new step.
    if (a.state)
        m->SetBossState(*a.state);
    Hide(a.hide);
    if (a.startFire)
        StartCoroutine(BossFireSpawn());
    // The step has changed before the blow lands: a killing blow parks the pattern for good.
    for (int i = 0; i < a.blowCount; ++i)
        m->Hitted(a.blows[static_cast<std::size_t>(i)].type, true,
                  a.blows[static_cast<std::size_t>(i)].iOption);
}

// ---------------------------------------------------------------------------------------------------------
// Step operations.

void BossManager::SetStep(int step) {
    if (!IsLiveBoss())
        return;
    Monster()->SetPatternCounter(step);
    // Cleared even if the number is unchanged, so setting the current step again restarts its
    // timers and routines.
    bKeyLock_ = false;
}

// There is no upper limit here; SetBossPattern brings a counter past the end back to the first
// step.
void BossManager::BossNextStep() {
    if (IsLiveBoss())
        SetStep(Monster()->GetPatternCounter() + 1);
}

void BossManager::BossPreviousStep() {
    // From step 0 this stays at 0 and starts that step again.
    if (IsLiveBoss())
        SetStep(std::max(Monster()->GetPatternCounter() - 1, 0));
}

void BossManager::BossFirstStep() { SetStep(0); }

void BossManager::setBossStep(int step) { SetStep(step); }

void BossManager::BossRandomStep() {
    if (!IsLiveBoss())
        return;
    const int drawn = cv::Random::Range(0, 3);
    // A 1 drawn right after a 1 becomes step 0. The draw is remembered, not the step, so three 1s
    // in a row give steps 1, 0, 0. Other numbers may repeat.
    const int step = drawn == 1 && tempRandom_ == 1 ? 0 : drawn;
    tempRandom_ = drawn;
    SetStep(step);
}

// ---------------------------------------------------------------------------------------------------------
// Effects.

void BossManager::ShowAt(BossFx fx, cv::Vec3 offset) {
    cv::Object* obj = GetEffect(fx);
    if (!obj)
        return;
    // The place is set on each call, so an effect shown by EveryFrame follows the boss; activation
    // happens only when it is hidden.
    obj->SetPosition(gameObject->GetPosition() + offset + cv::Vec3{0, 0, kInFront});
    if (!obj->activeSelf())
        obj->SetActive(true);
}

void BossManager::BossShild(int iOption) {
    // iOption is an index into this table, whose order differs from the BossFx enum. PickShield
    // and ShowFx rely on these positions, and an option outside the table shows nothing.
    static constexpr BossFx kShields[] = {BossFx::BShild, BossFx::RShild, BossFx::WShild, BossFx::PShild,
                                          BossFx::DefShild};
    if (iOption >= 0 && iOption < static_cast<int>(std::size(kShields)))
        ShowAt(kShields[iOption], {});
}

void BossManager::BossStun() { ShowAt(BossFx::Stun, {0, kHalfWorldUnit, 0}); }

void BossManager::BossBreathCharge() { ShowAt(BossFx::BreathCharge, {-kHalfWorldUnit, 0, 0}); }

void BossManager::BossBreathShot() {
    ShowAt(BossFx::BreathShot, {-kHalfWorldUnit, 0, 0});
    // The shot replaces the charge. EveryFrame goes through the effects in enum order, charge
    // before shot, so a step that shows both ends with only the shot visible.
    Hide(Fx(BossFx::BreathCharge));
}

void BossManager::RecoverHp() { ShowAt(BossFx::HpRecover, {}); }

// Goes through the named methods rather than straight to ShowAt, so that each effect gets its own
// offset from the boss.
void BossManager::ShowFx(BossFx fx) {
    switch (fx) {
    case BossFx::Stun:
        BossStun();
        break;
    case BossFx::DefShild:
        BossShild(4);
        break;
    case BossFx::WShild:
        BossShild(2);
        break;
    case BossFx::RShild:
        BossShild(1);
        break;
    case BossFx::BShild:
        BossShild(0);
        break;
    case BossFx::PShild:
        BossShild(3);
        break;
    case BossFx::HpRecover:
        RecoverHp();
        break;
    case BossFx::BreathCharge:
        BossBreathCharge();
        break;
    case BossFx::BreathShot:
        BossBreathShot();
        break;
    case BossFx::Berserk:
        break; // made and hidden, never shown
    }
}

void BossManager::Hide(BossFxSet set) {
    for (std::size_t i = 0; i < kBossFxCount; ++i)
        if (Has(set, static_cast<BossFx>(i)) && effects_[i] && effects_[i]->activeSelf())
            effects_[i]->SetActive(false);
}

// One bit for each of the ten effects: (1 << 10) - 1 = 1023.
void BossManager::DisableAllEffect() { Hide(static_cast<BossFxSet>((1u << kBossFxCount) - 1)); }

// ---------------------------------------------------------------------------------------------------------
// Timed routines: game time, so they stand still while the game is paused.

bool BossManager::KeepsHealing() const {
    // The Troll and the Green Dragon heal only while guarding, the Troll Captain in any state but
    // NORMAL. For other kinds the answer is no, so the routine gives them one portion and ends.
    switch (Kind()) {
    case BossList::Troll:
    case BossList::Green_Dragon:
        return State() == BossState::DEF;
    case BossList::Troll_Captain:
        return State() != BossState::NORMAL;
    default:
        return false;
    }
}

cv::Routine BossManager::BossRecoverHp(int percent) {
    for (;;) {
        MonsterManager* m = Monster();
        // The first portion comes at once, before any check. The product is taken in 64 bits
        // because health times percent can exceed an int; the division drops the fraction, so 3
        // percent of 1250 gives 37.
        m->AddHp(static_cast<int>(static_cast<int64_t>(m->GetStats().HpMax()) * percent / 100));
        if (!KeepsHealing())
            co_return;
        co_await cv::WaitSeconds(kHealInterval);
        // Checked again after the wait, since a blow may have ended the healing meanwhile and one
        // more portion would follow.
        if (!KeepsHealing())
            co_return;
    }
}

cv::Routine BossManager::BossFireSpawn() {
    const BossList kind = Kind();
    // Kinds other than these two throw a single fire at once; these two keep throwing after random
    // pauses until the attack state ends.
    if (kind != BossList::Purple_Dragon && kind != BossList::Red_Dragon) {
        ports_.pools->PickupBossFire(gameObject->GetPosition());
        co_return;
    }
    for (;;) {
        co_await cv::WaitSeconds(cv::Random::RangeFloat(0.4f, 1.3f));
        // Tested after the pause and before the throw, so no fire leaves a boss that has stopped
        // attacking.
        if (State() != BossState::ATK)
            co_return;
        ports_.pools->PickupBossFire(gameObject->GetPosition());
    }
}

cv::Routine BossManager::HornShotSpawn() {
    for (;;) {
        co_await cv::WaitSeconds(cv::Random::RangeFloat(2, 5));
        // Leaving the attack, by a stun or otherwise, ends the horn shots at the end of the
        // current pause.
        if (State() != BossState::ATK)
            co_return;
        ports_.pools->PickupHornshot(gameObject->GetPosition());
    }
}

cv::Routine BossManager::AngleSpawn() {
    for (;;) {
        co_await cv::WaitSeconds(kAngelInterval);
        // Unlike the horn shots, the summons stop only if the boss is stunned when a pause ends;
        // other states let them go on.
        if (State() == BossState::STUN)
            co_return;
        // A flight already under way goes on as it is; the summon waits for the next turn.
        if (ports_.run->IsAngelFlying())
            continue;
        PlaySound("sfx_se_angel_appear");
        ports_.run->ActiveAngel();
    }
}

void BossManager::PlaySound(const char* name) {
    SoundManager::Instance()->Play_Effect_Sound(name, false, 0.65f);
}

} // namespace corvane
