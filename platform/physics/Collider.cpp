/*
 * Ties a collider's registration to its component callbacks and computes its footprint from the
 * object's transform. The footprint is worked out anew on each call, so a moved or turned object
 * needs no update call.
 */
#include "platform/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Object.h"
#include "platform/physics/Physics.h"

namespace cv {
namespace {

struct Placement {
    Vec2 position;
    Vec2 scale;
    float degrees = 0;
};

Placement PlacementOf(const Object* obj) {
    if (!obj)
        return {{0, 0}, {1, 1}, 0};
    const Vec3 p = obj->GetPosition();
    const Vec3 s = obj->GetLossyScale();
    return {p.XY(), {s.x, s.y}, obj->GetWorldRotation()};
}

} // namespace

// Unregister returns early for a collider without a registration, so this may follow OnDisable or
// OnDestroy.
Collider::~Collider() { Physics::Unregister(this); }

void Collider::OnEnable() { Physics::Register(this); }
void Collider::OnDisable() { Physics::Unregister(this); }
void Collider::OnDestroy() { Physics::Unregister(this); }

Shape2D BoxCollider::WorldShape() const {
    const Placement at = PlacementOf(gameObject);
    const Vec2 half{size.x * at.scale.x * 0.5f, size.y * at.scale.y * 0.5f};
    Shape2D s = Shape2D::Box(at.position, half, at.degrees);
    // The offset turns and mirrors with the object.
    const Vec2 local{offset.x * at.scale.x, offset.y * at.scale.y};
    // At 90 degrees axisX is (0, 1) and axisY is (-1, 0), so a local offset of (2, 0) shifts the
    // box by (0, 2).
    const Vec2 shift = s.axisX * local.x + s.axisY * local.y;
    s.center = s.center + shift;
    s.min = s.min + shift;
    s.max = s.max + shift;
    return s;
}

Shape2D CircleCollider::WorldShape() const {
    const Placement at = PlacementOf(gameObject);
    // A box of no size, built only for its axes, so the offset turns exactly as a box collider's
    // does.
    const Shape2D frame = Shape2D::Box(at.position, {0, 0}, at.degrees);
    const Vec2 local{offset.x * at.scale.x, offset.y * at.scale.y};
    const Vec2 center = at.position + frame.axisX * local.x + frame.axisY * local.y;
    return Shape2D::Circle(center, radius * std::max(std::fabs(at.scale.x), std::fabs(at.scale.y)));
}

} // namespace cv
