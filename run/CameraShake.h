#pragma once
// The camera's shake: an intensity in world units that falls by its decay every frame, around the camera's
// place at the start of the run (the run draws the world's layers that far off; the camera stays). A new
// shake replaces the running one.
#include "platform/core/Math.h"

namespace corvane {

class CameraShake {
public:
    void SetOrigin(cv::Vec3 origin) { origin_ = origin; }
    cv::Vec3 Origin() const { return origin_; }
    void Start(float intensity, float decay) {
        intensity_ = intensity;
        decay_ = decay;
    }
    // This frame's intensity (0: the camera rests at its origin); the next frame's is one decay less.
    float Step() {
        if (intensity_ <= 0)
            return 0;
        const float now = intensity_;
        intensity_ -= decay_;
        return now;
    }

private:
    friend class GameManager; // publishes the design's field names

    cv::Vec3 origin_;     // originPosition, stage-local units
    float intensity_ = 0; // shake_intensity
    float decay_ = 0;     // shake_decay
};

} // namespace corvane
