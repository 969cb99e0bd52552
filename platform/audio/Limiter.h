#pragma once
// A look-ahead peak limiter over interleaved frames. The output is the input delayed by the look-ahead
// and multiplied by one gain for all channels (so the stereo image stays): 1 while the input stays under
// the ceiling, and lowered in a straight ramp over the look-ahead before a louder peak arrives, so that
// the peak comes out exactly at the ceiling; afterwards it recovers with the release time. Nothing that
// comes out is ever above the ceiling.
#include <vector>

namespace cv {

class Limiter {
public:
    Limiter(int channels, int sampleRate, float ceiling, float lookaheadSeconds, float releaseSeconds);

    // Limits `frames` frames of `channels` samples in place.
    void Process(float* samples, int frames);
    float Gain() const { return gain_; }
    int LatencyFrames() const { return lookahead_; }
    // The loudest sample it was given and the lowest gain it used since the last call.
    float TakePeakIn();
    float TakeLowestGain();

private:
    int channels_;
    int lookahead_;
    float ceiling_;
    float release_;            // share of the way back to 1 each frame
    std::vector<float> delay_; // (lookahead + 1) frames, a ring
    std::vector<float> need_;  // the gain each of those frames needs
    int at_ = 0;
    float gain_ = 1;
    float peakIn_ = 0;
    float lowestGain_ = 1;
};

} // namespace cv
