// The bosses' hit rules as numbers: each boss kind, state and attack kind, what the blow does to the pattern
// and which hits of the monster's routine it ends in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/BossHitRules.h"

namespace corvane {
namespace {

using S = BossState;
using B = BossList;
using Step = BossStepChange;
using Op = BossStepOp;

// The attack kinds as the rules receive them in the input's type, so the numbers have to agree
// with those the rules test for. kSword and kLaser are the two that the rows below call power or
// charged blows.
constexpr int kMelee = 0, kSkill = 1, kTap = 2, kFireball = 5, kSword = 6, kLaser = 7, kMeteor = 8, kBomb = 9;

// One hit the answer asks for. In the table, type repeats the attack kind and iOption says how the
// hit lands: 0 is plain, 2 the critical on a stunned boss, 3 a reflected hit, 4 the half sent
// back, 5 the quarter behind the golem's wall and 6 the skeleton guard's zero.
struct Blow {
    int type, iOption;
};

// An attack and the part of the answer that this table checks. An empty blows list means the
// attack ends in no hit at all, and with two blows their order counts. Block counts, hidden
// effects, the health threshold and the flags are left to the later tests.
struct Case {
    const char* what;
    BossHitInput in;
    Step step;
    Op cancel;
    std::vector<Blow> blows;
};

// Puts the whole answer into a failure message, with the enums as numbers. Only the first
// blowCount entries are read, as the rest of the array is not part of the answer. The purple
// shield's text ends in "blows (0,4) (0,0)".
std::string Describe(const BossHitAnswer& a) {
    std::string s = "step " + std::to_string(static_cast<int>(a.step)) + " cancel " +
                    std::to_string(static_cast<int>(a.cancel)) + " blows";
    for (int i = 0; i < a.blowCount; ++i)
        s += " (" + std::to_string(a.blows[static_cast<std::size_t>(i)].type) + "," +
             std::to_string(a.blows[static_cast<std::size_t>(i)].iOption) + ")";
    return s;
}

void Check(const Case& c) {
    SCOPED_TRACE(c.what);
    const BossHitAnswer a = BossHitRules::Answer(c.in);
    EXPECT_EQ(a.step, c.step) << Describe(a);
    EXPECT_EQ(a.cancel, c.cancel) << Describe(a);
    // Fatal, because the loop below indexes the answer by the expected number of blows. It leaves
    // only this function, so the remaining rows of the table are still checked.
    ASSERT_EQ(a.blowCount, static_cast<int>(c.blows.size())) << Describe(a);
    for (std::size_t i = 0; i < c.blows.size(); ++i) {
        EXPECT_EQ(a.blows[i].type, c.blows[i].type) << "blow " << i;
        EXPECT_EQ(a.blows[i].iOption, c.blows[i].iOption) << "blow " << i;
    }
}

// The values follow the field order of BossHitInput, which must not change without this line. The
// last three are health before the blow, maximum health and the Cycops' threshold. At 1000 each
// the boss is at full health, so no row built here trips the stun by lost health. blocks is the
// count before this blow.
BossHitInput In(B kind, S state, int type, bool lock = false, int blocks = 0) {
    return {kind, state, type, lock, blocks, 1000, 1000, 1000};
}

// Because the block count is the one before the blow, a "fifth" row passes 4 and a "third" row
// passes 2. The neighbouring row with one less shows that the shield still holds there. The locked
// rows repeat a stunning blow with the lock set and expect the pattern to stay where it is.
TEST(BossHitRulesTest, EachBossAnswersEachStateAndAttackKindAsItsRulesSay) {
    // Step and blows are independent. The skeleton's stun, the walls of Death and the Troll
    // Captain, and the demon's meteor move the pattern on with no hit, while the golem's fifth
    // power blow moves it on and still lands one.
    const Case cases[] = {
        // Skeleton Warrior: the guard shows 0, a blow while it attacks stuns it once, the stun is critical.
        {"skeleton guard", In(B::Skeleton_Warrior, S::DEF, kMelee), Step::None, Op::None, {{kMelee, 6}}},
        {"skeleton attack", In(B::Skeleton_Warrior, S::ATK, kMelee), Step::Next, Op::Previous, {}},
        {"skeleton attack, locked", In(B::Skeleton_Warrior, S::ATK, kSkill, true), Step::None, Op::None, {}},
        {"skeleton stunned",
         In(B::Skeleton_Warrior, S::STUN, kFireball),
         Step::None,
         Op::None,
         {{kFireball, 2}}},
        {"skeleton normal", In(B::Skeleton_Warrior, S::NORMAL, kMelee), Step::None, Op::None, {}},
        // Cycops: the stun is critical for skills only.
        {"cycops stunned, skill", In(B::Cycops, S::STUN, kSkill), Step::None, Op::None, {{kSkill, 2}}},
        {"cycops stunned, melee", In(B::Cycops, S::STUN, kMelee), Step::None, Op::None, {{kMelee, 0}}},
        // Death: only a charged blow opens the wall, and that blow does no damage.
        {"death wall, melee", In(B::Death, S::W_SHILD, kMelee), Step::None, Op::None, {}},
        {"death wall, skill", In(B::Death, S::W_SHILD, kSkill), Step::None, Op::None, {}},
        {"death wall, power sword", In(B::Death, S::W_SHILD, kSword), Step::Next, Op::None, {}},
        {"death wall, laser", In(B::Death, S::W_SHILD, kLaser), Step::Next, Op::None, {}},
        {"death charging", In(B::Death, S::ATK, kMelee), Step::None, Op::None, {{kMelee, 0}}},
        // Troll: guarding it takes every blow; the fifth skill blow stops the healing.
        {"troll guard, melee", In(B::Troll, S::DEF, kMelee), Step::None, Op::None, {{kMelee, 0}}},
        {"troll guard, fourth skill",
         In(B::Troll, S::DEF, kSkill, false, 3),
         Step::None,
         Op::None,
         {{kSkill, 0}}},
        {"troll guard, fifth skill",
         In(B::Troll, S::DEF, kSkill, false, 4),
         Step::Next,
         Op::None,
         {{kSkill, 0}}},
        {"troll resting", In(B::Troll, S::NORMAL, kBomb), Step::None, Op::None, {{kBomb, 0}}},
        // Mud Golem: a quarter shown behind the wall; the fifth charged blow breaks it.
        {"golem wall, melee",
         In(B::Mud_Golem, S::W_SHILD, kMelee, false, 4),
         Step::None,
         Op::None,
         {{kMelee, 5}}},
        {"golem wall, fourth power",
         In(B::Mud_Golem, S::W_SHILD, kSword, false, 3),
         Step::None,
         Op::None,
         {{kSword, 5}}},
        {"golem wall, fifth power",
         In(B::Mud_Golem, S::W_SHILD, kLaser, false, 4),
         Step::Next,
         Op::None,
         {{kLaser, 5}}},
        {"golem attacking", In(B::Mud_Golem, S::ATK, kMelee), Step::None, Op::None, {{kMelee, 0}}},
        // Troll Captain: a charged blow drops the wall without damage; its guard is the Troll's.
        {"captain wall, power", In(B::Troll_Captain, S::W_SHILD, kSword), Step::Next, Op::None, {}},
        {"captain wall, skill", In(B::Troll_Captain, S::W_SHILD, kSkill), Step::None, Op::None, {}},
        {"captain guard, fifth skill",
         In(B::Troll_Captain, S::DEF, kSkill, false, 4),
         Step::Next,
         Op::None,
         {{kSkill, 0}}},
        {"captain resting", In(B::Troll_Captain, S::NORMAL, kMelee), Step::None, Op::None, {{kMelee, 0}}},
        // Ettin: the B shield reflects melee and fireballs, the R shield skills, always critical.
        {"ettin B, melee", In(B::Ettin, S::B_SHILD, kMelee), Step::None, Op::None, {{kMelee, 3}}},
        {"ettin B, fireball", In(B::Ettin, S::B_SHILD, kFireball), Step::None, Op::None, {{kFireball, 3}}},
        {"ettin B, skill", In(B::Ettin, S::B_SHILD, kSkill), Step::None, Op::None, {{kSkill, 0}}},
        {"ettin B, laser", In(B::Ettin, S::B_SHILD, kLaser), Step::None, Op::None, {}},
        {"ettin R, melee", In(B::Ettin, S::R_SHILD, kMelee), Step::None, Op::None, {{kMelee, 0}}},
        {"ettin R, skill", In(B::Ettin, S::R_SHILD, kSkill), Step::None, Op::None, {{kSkill, 3}}},
        // Horned Demon: only a meteor stuns it, once; only skills hurt it while stunned.
        {"demon attacking, meteor", In(B::Horned_Demon, S::ATK, kMeteor), Step::Next, Op::None, {}},
        {"demon attacking, meteor locked",
         In(B::Horned_Demon, S::ATK, kMeteor, true),
         Step::None,
         Op::None,
         {}},
        {"demon attacking, bomb", In(B::Horned_Demon, S::ATK, kBomb), Step::None, Op::None, {}},
        {"demon attacking, skill", In(B::Horned_Demon, S::ATK, kSkill), Step::None, Op::None, {}},
        {"demon stunned, skill", In(B::Horned_Demon, S::STUN, kSkill), Step::None, Op::None, {{kSkill, 2}}},
        {"demon stunned, melee", In(B::Horned_Demon, S::STUN, kMelee), Step::None, Op::None, {}},
        // Gold Dragon: a charged blow breaks the charge or the breath and starts the pattern again.
        {"gold attacking", In(B::Gold_Dragon, S::ATK, kSword), Step::None, Op::None, {{kSword, 0}}},
        {"gold charging, melee", In(B::Gold_Dragon, S::CHARGE, kMelee), Step::None, Op::None, {{kMelee, 0}}},
        {"gold charging, laser", In(B::Gold_Dragon, S::CHARGE, kLaser), Step::First, Op::Next, {{kLaser, 5}}},
        {"gold breathing, sword",
         In(B::Gold_Dragon, S::BREATH, kSword),
         Step::First,
         Op::First,
         {{kSword, 5}}},
        // Green Dragon: a skill while it heals stops the healing.
        {"green healing, skill", In(B::Green_Dragon, S::DEF, kSkill), Step::Next, Op::None, {{kSkill, 0}}},
        {"green healing, melee", In(B::Green_Dragon, S::DEF, kMelee), Step::None, Op::None, {{kMelee, 0}}},
        {"green resting, skill", In(B::Green_Dragon, S::NORMAL, kSkill), Step::None, Op::None, {{kSkill, 0}}},
        {"green attacking", In(B::Green_Dragon, S::ATK, kTap), Step::None, Op::None, {{kTap, 0}}},
        // Purple Dragon: its shield sends half the first hit back and the dragon loses both hits.
        {"purple shield",
         In(B::Purple_Dragon, S::P_SHILD, kMelee),
         Step::None,
         Op::None,
         {{kMelee, 4}, {kMelee, 0}}},
        {"purple fire, skill", In(B::Purple_Dragon, S::ATK, kSkill), Step::None, Op::None, {{kSkill, 0}}},
        {"purple fire, melee", In(B::Purple_Dragon, S::ATK, kMelee), Step::None, Op::None, {}},
        // Red Dragon.
        {"red magic shield, melee", In(B::Red_Dragon, S::M_SHILD, kMelee), Step::None, Op::None, {}},
        {"red magic shield, second power",
         In(B::Red_Dragon, S::M_SHILD, kSword, false, 1),
         Step::None,
         Op::None,
         {}},
        {"red magic shield, third power",
         In(B::Red_Dragon, S::M_SHILD, kLaser, false, 2),
         Step::Rest,
         Op::None,
         {}},
        {"red B shield, melee", In(B::Red_Dragon, S::B_SHILD, kMelee), Step::None, Op::None, {{kMelee, 3}}},
        {"red R shield, skill", In(B::Red_Dragon, S::R_SHILD, kSkill), Step::None, Op::None, {{kSkill, 3}}},
        {"red charging, power", In(B::Red_Dragon, S::CHARGE, kSword), Step::Random, Op::Next, {{kSword, 0}}},
        {"red charging, skill", In(B::Red_Dragon, S::CHARGE, kSkill), Step::None, Op::None, {{kSkill, 0}}},
        {"red breathing, power", In(B::Red_Dragon, S::BREATH, kLaser), Step::Rest, Op::None, {{kLaser, 0}}},
        {"red resting", In(B::Red_Dragon, S::NORMAL, kMelee), Step::None, Op::None, {{kMelee, 0}}},
        {"red attacking", In(B::Red_Dragon, S::ATK, kBomb), Step::None, Op::None, {{kBomb, 0}}},
    };
    for (const Case& c : cases)
        Check(c);
}

// The stun line is the threshold less a tenth of the maximum: 2965 - 296 = 2669. Health has to be
// strictly below it, so 2669 does nothing and 2668 stuns. The line just passed becomes the new
// threshold, and the next one is 2669 - 296 = 2373.
TEST(BossHitRulesTest, TheCycopsIsStunnedOnTheBlowAfterItsHealthFellPastATenthAndOnlyOncePerBlow) {
    struct Threshold {
        const char* what;
        int hp, tempHpMax;
        bool stunned;
        int nextThreshold;
    };
    // hpMax 2965: a tenth is 296 (truncated). The health before the blow is tested.
    const Threshold cases[] = {
        {"above the line", 2700, 2965, false, 2965}, {"on the line", 2669, 2965, false, 2965},
        {"one below", 2668, 2965, true, 2669},       {"two tenths below: one stun", 2000, 2965, true, 2669},
        {"the next line", 2372, 2669, true, 2373},
    };
    for (const Threshold& c : cases) {
        SCOPED_TRACE(c.what);
        // Built by hand and not with In, since here the three health values are what varies.
        const BossHitAnswer a =
            BossHitRules::Answer({B::Cycops, S::NORMAL, kMelee, false, 0, c.hp, 2965, c.tempHpMax});
        EXPECT_EQ(a.step == Step::Next, c.stunned);
        // Without a stun the threshold must come back unchanged, or the next blow would be
        // measured against the wrong line.
        EXPECT_EQ(a.tempHpMax, c.nextThreshold);
        // The blow that stuns is still one plain hit. The critical belongs to hits on a Cycops
        // that is already stunned.
        ASSERT_EQ(a.blowCount, 1);
        EXPECT_EQ(a.blows[0].iOption, 0);
    }
}

// Only the kinds that wear a shield down are counted: with two blows stored, a power blow on the
// golem gives 3 and a melee blow leaves 2. The blow that reaches the limit returns 0 and not the
// limit, so the next shield starts afresh. The limit is five for the golem and the troll but three
// for the Red Dragon.
TEST(BossHitRulesTest, ShieldBlowsAreCountedAndTheCountStartsAgainWhenTheShieldBreaks) {
    struct Count {
        const char* what;
        BossHitInput in;
        int after;
        // The effects to switch off, as a set that Fx builds from one or more of them; 0 stands
        // for none. The Red Dragon's interrupted breath has to clear two at once, its charge and
        // its shot.
        BossFxSet hidden;
    };
    const Count cases[] = {
        {"golem, power", In(B::Mud_Golem, S::W_SHILD, kSword, false, 2), 3, 0},
        {"golem, melee", In(B::Mud_Golem, S::W_SHILD, kMelee, false, 2), 2, 0},
        {"golem, fifth", In(B::Mud_Golem, S::W_SHILD, kSword, false, 4), 0, 0},
        {"troll, skill", In(B::Troll, S::DEF, kSkill, false, 1), 2, 0},
        {"troll, fifth skill", In(B::Troll, S::DEF, kSkill, false, 4), 0, 0},
        {"red, first power", In(B::Red_Dragon, S::M_SHILD, kSword), 1, 0},
        {"red, third power", In(B::Red_Dragon, S::M_SHILD, kSword, false, 2), 0, Fx(BossFx::WShild)},
        {"death, power", In(B::Death, S::W_SHILD, kLaser), 0, Fx(BossFx::WShild)},
        {"red breath, power", In(B::Red_Dragon, S::BREATH, kSword), 0,
         Fx(BossFx::BreathCharge, BossFx::BreathShot)},
    };
    for (const Count& c : cases) {
        SCOPED_TRACE(c.what);
        const BossHitAnswer a = BossHitRules::Answer(c.in);
        EXPECT_EQ(a.blockCount, c.after);
        EXPECT_EQ(a.hide, c.hidden);
    }
    // The fifth skill on a guarding troll also ends its guard at once.
    EXPECT_EQ(BossHitRules::Answer(In(B::Troll, S::DEF, kSkill, false, 4)).state, S::NORMAL);
}

// The lock is the other half of the locked rows in the large table: the stunning blow asks for it,
// and with it set the same blow no longer moves the pattern. The fire depends on both the attack
// kind and the dragon's state.
TEST(BossHitRulesTest, TheHitLockIsSetByTheBlowThatStunsAndTheGreenDragonSpitsFireAtSkills) {
    EXPECT_TRUE(BossHitRules::Answer(In(B::Skeleton_Warrior, S::ATK, kMelee)).setHittLock);
    EXPECT_TRUE(BossHitRules::Answer(In(B::Horned_Demon, S::ATK, kMeteor)).setHittLock);
    // A bomb does not stun the demon, so it must not set the lock, which would keep a following
    // meteor from stunning it.
    EXPECT_FALSE(BossHitRules::Answer(In(B::Horned_Demon, S::ATK, kBomb)).setHittLock);
    EXPECT_TRUE(BossHitRules::Answer(In(B::Green_Dragon, S::DEF, kSkill)).startFire);
    // A resting dragon answers a skill with fire as a healing one does, though in the large table
    // only the healing one also changes step.
    EXPECT_TRUE(BossHitRules::Answer(In(B::Green_Dragon, S::NORMAL, kSkill)).startFire);
    EXPECT_FALSE(BossHitRules::Answer(In(B::Green_Dragon, S::NORMAL, kMelee)).startFire);
    // While the dragon attacks, even a skill starts no fire.
    EXPECT_FALSE(BossHitRules::Answer(In(B::Green_Dragon, S::ATK, kSkill)).startFire);
}

} // namespace
} // namespace corvane
