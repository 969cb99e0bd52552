#include "platform/audio/Limiter.h"

#include <algorithm>
#include <cmath>

namespace cv {

Limiter::Limiter(int channels, int sampleRate, float ceiling, float lookaheadSeconds, float releaseSeconds)
    : channels_(std::max(channels, 1)),
      lookahead_(
          std::max(1, static_cast<int>(std::lround(lookaheadSeconds * static_cast<float>(sampleRate))))),
      ceiling_(ceiling),
      release_(1.0f - std::exp(-1.0f / std::max(1.0f, releaseSeconds * static_cast<float>(sampleRate)))),
      delay_(static_cast<std::size_t>(lookahead_ + 1) * channels_, 0.0f),
      need_(static_cast<std::size_t>(lookahead_ + 1), 1.0f) {}

void Limiter::Process(float* samples, int frames) {
    const int ring = lookahead_ + 1;
    for (int f = 0; f < frames; ++f) {
        float* frame = samples + static_cast<std::ptrdiff_t>(f) * channels_;
        float peak = 0;
        for (int c = 0; c < channels_; ++c)
            peak = std::max(peak, std::fabs(frame[c]));
        peakIn_ = std::max(peakIn_, peak);
        // The newest frame goes in where the oldest, now due out, is.
        const int newest = at_;
        const int oldest = (at_ + 1) % ring;
        need_[newest] = peak > ceiling_ ? ceiling_ / peak : 1.0f;
        // Each frame k ahead of the one going out allows a gain that falls in a straight line to what it
        // needs: 1 a look-ahead before it, exactly its need when it goes out.
        float target = 1.0f;
        for (int k = 0; k <= lookahead_; ++k) {
            const float need = need_[(oldest + k) % ring];
            if (need < 1.0f)
                target = std::min(target, need + (1.0f - need) * static_cast<float>(k) / lookahead_);
        }
        gain_ = std::min(target, gain_ + (1.0f - gain_) * release_);
        lowestGain_ = std::min(lowestGain_, gain_);
        float* out = &delay_[static_cast<std::size_t>(oldest) * channels_];
        float* in = &delay_[static_cast<std::size_t>(newest) * channels_];
        for (int c = 0; c < channels_; ++c)
            in[c] = frame[c];
        // The oldest frame is read after the newest is stored: with a look-ahead of one they are apart.
        for (int c = 0; c < channels_; ++c)
            frame[c] = std::clamp(out[c] * gain_, -ceiling_, ceiling_);
        at_ = oldest;
    }
}

float Limiter::TakePeakIn() {
    float p = peakIn_;
    peakIn_ = 0;
    return p;
}

float Limiter::TakeLowestGain() {
    float g = lowestGain_;
    lowestGain_ = gain_;
    return g;
}

} // namespace cv
