/*
 * Steps the object's yaw each frame and wraps it at 360, so 356 becomes 4, not 364.
 */
#include "run/Rotation_Ani.h"

#include <cmath>

#include "platform/core/Object.h"
#include "platform/core/Reflection.h"

namespace corvane {

CV_DESCRIBE(Rotation_Ani) {}

void Rotation_Ani::Update() {
    float& yaw = gameObject->localEulerAngles.y;
    yaw = std::fmod(yaw + kDegreesPerFrame, 360.0f);
}

} // namespace corvane
