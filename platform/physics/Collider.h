#pragma once
// A 2D collider on an object. While its object is active and the component enabled it takes part in the
// physics step (trigger contacts) and in point, ray and area queries; deactivating, disabling or destroying
// it takes it out at once, so a later activation on top of another collider starts a new contact.
//
// Sizes and offsets are in the object's own units and follow its position, lossy scale and rotation.
// Trigger-enter events go to the components of the collider's own object. A pair is reported when at
// least one of the two is a trigger; this engine has no solid response, so a non-trigger collider only
// matters to queries and to trigger colliders. Subclasses that override OnEnable/OnDisable/OnDestroy must
// call these.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/Shape.h"

namespace cv {

class Collider : public Component {
public:
    ~Collider() override;

    Vec2 offset;
    bool isTrigger = true;

    // The footprint with the object's current transform, in the root's stage-local units.
    virtual Shape2D WorldShape() const = 0;
    bool OverlapPoint(Vec2 point) const { return WorldShape().Contains(point); }

    // Registered with the physics world (active, enabled, not being destroyed).
    bool IsRegistered() const { return serial_ != 0; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class Physics;
    friend struct PhysicsWorld;
    uint32_t serial_ = 0; // fresh for every registration: contacts remembered by serial end with it
    int32_t index_ = -1;  // slot in the world's list
};

// A box of `size` (default one unit: a unit quad scaled by the object, like a sprite).
class BoxCollider : public Collider {
public:
    Vec2 size{1, 1};
    Shape2D WorldShape() const override;
};

// A circle of `radius`, scaled by the larger of the object's x and y scale.
class CircleCollider : public Collider {
public:
    float radius = 0.5f;
    Shape2D WorldShape() const override;
};

} // namespace cv
