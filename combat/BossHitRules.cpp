/*
 * Turns one blow on a boss into an answer made of plain values. Answer carries the shield count
 * and the health threshold over from the input, then hands both structures to the rule for the
 * boss's kind, which picks by state what happens to the pattern and adds hits through Land.
 * Nothing here touches the boss: BossManager::BossHitted applies the answer, step change first and
 * hits last.
 */
#include "combat/BossHitRules.h"

namespace corvane {
namespace {

using S = BossState;

constexpr int kMelee = 0, kSkill = 1, kFireball = 5, kMeteor = 8;
constexpr int kShieldHitsMudGolem = 5, kShieldHitsRedDragon = 3, kSkillHitsToStopHealing = 4;

// Hits are kept in the order they are added; the array holds two, and a further one is dropped.
void Land(BossHitAnswer& a, int type, int iOption) {
    if (a.blowCount < static_cast<int>(a.blows.size()))
        a.blows[static_cast<std::size_t>(a.blowCount++)] = {type, iOption};
}

void SkeletonWarrior(const BossHitInput& in, BossHitAnswer& a) {
    if (in.state == S::DEF) {
        Land(a, in.type, 6);
    } else if (in.state == S::ATK) {
        // One stun per attack window: the stun step clears the lock again.
        if (!in.bHittLock) {
            // The blow itself does no damage here. The delayed step back is cancelled along with
            // the step forward, or it would still fire and undo it.
            a.step = BossStepChange::Next;
            a.cancel = BossStepOp::Previous;
            a.setHittLock = true;
        }
    } else if (in.state == S::STUN) {
        Land(a, in.type, 2);
    }
}

void Cycops(const BossHitInput& in, BossHitAnswer& a) {
    if (in.state == S::NORMAL) {
        // The health before this blow is tested: the blow that crosses a tenth stuns on the next one.
        const int tenth = static_cast<int>(in.hpMax * 0.1);
        // With hpMax 1000 and a threshold of 1000, health 900 changes nothing, while 899 moves the
        // pattern on and lowers the threshold to 900. One blow lowers it by a single tenth,
        // however far the health has fallen.
        if (in.hp < in.tempHpMax - tenth) {
            a.step = BossStepChange::Next;
            a.tempHpMax = in.tempHpMax - tenth;
        }
        Land(a, in.type, 0);
    } else if (in.state == S::STUN) {
        if (in.type == kSkill)
            Land(a, kSkill, 2);
        else
            Land(a, in.type, 0);
    }
}

void Death(const BossHitInput& in, BossHitAnswer& a) {
    if (in.state == S::W_SHILD) {
        // The blow that breaks the wall does no damage, and other attack kinds do nothing to it.
        if (BossHitRules::IsPowerHit(in.type)) {
            a.hide = Fx(BossFx::WShild);
            a.step = BossStepChange::Next;
        }
    } else if (in.state == S::ATK) {
        Land(a, in.type, 0);
    }
}

// The Troll's guard, and the Troll Captain's: the fifth skill blow stops the healing.
void HealingGuard(const BossHitInput& in, BossHitAnswer& a) {
    if (in.type == kSkill) {
        // The count is tested before it is raised: four skill blows bring it from 0 to 4, and the
        // fifth finds 4.
        if (in.blockCount >= kSkillHitsToStopHealing) {
            // NORMAL makes BossManager::KeepsHealing false for both kinds, which ends the healing
            // routine at its next check.
            a.state = S::NORMAL;
            a.step = BossStepChange::Next;
            a.blockCount = 0;
        } else {
            a.blockCount = in.blockCount + 1;
        }
    }
    Land(a, in.type, 0);
}

void Troll(const BossHitInput& in, BossHitAnswer& a) {
    if (in.state == S::NORMAL)
        Land(a, in.type, 0);
    else if (in.state == S::DEF)
        HealingGuard(in, a);
}

void MudGolem(const BossHitInput& in, BossHitAnswer& a) {
    if (in.state == S::W_SHILD) {
        if (BossHitRules::IsPowerHit(in.type)) {
            // Here the count is raised before the test, so the fifth charged blow itself breaks
            // the wall. Each blow on the wall, the breaking one included, also lands with option
            // 5.
            a.blockCount = in.blockCount + 1;
            if (a.blockCount >= kShieldHitsMudGolem) {
                a.step = BossStepChange::Next;
                a.blockCount = 0;
            }
        }
        Land(a, in.type, 5);
    } else if (in.state == S::ATK) {
        Land(a, in.type, 0);
    }
}

void TrollCaptain(const BossHitInput& in, BossHitAnswer& a) {
    if (in.state == S::DEF)
        HealingGuard(in, a);
    else if (in.state == S::NORMAL)
        Land(a, in.type, 0);
    else if (in.state == S::W_SHILD && BossHitRules::IsPowerHit(in.type))
        a.step = BossStepChange::Next;
}

// The Ettin's two shields, which the Red Dragon also raises: each reflects what the other lets through.
void ReflectingShields(const BossHitInput& in, BossHitAnswer& a) {
    // Attack kinds outside melee, fireball and skill get no answer from either shield, so even a
    // charged blow does nothing.
    const bool blade = in.type == kMelee || in.type == kFireball;
    if (in.state == S::B_SHILD) {
        if (blade)
            Land(a, in.type, 3);
        else if (in.type == kSkill)
            Land(a, kSkill, 0);
    } else if (in.state == S::R_SHILD) {
        if (blade)
            Land(a, in.type, 0);
        else if (in.type == kSkill)
            Land(a, kSkill, 3);
    }
}

void HornedDemon(const BossHitInput& in, BossHitAnswer& a) {
    if (in.state == S::ATK) {
        // During the attack only a meteor blast counts, and it does no damage; the lock makes
        // further blasts do nothing until a step clears it.
        if (in.type == kMeteor && !in.bHittLock) {
            a.step = BossStepChange::Next;
            a.setHittLock = true;
        }
    } else if (in.state == S::STUN && in.type == kSkill) {
        Land(a, kSkill, 2);
    }
}

void GoldDragon(const BossHitInput& in, BossHitAnswer& a) {
    const bool power = BossHitRules::IsPowerHit(in.type);
    // This test has to stand before the general one below, which also accepts CHARGE and BREATH
    // and would turn a charged blow into an ordinary hit.
    if ((in.state == S::CHARGE || in.state == S::BREATH) && power) {
        // The charged blow breaks the breath: the pattern starts again from its first step.
        a.cancel = in.state == S::CHARGE ? BossStepOp::Next : BossStepOp::First;
        a.step = BossStepChange::First;
        Land(a, in.type, 5);
    } else if (in.state == S::ATK || in.state == S::STUN || in.state == S::CHARGE || in.state == S::BREATH) {
        Land(a, in.type, 0);
    }
}

void GreenDragon(const BossHitInput& in, BossHitAnswer& a) {
    if (in.state == S::DEF) {
        if (in.type == kSkill) {
            a.step = BossStepChange::Next;
            a.startFire = true;
        }
        Land(a, in.type, 0);
    } else if (in.state == S::NORMAL) {
        // A skill blow draws fire here too, but the step stays; for this kind BossFireSpawn throws
        // once and ends.
        a.startFire = in.type == kSkill;
        Land(a, in.type, 0);
    } else if (in.state == S::ATK) {
        Land(a, in.type, 0);
    }
}

void PurpleDragon(const BossHitInput& in, BossHitAnswer& a) {
    if (in.state == S::P_SHILD) {
        // Kept as the design has it: half of the first hit goes back to the hero, and the dragon loses both.
        Land(a, in.type, 4);
        // This fills the second and last place in blows.
        Land(a, in.type, 0);
    } else if (in.state == S::ATK && in.type == kSkill) {
        Land(a, in.type, 0);
    }
}

void RedDragon(const BossHitInput& in, BossHitAnswer& a) {
    const bool power = BossHitRules::IsPowerHit(in.type);
    switch (in.state) {
    case S::ATK:
    case S::NORMAL:
        Land(a, in.type, 0);
        break;
    case S::B_SHILD:
    case S::R_SHILD:
        ReflectingShields(in, a);
        break;
    case S::M_SHILD:
        // The magic shield takes no damage of any kind; three charged blows break it.
        if (power) {
            // Raised first and tested after: counts 1 and 2 are only stored, the third charged
            // blow resets the count and hides the shield.
            a.blockCount = in.blockCount + 1;
            if (a.blockCount >= kShieldHitsRedDragon) {
                a.step = BossStepChange::Rest;
                a.blockCount = 0;
                a.hide = Fx(BossFx::WShild);
            }
        }
        break;
    case S::CHARGE:
        if (power) {
            // The delayed step forward is dropped, or it would move the pattern on again after the
            // random step.
            a.cancel = BossStepOp::Next;
            a.step = BossStepChange::Random;
        }
        Land(a, in.type, 0);
        break;
    case S::BREATH:
        if (power) {
            a.step = BossStepChange::Rest;
            a.hide = Fx(BossFx::BreathCharge, BossFx::BreathShot);
        }
        Land(a, in.type, 0);
        break;
    default:
        break;
    }
}

} // namespace

BossHitAnswer BossHitRules::Answer(const BossHitInput& in) {
    BossHitAnswer a;
    // Both values start from the input because the caller writes them back after every blow; left
    // at zero, they would wipe the count and the threshold.
    a.blockCount = in.blockCount;
    a.tempHpMax = in.tempHpMax;
    switch (in.kind) {
    case BossList::Skeleton_Warrior:
        SkeletonWarrior(in, a);
        break;
    case BossList::Cycops:
        Cycops(in, a);
        break;
    case BossList::Death:
        Death(in, a);
        break;
    case BossList::Troll:
        Troll(in, a);
        break;
    case BossList::Mud_Golem:
        MudGolem(in, a);
        break;
    case BossList::Troll_Captain:
        TrollCaptain(in, a);
        break;
    case BossList::Ettin:
        ReflectingShields(in, a);
        break;
    case BossList::Horned_Demon:
        HornedDemon(in, a);
        break;
    case BossList::Gold_Dragon:
        GoldDragon(in, a);
        break;
    case BossList::Green_Dragon:
        GreenDragon(in, a);
        break;
    case BossList::Purple_Dragon:
        PurpleDragon(in, a);
        break;
    case BossList::Red_Dragon:
        RedDragon(in, a);
        break;
    case BossList::Monster:
        Land(a, in.type, 0);
        break;
    }
    return a;
}

} // namespace corvane
