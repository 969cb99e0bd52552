// The time slow on its own: a longer request replaces a shorter one, and the slow ends after its length.
#include <gtest/gtest.h>

#include "run/SlowMotion.h"

namespace {

using corvane::SlowMotion;

TEST(SlowMotionRules, AShorterRequestDuringALongerSlowIsIgnored) {
    SlowMotion slow;
    EXPECT_TRUE(slow.Request(2.0f, 10.0));
    EXPECT_FALSE(slow.Request(1.0f, 10.5));
    EXPECT_TRUE(slow.Request(2.0f, 11.0)) << "an equal length starts it again";
    EXPECT_FALSE(slow.Ends(12.5));
    EXPECT_TRUE(slow.Ends(13.25));
    EXPECT_FALSE(slow.IsActive());
}

TEST(SlowMotionRules, ItEndsOnceOnTheFirstFrameAfterItsLengthAndThenAnyRequestStartsIt) {
    SlowMotion slow;
    EXPECT_FALSE(slow.Ends(100)) << "no slow, nothing ends";
    slow.Request(0.5f, 1.0);
    EXPECT_FALSE(slow.Ends(1.5)) << "exactly its length is not past it";
    EXPECT_TRUE(slow.Ends(1.5625));
    EXPECT_FALSE(slow.Ends(2.0));
    EXPECT_TRUE(slow.Request(0.1f, 3.0));
}

} // namespace
