// The limiter at the end of the mix: transparent under its ceiling, never above it, smooth on the way down
// and back, and one gain for both channels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <vector>

#include "platform/audio/Limiter.h"

namespace {

using namespace cv;

constexpr int kRate = 44100;
constexpr float kCeiling = 0.891f;

Limiter Make(int channels = 1) { return Limiter(channels, kRate, kCeiling, 0.002f, 0.12f); }

std::vector<float> Signal(int frames, const std::function<float(int)>& at) {
    std::vector<float> s(frames);
    for (int i = 0; i < frames; ++i)
        s[i] = at(i);
    return s;
}

float Sine(int i, float amplitude, float hz = 440) {
    return amplitude * std::sin(2 * static_cast<float>(M_PI) * hz * static_cast<float>(i) / kRate);
}

TEST(LimiterTest, UnderTheCeilingTheSignalOnlyComesOutLater) {
    Limiter limiter = Make();
    const int lag = limiter.LatencyFrames();
    EXPECT_EQ(lag, 88);
    std::vector<float> in = Signal(4000, [](int i) { return Sine(i, 0.85f); });
    std::vector<float> out = in;
    // In uneven blocks, as the audio device asks for them.
    for (int at = 0, n = 1; at < static_cast<int>(out.size()); at += n, n = n * 3 % 1000 + 1)
        limiter.Process(out.data() + at, std::min(n, static_cast<int>(out.size()) - at));
    for (int i = 0; i < lag; ++i)
        ASSERT_EQ(out[i], 0.0f);
    for (int i = lag; i < static_cast<int>(out.size()); ++i)
        ASSERT_EQ(out[i], in[i - lag]) << i;
    EXPECT_EQ(limiter.Gain(), 1.0f);
}

TEST(LimiterTest, NothingLeavesAboveTheCeilingAndAPeakLeavesAtIt) {
    std::mt19937 draws(7);
    std::uniform_real_distribution<float> noise(-4, 4);
    struct Case {
        const char* name;
        std::vector<float> in;
    };
    const Case cases[] = {
        {"sine at four times full scale", Signal(20000, [](int i) { return Sine(i, 4.0f); })},
        {"square at twice", Signal(20000, [](int i) { return (i / 50) % 2 ? 2.0f : -2.0f; })},
        {"one click of three", Signal(20000, [](int i) { return i == 5000 ? 3.0f : 0.1f; })},
        {"loud noise", Signal(20000, [&](int) { return noise(draws); })},
        {"a burst on quiet music",
         Signal(20000,
                [](int i) { return Sine(i, 0.3f, 220) + (i > 8000 && i < 8400 ? Sine(i, 3.0f, 97) : 0); })},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Limiter limiter = Make();
        std::vector<float> out = c.in;
        limiter.Process(out.data(), static_cast<int>(out.size()));
        float peak = 0;
        for (float v : out)
            peak = std::max(peak, std::fabs(v));
        EXPECT_LE(peak, kCeiling);
        // Held at the ceiling, not pushed below it.
        EXPECT_GT(peak, kCeiling * 0.999f);
        EXPECT_GT(limiter.TakePeakIn(), kCeiling);
        EXPECT_LT(limiter.TakeLowestGain(), 1.0f);
    }
}

TEST(LimiterTest, TheGainRampsDownBeforeAPeakAndRecoversAfter) {
    Limiter limiter = Make();
    // A steady level, a loud stretch, the steady level again: the output shows the gain itself.
    std::vector<float> in = Signal(40000, [](int i) { return i >= 10000 && i < 10500 ? 2.0f : 0.5f; });
    std::vector<float> out = in;
    limiter.Process(out.data(), static_cast<int>(out.size()));
    const int lag = limiter.LatencyFrames();
    std::vector<float> gain(out.size(), 1.0f);
    for (std::size_t i = lag; i < out.size(); ++i)
        gain[i] = out[i] / in[i - lag];
    // Untouched well before; down to what the loud stretch needs by the time it comes out, in a straight
    // ramp of about the look-ahead's length with no step larger than that ramp's.
    EXPECT_FLOAT_EQ(gain[9999], 1.0f); // the loud stretch goes in at 10000 and out a look-ahead later
    EXPECT_LT(gain[10002], 1.0f);
    EXPECT_NEAR(gain[10000 + lag], kCeiling / 2.0f, 1e-4);
    float biggestStep = 0;
    for (std::size_t i = lag + 1; i < gain.size(); ++i)
        biggestStep = std::max(biggestStep, std::fabs(gain[i] - gain[i - 1]));
    EXPECT_LE(biggestStep, (1 - kCeiling / 2.0f) / lag + 1e-4f);
    // Back up after: halfway within about a release time, nearly all the way after five.
    const int end = 10500 + lag;
    EXPECT_LT(gain[end + 100], 0.6f);
    EXPECT_GT(gain[end + static_cast<int>(0.12f * kRate)], 0.7f);
    EXPECT_GT(gain[end + static_cast<int>(0.6f * kRate)], 0.99f);
    for (int i = end + 1; i < end + 20000; ++i)
        ASSERT_GE(gain[i], gain[i - 1] - 1e-6f);
}

TEST(LimiterTest, BothChannelsShareOneGain) {
    Limiter limiter = Make(2);
    std::vector<float> stereo(2 * 8000);
    for (int i = 0; i < 8000; ++i) {
        stereo[2 * i] = Sine(i, 3.0f);     // loud on the left
        stereo[2 * i + 1] = Sine(i, 0.3f); // quiet on the right
    }
    std::vector<float> out = stereo;
    limiter.Process(out.data(), 8000);
    const int lag = limiter.LatencyFrames();
    for (int i = lag + 1000; i < 8000; i += 37) {
        if (std::fabs(stereo[2 * (i - lag)]) < 0.1f)
            continue;
        EXPECT_NEAR(out[2 * i] / stereo[2 * (i - lag)], out[2 * i + 1] / stereo[2 * (i - lag) + 1], 1e-4)
            << i;
    }
}

} // namespace
