// The camera shake on its own: its intensity falls by its decay each frame, and a new shake replaces it.
#include <gtest/gtest.h>

#include "run/CameraShake.h"

namespace {

using corvane::CameraShake;

TEST(CameraShakeRules, TheIntensityFallsByItsDecayUntilTheCameraRests) {
    CameraShake shake;
    shake.SetOrigin({0, 0, -10});
    EXPECT_FLOAT_EQ(shake.Step(), 0);
    shake.Start(0.5f, 0.25f);
    EXPECT_FLOAT_EQ(shake.Step(), 0.5f);
    EXPECT_FLOAT_EQ(shake.Step(), 0.25f);
    EXPECT_FLOAT_EQ(shake.Step(), 0);
    EXPECT_EQ(shake.Origin(), (cv::Vec3{0, 0, -10}));
}

TEST(CameraShakeRules, ANewShakeReplacesTheRunningOneAndANoDecayShakeGoesOn) {
    CameraShake shake;
    shake.Start(1.0f, 0.5f);
    shake.Step();
    shake.Start(0.2f, 0);
    for (int i = 0; i < 100; ++i)
        ASSERT_FLOAT_EQ(shake.Step(), 0.2f);
    shake.Start(-1, 0);
    EXPECT_FLOAT_EQ(shake.Step(), 0) << "a negative intensity is no shake";
}

} // namespace
