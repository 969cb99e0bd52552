// Health and mana: a blow stops at 0, healing at the maximum, a skill is paid only in full, mana comes back
// a point at a time up to the maximum, a new maximum health keeps the hero's share, and sums stop at the
// ends of the int range.
#include "combat/Vitals.h"

#include <gtest/gtest.h>

#include <limits>

namespace corvane {
namespace {

// The largest int serves as the edge case: one more point, or a product taken in plain int, would
// overflow.
constexpr int kMax = std::numeric_limits<int>::max();

// Builds vitals from raw values. Set must not clamp to the maximum: the current value is written
// before its maximum, and some tests start above it, such as 200 mana of 120.
Vitals With(int curHp, int hpMax, int curMp = 100, int mpMax = 100) {
    Vitals v;
    v.Set(Vital::CurHp, curHp);
    v.Set(Vital::HpMax, hpMax);
    v.Set(Vital::CurMp, curMp);
    v.Set(Vital::MpMax, mpMax);
    return v;
}

TEST(VitalsTest, ABlowNeverTakesHealthBelowZeroAndAGainHasNoUpperBound) {
    struct Case {
        int curHp, add, after;
    };
    // AddHp has a floor but ignores the maximum of 100: 100 + 50 gives 150, while 50 - 5000 gives
    // 0. Adding kMax to 100 stops at kMax instead of wrapping to a negative number.
    const Case cases[] = {{100, -30, 70}, {50, -5000, 0}, {100, 50, 150}, {100, kMax, kMax}, {0, -1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.add);
        Vitals v = With(c.curHp, 100);
        v.AddHp(c.add);
        EXPECT_EQ(v.CurHp(), c.after);
    }
}

TEST(VitalsTest, HealingAddsItsShareOfTheMaximumAndStopsThere) {
    struct Case {
        int cur, max, rate, after;
    };
    // The rate is a percentage of the maximum, rounded down: 10% of 333 is 33, so 1 becomes 34.
    // From 800 of 1000, a heal of 500 stops at 1000. The kMax row fails if maximum times rate is
    // computed in int.
    const Case cases[] = {{300, 1000, 50, 800}, {800, 1000, 50, 1000}, {10, 100, 50, 60},
                          {1, 333, 10, 34},     {0, kMax, 100, kMax},  {50, 100, 0, 50}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cur);
        Vitals hp = With(c.cur, c.max);
        hp.HealHp(c.rate);
        EXPECT_EQ(hp.CurHp(), c.after);
        // The same row runs through mana with health left full, which holds both heals to one
        // rule.
        Vitals mp = With(100, 100, c.cur, c.max);
        mp.HealMp(c.rate);
        EXPECT_EQ(mp.CurMp(), c.after);
    }
}

TEST(VitalsTest, TheSkillIsPaidOnlyInFull) {
    // With a cost of 30, 40 mana pays once and leaves 10. The second attempt is refused and must
    // not take the remaining 10.
    Vitals v = With(100, 100, 40, 100);
    EXPECT_TRUE(v.CanPaySkill());
    EXPECT_TRUE(v.PaySkill());
    EXPECT_EQ(v.CurMp(), 10);
    EXPECT_FALSE(v.CanPaySkill());
    EXPECT_FALSE(v.PaySkill());
    EXPECT_EQ(v.CurMp(), 10);
    // Exactly the cost is enough, and paying it leaves 0.
    v.Set(Vital::CurMp, 30);
    EXPECT_TRUE(v.PaySkill());
    EXPECT_EQ(v.CurMp(), 0);
}

TEST(VitalsTest, ManaComesBackAPointAtATimeUntilAnotherWouldPassTheMaximum) {
    Vitals v = With(100, 100, 98, 100);
    EXPECT_FALSE(v.ManaRefilled());
    v.GainManaPoint();
    EXPECT_FALSE(v.ManaRefilled());
    v.GainManaPoint();
    EXPECT_EQ(v.CurMp(), 100);
    EXPECT_TRUE(v.ManaRefilled());
    // ManaRefilled is more than a query: it also writes the clamped value back, so calling it can
    // change CurMp.
    v.Set(Vital::CurMp, 150); // above its maximum: brought down to it
    EXPECT_TRUE(v.ManaRefilled());
    EXPECT_EQ(v.CurMp(), 100);
    // At kMax a test of the form "current + 1 > maximum" would overflow, so both the check and the
    // gain have to cope with this value.
    v.Set(Vital::MpMax, kMax);
    v.Set(Vital::CurMp, kMax);
    EXPECT_TRUE(v.ManaRefilled());
    v.GainManaPoint();
    EXPECT_EQ(v.CurMp(), kMax);
}

TEST(VitalsTest, FillAndTheMaximaBoundBothVitals) {
    // Health below its maximum is left at 40 while mana drops from 200 to 120. Fill then raises
    // health to 100, which KeepWithinMaxima must not do.
    Vitals v = With(40, 100, 200, 120);
    v.KeepWithinMaxima();
    EXPECT_EQ(v.CurHp(), 40);
    EXPECT_EQ(v.CurMp(), 120);
    v.Fill();
    EXPECT_EQ(v.CurHp(), 100);
    EXPECT_EQ(v.CurMp(), 120);
}

TEST(VitalsTest, ANewMaximumHealthKeepsTheSharePreviouslyHeld) {
    struct Case {
        int cur, oldMax, newMax, after;
    };
    // The new health is current times new maximum over old maximum, rounded down: 50 * 134 / 100 =
    // 67 and 1 * 100 / 3 = 33. An old maximum of 0 has no share to keep, so 70 stays. The kMax row
    // needs a product wider than int.
    const Case cases[] = {{50, 100, 134, 67},
                          {100, 100, 134, 134},
                          {1, 3, 100, 33},
                          {70, 0, 134, 70},
                          {kMax, kMax, kMax, kMax}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.newMax);
        Vitals v = With(c.cur, c.oldMax);
        v.RescaleHp(c.newMax);
        EXPECT_EQ(v.HpMax(), c.newMax);
        EXPECT_EQ(v.CurHp(), c.after);
    }
}

TEST(VitalsTest, TheBarsShowTheShareAndCurOverMax) {
    Vitals v = With(50, 100, 60, 100);
    EXPECT_FLOAT_EQ(v.HpFill(), 0.5f);
    EXPECT_FLOAT_EQ(v.MpFill(), 0.6f);
    EXPECT_EQ(v.HpText(), "50/100");
    EXPECT_EQ(v.MpText(), "60/100");
    // A maximum of 0 must give an empty bar rather than a division by zero.
    EXPECT_FLOAT_EQ(With(50, 0).HpFill(), 0.0f) << "no maximum, no fill";
}

TEST(VitalsTest, AFreshHeroHasAHundredOfEachAndASkillCostsThirty) {
    const Vitals v;
    EXPECT_EQ(v.CurHp(), 100);
    EXPECT_EQ(v.HpMax(), 100);
    EXPECT_EQ(v.CurMp(), 100);
    EXPECT_EQ(v.MpMax(), 100);
    EXPECT_EQ(v.MpCost(), 30);
}

} // namespace
} // namespace corvane
