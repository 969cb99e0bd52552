/*
 * Turns forces and impulses into velocity at once, and velocity into movement when the physics
 * step calls Integrate. The component callbacks add the body to the step's list and take it out.
 */
#include "platform/physics/Rigidbody.h"

#include <algorithm>

#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics.h"

namespace cv {
namespace {

// Keeps the divisor positive: a mass of zero or below counts as 1e-7.
float SafeMass(float mass) { return std::max(mass, 1e-7f); }

} // namespace

Rigidbody::~Rigidbody() { Physics::Unregister(this); }

void Rigidbody::OnEnable() { Physics::Register(this); }
void Rigidbody::OnDisable() { Physics::Unregister(this); }
void Rigidbody::OnDestroy() { Physics::Unregister(this); }

void Rigidbody::AddForce(Vec3 force) {
    if (isKinematic)
        return;
    const float dt = Time::FixedDeltaTime();
    const float m = SafeMass(mass);
    // With a fixed step of 0.02, a force of 10 on a mass of 2 adds 0.1.
    velocity += Vec3{force.x * dt / m, force.y * dt / m, force.z * dt / m};
}

void Rigidbody::AddImpulse(Vec3 impulse) {
    if (isKinematic)
        return;
    const float m = SafeMass(mass);
    velocity += Vec3{impulse.x / m, impulse.y / m, impulse.z / m};
}

void Rigidbody::Integrate(float dt) {
    if (isKinematic || !gameObject)
        return;
    if (useGravity)
        velocity.y += Physics::kGravity * gravityScale * dt;
    // Dividing by 1 + drag * dt slows the body without reversing it, however large the drag: 50 at
    // a dt of 0.02 halves the velocity.
    if (drag > 0)
        velocity = velocity * (1.0f / (1.0f + drag * dt));
    const Vec3 delta = velocity * (kLocalUnitsPerWorldUnit * dt);
    if (delta == Vec3{})
        return;
    // Without a parent the local position takes the step directly; a child goes through
    // SetPosition, since its local position is relative to the parent.
    if (!gameObject->parent())
        gameObject->localPosition += delta;
    else
        gameObject->SetPosition(gameObject->GetPosition() + delta);
}

} // namespace cv
