#pragma once
// The run's floating texts: damage numbers over whoever took a blow, notices and the kill-streak label.
#include <string>

#include "platform/core/Math.h"

namespace cv {
class Object;
}

namespace corvane {

class FloatingTextPort {
public:
    virtual ~FloatingTextPort() = default;

    // type 0 notice, 1 combo count, 2 warning, 3 score (floats up), 4 green notice; shown t real seconds.
    virtual void PickupMessage(cv::Vec3 pos, const std::string& data, int type, float t) = 0;
    virtual void PickupDamage(int dmg, cv::Object* tempObj, bool bCritical, bool bReturn) = 0;
    virtual void ShowKillLabel(const std::string& text) = 0;
};

} // namespace corvane
