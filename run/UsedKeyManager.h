#pragma once
// The used key that pops out of an opened chest: a short picture, thrown up and taken back by the run
// controller after half a second. It has no behaviour of its own.
#include "platform/core/Component.h"

namespace corvane {

class UsedKeyManager : public cv::Component {
    CV_TYPE(UsedKeyManager)
};

} // namespace corvane
