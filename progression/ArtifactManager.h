#pragma once
// On the found-artifact popup: its clip "artifact" plays at half speed and, at its end, closes the popup.
#include "platform/core/Component.h"
#include "platform/core/Reflection.h"

namespace corvane {

class ArtifactManager : public cv::Component {
    CV_TYPE(ArtifactManager)
public:
    static constexpr float kClipSpeed = 0.5f;
    void Start() override;
    void StopArtifact();
};

} // namespace corvane
