// The slot's rules on their own: the stage it trusts, the tries it counts and the rebirth multiplier.
#include <gtest/gtest.h>

#include "run/RunSlot.h"

namespace {

using corvane::RunSlot;

TEST(RunSlotRules, AStoredStageOutsideTheTwelveIsPlayedAsTheFirst) {
    struct Case {
        int stored, posStage;
        bool trusted;
    };
    const Case cases[] = {{0, 0, true}, {11, 11, true}, {12, 0, false}, {-1, 0, false}, {1 << 30, 0, false}};
    for (const Case& c : cases) {
        RunSlot slot;
        EXPECT_EQ(slot.SetStage(c.stored), c.trusted) << c.stored;
        EXPECT_EQ(slot.PosStage(), c.posStage) << c.stored;
        EXPECT_EQ(slot.Stage(), c.posStage + 1) << c.stored;
    }
}

TEST(RunSlotRules, EveryEntryCountsOneTryOnTopOfTheStoredOnes) {
    RunSlot slot;
    EXPECT_EQ(slot.CountTry(0), 1);
    EXPECT_EQ(slot.CountTry(41), 42);
    EXPECT_EQ(slot.RetryCount(), 42);
}

TEST(RunSlotRules, EachRebirthAddsAFifthToTheFigures) {
    const std::pair<int, float> cases[] = {{0, 1.0f}, {1, 1.2f}, {5, 2.0f}};
    for (const auto& [rebirths, rate] : cases) {
        RunSlot slot;
        slot.Open(2, "Slot2_", rebirths);
        EXPECT_FLOAT_EQ(slot.RateRebirthAbility(), rate) << rebirths;
        EXPECT_EQ(slot.Prefix(), "Slot2_");
        EXPECT_EQ(slot.PosSlot(), 2);
    }
}

} // namespace
