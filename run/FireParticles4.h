#pragma once
// Click-to-spawn sparkles: a primary press on a collider leaves a copy of the particle template at the
// point it met, gone 12 s later.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace corvane {

class FireParticles4 : public cv::Component {
    CV_TYPE(FireParticles4)
public:
    static constexpr float kRayLength = 200;
    static constexpr float kLifeSeconds = 12;
    const cv::ObjectTemplate* ParticleA = nullptr; // set by the scene builder

    void Update() override;
};

} // namespace corvane
