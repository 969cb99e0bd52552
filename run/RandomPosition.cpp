/*
 * Gives each axis a random phase at Start, then adds a small sine step every frame; the steps add
 * up, as no rest position is kept.
 */
#include "run/RandomPosition.h"

#include <cmath>

#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"

namespace corvane {

CV_DESCRIBE(RandomPosition) {
    t.Field("x", &RandomPosition::x);
    t.Field("y", &RandomPosition::y);
    t.Field("z", &RandomPosition::z);
    t.Field("rangeX", &RandomPosition::rangeX);
    t.Field("rangeY", &RandomPosition::rangeY);
    t.Field("rangeZ", &RandomPosition::rangeZ);
}

void RandomPosition::Start() {
    rangeX = cv::Random::RangeFloat(0, x);
    rangeY = cv::Random::RangeFloat(0, y);
    rangeZ = cv::Random::RangeFloat(0, z);
}

void RandomPosition::Update() {
    auto t = static_cast<float>(cv::Time::GameTime());
    float dt = cv::Time::DeltaTime();
    // Scaled by the frame time twice: the props barely breathe, whatever the amplitude.
    cv::Vec3 sway{std::sin(t + rangeX) * x, std::sin(t + rangeY) * y, std::sin(t + rangeZ) * z};
    // At 60 frames a second dt * dt is 1/3600, so an amplitude of 3 moves at most about 0.0008 in
    // one frame.
    gameObject->Translate(sway * (dt * dt));
}

} // namespace corvane
