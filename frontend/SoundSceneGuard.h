#pragma once
// Sits in the scene that started the loop effect or the ambient loop. The sound player outlives scenes, so
// without it a charge hum or the rain would go on in the next scene with nobody left to stop it.
#include "platform/core/Component.h"

namespace corvane {

class SoundSceneGuard : public cv::Component {
public:
    void OnDestroy() override;
};

} // namespace corvane
