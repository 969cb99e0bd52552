#pragma once
// A body moved by the physics step. Velocity is in world units per second (one world unit is
// kLocalUnitsPerWorldUnit stage-local units); each fixed step of dt the step applies gravity, then drag
// (velocity × 1 / (1 + drag × dt)), then moves the object's position by velocity × 360 × dt.
// Only bodies on active objects with the component enabled are integrated; forces change the velocity at
// once, whether or not the object is active.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace cv {

class Rigidbody : public Component {
public:
    ~Rigidbody() override;

    Vec3 velocity; // world units / s
    float mass = 1;
    float drag = 0;
    bool useGravity = true;
    float gravityScale = 1;
    bool isKinematic = false; // not integrated, forces ignored

    // A continuous force over one fixed step, applied now: Δv = F × 0.02 / mass.
    void AddForce(Vec3 force);
    // Δv = F / mass.
    void AddImpulse(Vec3 impulse);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class Physics;
    friend struct PhysicsWorld;
    void Integrate(float dt);
    int32_t index_ = -1;
};

} // namespace cv
