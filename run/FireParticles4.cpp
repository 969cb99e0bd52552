#include "run/FireParticles4.h"

#include "platform/core/Reflection.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace corvane {

CV_DESCRIBE(FireParticles4) {}

void FireParticles4::Update() {
    if (!ParticleA)
        return;
    for (const cv::Touch& touch : cv::Input::Touches()) {
        if (touch.fingerId != 0 || touch.phase != cv::TouchPhase::BEGAN)
            continue;
        // A ray straight into the screen meets the top-most collider under the pointer at once, well
        // inside the ray's length.
        cv::Vec2 point = touch.position - cv::Vec2{cv::kCanvasWidth / 2, cv::kCanvasHeight / 2};
        cv::Collider* hit = cv::Physics::TopmostAt(point);
        if (!hit)
            continue;
        cv::Object* copy = cv::Object::Instantiate(*ParticleA);
        copy->SetPosition({point.x, point.y, hit->gameObject->GetPosition().z});
        copy->localEulerAngles = {};
        Invoke("DestroyParticle", kLifeSeconds, [copy] { cv::Object::Destroy(copy); });
    }
}

} // namespace corvane
