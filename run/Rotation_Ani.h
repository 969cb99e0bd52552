#pragma once
// Spins its object about the vertical axis, 8 degrees a frame (a turning coin or gem on a prop).
#include "platform/core/Component.h"

namespace corvane {

class Rotation_Ani : public cv::Component {
    CV_TYPE(Rotation_Ani)
public:
    static constexpr float kDegreesPerFrame = 8;
    void Update() override;
};

} // namespace corvane
