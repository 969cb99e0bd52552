// The bot's play in a try and its rule in the shop.
#include <gtest/gtest.h>

#include "bot/RunPolicy.h"
#include "bot/ShopRule.h"

namespace corvane {
namespace {

TEST(RunPolicyTest, DrinksWhenHealthRunsLowOnceAGap) {
    RunPolicy p;
    RunView v;
    v.hpPotions = 2;
    v.hpFraction = 0.5f;
    EXPECT_FALSE(p.Decide(v).drinkPotion);
    v.hpFraction = 0.3f;
    EXPECT_TRUE(p.Decide(v).drinkPotion);
    v.time = 1;
    EXPECT_FALSE(p.Decide(v).drinkPotion); // the first one has not worked yet
    v.time = 2.5;
    EXPECT_TRUE(p.Decide(v).drinkPotion);
    v.time = 10;
    v.hpPotions = 0;
    EXPECT_FALSE(p.Decide(v).drinkPotion);
}

TEST(RunPolicyTest, KeepsAutomaticAttackOnAndUsesWhatItHolds) {
    RunPolicy p;
    RunView v;
    v.autoAttackOn = false;
    v.specialHeld = true;
    const RunActions a = p.Decide(v);
    EXPECT_TRUE(a.toggleAutoAttack);
    EXPECT_TRUE(a.useSpecial);
    v.time = 0.5;
    EXPECT_FALSE(p.Decide(v).toggleAutoAttack); // a second press would turn it off again
    v.time = 1.5;
    EXPECT_TRUE(p.Decide(v).toggleAutoAttack);
}

TEST(RunPolicyTest, SlidesAndTapsTheAngelAtTheirPace) {
    RunPolicy p;
    RunView v;
    v.groundThingInReach = true;
    v.angelShown = true;
    v.angelRewardButton = 2;
    RunActions a = p.Decide(v);
    EXPECT_TRUE(a.slide);
    EXPECT_TRUE(a.tapAngel);
    EXPECT_TRUE(a.pressAngelReward);
    v.time = 0.1;
    a = p.Decide(v);
    EXPECT_FALSE(a.slide);
    EXPECT_FALSE(a.tapAngel);
    v.time = 0.3;
    EXPECT_TRUE(p.Decide(v).tapAngel);
    v.time = 0.7;
    EXPECT_TRUE(p.Decide(v).slide);
    p.Reset();
    v.time = 0;
    EXPECT_TRUE(p.Decide(v).slide);
}

TEST(RunPolicyTest, CallsAKnownBossOnlyWhenThatPays) {
    struct Case {
        bool button, beaten, lost;
        float hp;
        bool calls;
    };
    const Case cases[] = {
        {true, true, false, 1.0f, true},   {true, true, false, 0.95f, true}, // beaten before, fit
        {true, false, false, 1.0f, false},                                   // never beaten: walk and earn
        {true, true, true, 1.0f, false},                                     // the last call was lost
        {true, true, false, 0.6f, false},                                    // the hero is hurt
        {false, true, false, 1.0f, false},                                   // no button
    };
    for (const Case& c : cases) {
        RunPolicy p;
        RunView v;
        v.bossButtonShown = c.button;
        v.bossBeatenBefore = c.beaten;
        v.lastCallLost = c.lost;
        v.hpFraction = c.hp;
        EXPECT_EQ(p.Decide(v).callBoss, c.calls) << c.beaten << c.lost << " " << c.hp;
    }
    RunPolicy p;
    RunView v;
    v.bossButtonShown = true;
    v.bossBeatenBefore = true;
    EXPECT_TRUE(p.Decide(v).callBoss);
    EXPECT_FALSE(p.Decide(v).callBoss); // once a try
}

// Only a charged blow breaks a boss's wall: the button goes down while the wall stands, comes up once the
// charge is full (or it never comes), and goes down again after a short gap while the wall still stands.
TEST(RunPolicyTest, HoldsTheAttackButtonForAFullChargeWhileTheBossHidesBehindItsWall) {
    RunPolicy p;
    RunView v;
    EXPECT_FALSE(p.Decide(v).holdAttack); // no wall: automatic attack is enough
    v.bossWallShown = true;
    EXPECT_TRUE(p.Decide(v).holdAttack);
    EXPECT_TRUE(p.AttackHeld());
    v.time = 1.0;
    RunActions a = p.Decide(v);
    EXPECT_FALSE(a.holdAttack);
    EXPECT_FALSE(a.releaseAttack); // not charged yet
    v.time = 1.6;
    v.chargeFull = true;
    EXPECT_TRUE(p.Decide(v).releaseAttack);
    EXPECT_FALSE(p.AttackHeld());
    v.chargeFull = false;
    v.time = 1.8;
    EXPECT_FALSE(p.Decide(v).holdAttack); // the blow is on its way
    v.time = 2.2;
    EXPECT_TRUE(p.Decide(v).holdAttack);
    v.time = 5.3; // a charge that never comes (the hero was stopped): let go all the same
    EXPECT_TRUE(p.Decide(v).releaseAttack);
    v.bossWallShown = false;
    v.time = 10;
    EXPECT_FALSE(p.Decide(v).holdAttack);
}

// Behind its guard the Skeleton Warrior takes nothing, and a blow in the second it lowers the guard stuns
// it: the charge is held through the guard and let go as the guard drops.
TEST(RunPolicyTest, HoldsAFullChargeThroughTheGuardAndLetsItGoAsTheGuardDrops) {
    RunPolicy p;
    RunView v;
    v.bossGuardShown = true;
    EXPECT_TRUE(p.Decide(v).holdAttack);
    v.time = 1.5;
    v.chargeFull = true;
    EXPECT_FALSE(p.Decide(v).releaseAttack); // the guard still stands
    v.time = 4.0;
    EXPECT_FALSE(p.Decide(v).releaseAttack);
    v.bossGuardShown = false;
    v.time = 4.1;
    EXPECT_TRUE(p.Decide(v).releaseAttack);
    // A guard that never drops (the hero stopped) does not hold the button for ever.
    v.bossGuardShown = true;
    v.chargeFull = false;
    v.time = 5;
    EXPECT_TRUE(p.Decide(v).holdAttack);
    v.chargeFull = true;
    v.time = 5 + RunPolicy::kMaxGuardHold;
    EXPECT_TRUE(p.Decide(v).releaseAttack);
}

// A dragon's breath, gathering or let out, is cut short by a charged blow: the button goes down for it as
// for a wall, and stays up once the breath is over.
TEST(RunPolicyTest, HoldsTheAttackButtonWhileADragonGathersOrBreathesItsFire) {
    RunPolicy p;
    RunView v;
    v.bossBreathShown = true;
    EXPECT_TRUE(p.Decide(v).holdAttack);
    v.time = 1.5;
    v.chargeFull = true;
    EXPECT_TRUE(p.Decide(v).releaseAttack);
    v.chargeFull = false;
    v.bossBreathShown = false;
    v.time = 3;
    EXPECT_FALSE(p.Decide(v).holdAttack);
}

TEST(RunPolicyTest, CastsTheLightningWhileTheBossIsStunnedOrHeals) {
    RunPolicy p;
    RunView v;
    EXPECT_FALSE(p.Decide(v).castLightning);
    v.bossStunShown = true;
    EXPECT_TRUE(p.Decide(v).castLightning);
    v.time = 0.2;
    EXPECT_FALSE(p.Decide(v).castLightning);
    v.time = 0.6;
    EXPECT_TRUE(p.Decide(v).castLightning);
    v.bossStunShown = false;
    v.time = 2;
    EXPECT_FALSE(p.Decide(v).castLightning);
    v.bossHealingShown = true;
    EXPECT_TRUE(p.Decide(v).castLightning);
}

TEST(ShopRuleTest, CheapestStatisticThenEquipmentThenPotion) {
    using K = ShopOffer::Kind;
    const std::vector<ShopOffer> offers = {{K::Potion, "potion", 20, false},
                                           {K::Equipment, "sword", 300, false},
                                           {K::Equipment, "helmet", 150, false},
                                           {K::Statistic, "str", 5, true},
                                           {K::Statistic, "end", 3, true}};
    EXPECT_EQ(ShopRule::Pick(offers, 1000, 10), 4u); // endurance: the cheapest level, in gems
    EXPECT_EQ(ShopRule::Pick(offers, 1000, 2), 2u);  // no level affordable: the cheaper upgrade
    EXPECT_EQ(ShopRule::Pick(offers, 100, 0), 0u);   // only the potion
    EXPECT_EQ(ShopRule::Pick(offers, 10, 0), std::nullopt);
    EXPECT_EQ(ShopRule::Pick({}, 1000, 1000), std::nullopt);
}

} // namespace
} // namespace corvane
