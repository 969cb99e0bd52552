#pragma once
// The run's effects pool as the run uses it: pooling the effect templates at the start, and an effect
// played at a place for its life.
#include <string>

#include "platform/core/Math.h"

namespace cv {
class Object;
}

namespace corvane {

class EffectPort {
public:
    virtual ~EffectPort() = default;

    virtual void LoadFx() = 0;
    // Null for a name without a template; taken back after life seconds of game time.
    virtual cv::Object* Play_Fx(const std::string& name, cv::Vec3 pos, float life) = 0;
};

} // namespace corvane
