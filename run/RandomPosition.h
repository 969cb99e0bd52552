#pragma once
// A gentle drift for scenery props: each axis sways on its own sine, out of step with the others.
#include "platform/core/Component.h"

namespace corvane {

class RandomPosition : public cv::Component {
    CV_TYPE(RandomPosition)
public:
    int fps = 30;                             // kept for the scene files; the drift follows the frame time
    float x = 1, y = 2, z = 3;                // amplitudes
    float rangeX = 0, rangeY = 0, rangeZ = 0; // phase offsets, drawn at start

    void Start() override;
    void Update() override;
};

} // namespace corvane
