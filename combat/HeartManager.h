#pragma once
// The heart over the princess: when its clip ends it asks the princess (the object "Princess") to hide it.
#include "platform/core/Component.h"
#include "platform/core/Reflection.h"

namespace corvane {

class HeartManager : public cv::Component {
    CV_TYPE(HeartManager)
public:
    // The heart clip's end event.
    void DisableHeart();
};

} // namespace corvane
