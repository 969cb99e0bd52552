// The title's colour drift: byte blends a hundredth further each step, a new target on arrival.
#include "frontend/TitleColour.h"

#include <gtest/gtest.h>

#include <deque>

namespace corvane {
namespace {

TitleColour Scripted(std::deque<int>& draws) {
    return TitleColour([&draws] {
        const int v = draws.front();
        draws.pop_front();
        return v;
    });
}

TEST(TitleColourTest, ABlendTruncatesEachChannelAndClampsItsPosition) {
    const Rgba8 a{0, 200, 100, 255}, b{255, 0, 101, 255};
    const struct {
        float t;
        Rgba8 expected;
    } cases[] = {{0, {0, 200, 100}}, {0.5f, {127, 100, 100}}, {0.999f, {254, 0, 100}},
                 {1, {255, 0, 101}}, {-3, {0, 200, 100}},     {7, {255, 0, 101}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.t);
        const Rgba8 got = TitleColour::Lerp(a, b, c.t);
        EXPECT_TRUE(got.SameColour(c.expected)) << int(got.r) << " " << int(got.g) << " " << int(got.b);
    }
}

TEST(TitleColourTest, TheTitleStartsInTheTargetAndSetsOffForANewOneOnArrival) {
    std::deque<int> draws = {10, 20, 30, 110, 120, 130, 5, 6, 7};
    TitleColour title = Scripted(draws);
    title.Pick();
    EXPECT_TRUE(title.lerpedColor.SameColour({110, 120, 130}));
    EXPECT_TRUE(title.Step().SameColour({10, 20, 30})); // the first step is the colour it comes from
    int steps = 1;
    while (title.targetColor.SameColour({110, 120, 130}) && steps < 200) {
        title.Step();
        ++steps;
    }
    // A hundredth a step from 0 to 1, whichever side of 1 the float sum of a hundred hundredths falls.
    EXPECT_GE(steps, 101);
    EXPECT_LE(steps, 102);
    EXPECT_TRUE(title.originColor.SameColour({110, 120, 130}));
    EXPECT_TRUE(title.targetColor.SameColour({5, 6, 7}));
    EXPECT_EQ(title.colorOffset, 0);
    EXPECT_TRUE(draws.empty());
}

} // namespace
} // namespace corvane
