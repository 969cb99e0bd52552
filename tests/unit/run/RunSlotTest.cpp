// The slot's rules on their own: the tries it counts and the rebirth multiplier.
#include <gtest/gtest.h>

#include <limits>

#include "run/RunSlot.h"

namespace {

using corvane::RunSlot;

TEST(RunSlotRules, EveryEntryCountsOneTryOnTopOfTheStoredOnes) {
    RunSlot slot;
    EXPECT_EQ(slot.CountTry(0), 1);
    // The count comes from the stored value passed in, not from the slot's earlier try: 41 gives
    // 42 although the call before returned 1.
    EXPECT_EQ(slot.CountTry(41), 42);
    EXPECT_EQ(slot.RetryCount(), 42);
    // The count stops at 999999999, so even a stored INT_MAX comes back as that cap instead of
    // overflowing.
    EXPECT_EQ(slot.CountTry(999999998), 999999999);
    EXPECT_EQ(slot.CountTry(999999999), 999999999);
    EXPECT_EQ(slot.CountTry(std::numeric_limits<int>::max()), 999999999);
}

TEST(RunSlotRules, EachRebirthAddsAFifthToTheFigures) {
    const std::pair<int, float> cases[] = {{0, 1.0f}, {1, 1.2f}, {5, 2.0f}};
    for (const auto& [rebirths, rate] : cases) {
        RunSlot slot;
        slot.Open(2, "Slot2_", rebirths);
        // 1.2 has no exact float form, so the comparison allows a few rounding steps.
        EXPECT_FLOAT_EQ(slot.RateRebirthAbility(), rate) << rebirths;
        EXPECT_EQ(slot.Prefix(), "Slot2_");
        EXPECT_EQ(slot.PosSlot(), 2);
    }
}

} // namespace
