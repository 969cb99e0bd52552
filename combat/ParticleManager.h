#pragma once
// Keeps a waterfall's particles running only while the waterfall is inside the visible band, so that the
// scenery scrolling in from the right does not spend particles off screen.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace cv {
class ParticleSystem;
}

namespace corvane {

class ParticleManager : public cv::Component {
public:
    // 1.94 world units either side of the centre.
    static constexpr float kVisibleHalfWidth = 1.94f * cv::kLocalUnitsPerWorldUnit;

    void Update() override;

private:
    cv::ParticleSystem* Particles();
    cv::ParticleSystem* particles = nullptr;
};

} // namespace corvane
