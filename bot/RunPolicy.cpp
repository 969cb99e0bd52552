/*
 * Chooses the actions of the moment from what the screen shows, with gaps of game time between
 * repeats of several of them. The time stamps start at minus infinity, so the first use of each
 * passes its gap at once. Decide stamps an action when it asks for it, so the caller has to carry
 * it out, and Reset must run before a new try or the boss call stays spent.
 */
#include "bot/RunPolicy.h"

namespace corvane {

void RunPolicy::Reset() { *this = RunPolicy(); }

RunActions RunPolicy::Decide(const RunView& v) {
    RunActions a;
    if (!v.autoAttackOn && v.time - lastToggle_ >= kToggleGap) {
        a.toggleAutoAttack = true;
        lastToggle_ = v.time;
    }
    if (v.hpFraction < kPotionBelow && v.hpPotions > 0 && v.time - lastPotion_ >= kPotionGap) {
        a.drinkPotion = true;
        lastPotion_ = v.time;
    }
    a.useSpecial = v.specialHeld;
    if (v.angelShown && v.time - lastAngelTap_ >= kAngelTapGap) {
        a.tapAngel = true;
        a.pressAngelReward = v.angelRewardButton != 0;
        lastAngelTap_ = v.time;
    }
    if (v.groundThingInReach && v.time - lastSlide_ >= kSlideGap) {
        a.slide = true;
        lastSlide_ = v.time;
    }
    if (!bossCalled_ && v.bossButtonShown && v.bossBeatenBefore && !v.lastCallLost &&
        v.hpFraction >= kCallBossHealth) {
        a.callBoss = true;
        bossCalled_ = true;
    }
    if ((v.bossStunShown || v.bossHealingShown) && v.time - lastLightning_ >= kLightningGap) {
        a.castLightning = true;
        lastLightning_ = v.time;
    }
    if (AttackHeld()) {
        // Behind its guard the Skeleton Warrior takes nothing: the charge waits for the guard to drop.
        const bool waiting = v.bossGuardShown && v.time - holdSince_ < kMaxGuardHold;
        // With no guard up, a full charge is let go at once, and one that is not full after 3 s of
        // holding. Behind a guard even a full charge waits, but for 6 s at most.
        if ((v.chargeFull && !waiting) ||
            v.time - holdSince_ >= (v.bossGuardShown ? kMaxGuardHold : kMaxHold)) {
            a.releaseAttack = true;
            holdSince_ = kNever;
            lastRelease_ = v.time;
        }
    } else if ((v.bossWallShown || v.bossBreathShown || v.bossGuardShown) &&
               v.time - lastRelease_ >= kHoldGap) {
        a.holdAttack = true;
        holdSince_ = v.time;
    }
    return a;
}

} // namespace corvane
