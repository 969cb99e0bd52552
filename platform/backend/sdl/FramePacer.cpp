/*
 * Computes successive frame deadlines and the sleep that stops short of them.
 */
#include "platform/backend/sdl/FramePacer.h"

namespace cv::sdl {

double FramePacer::Next(double now) {
    // A deadline of 0, as after Reset, means none is set.
    const bool fresh = deadline_ <= 0 || now - deadline_ > period_;
    deadline_ = fresh ? now + period_ : deadline_ + period_;
    return deadline_;
}

double FramePacer::SleepSeconds(double now, double deadline) {
    const double sleep = deadline - now - kSpinSeconds;
    return sleep > 0 ? sleep : 0;
}

} // namespace cv::sdl
