#pragma once
// The 60 per second cap where vsync does not wait: when the frame that just ended may start the next,
// and how to wait until then. The wait sleeps; only the last tenth of a millisecond, where a sleep
// could overshoot, is spun on the clock, so a capped frame costs the processor next to nothing.
namespace cv::sdl {

class FramePacer {
public:
    static constexpr double kSpinSeconds = 0.0001;

    explicit FramePacer(double period) : period_(period) {}
    // The next frame's start for a frame ending at `now`. Deadlines advance by whole periods, so the rate
    // holds even though each sleep wakes a little late; after a stall longer than a period it starts afresh
    // instead of racing to catch up.
    double Next(double now);
    // How long to sleep from `now` towards `deadline`, leaving at most kSpinSeconds to spin (0: spin or go).
    static double SleepSeconds(double now, double deadline);
    void Reset() { deadline_ = 0; }

private:
    double period_;
    double deadline_ = 0;
};

} // namespace cv::sdl
