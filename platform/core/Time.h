#pragma once
// The two clocks. Game time is scaled by the time scale; real time is not. During fixed steps DeltaTime()
// reads the fixed step (0.02 s).
#include <cstdint>

namespace cv {

class Time {
public:
    static constexpr double kFixedStep = 0.02;
    static constexpr double kMaxFrameDelta = 1.0 / 3.0;

    static float DeltaTime();
    static float RealDelta();
    static double GameTime();
    static double RealTime();
    static float TimeScale();
    static void SetTimeScale(float scale);
    static float FixedDeltaTime() { return static_cast<float>(kFixedStep); }
    static uint64_t FrameCount();
    static bool InFixedStep();
};

} // namespace cv
