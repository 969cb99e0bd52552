#pragma once
// The physics world: the fixed-step hook and the queries. Install() hands the step to the engine, which
// runs it after every FixedUpdate pass of a fixed step (none at time scale 0). One step:
//   1. integrate every registered body;
//   2. find the overlapping pairs of registered colliders (sort and sweep on x, then the exact test);
//   3. for every pair whose overlap began this step, call OnTriggerEnter(other collider) on every active
//      and enabled component of both objects (the lower registration first).
// All pairs are found before any handler runs, so a handler cannot change which events the step delivers;
// a component deactivated by an earlier handler receives nothing more. A pair that stays overlapping gets
// no further event; separating (or leaving the world by deactivation) and overlapping again gives a new one.
//
// Positions are the root's stage-local units (1280 x 720, origin at the centre, y up); touch positions
// are turned into these by the caller. Smaller z is nearer the viewer: "top-most first" means ascending z,
// and among equal z the later-created object first (it is drawn over the earlier one).
#include <cstddef>
#include <limits>
#include <optional>
#include <vector>

#include "platform/core/Math.h"

namespace cv {

class Collider;
class Rigidbody;

struct RaycastHit {
    Collider* collider = nullptr;
    Vec2 point;
    float distance = 0;
};

class Physics {
public:
    static constexpr float kGravity = -9.81f; // world units / s², on y

    // Registers the step with the engine; safe to call again (after every Engine::Reset in tests).
    static void Install();
    // One fixed step with the current Time::DeltaTime(); the engine calls it, tests and benchmarks may.
    static void Step();

    // Colliders containing the point, top-most first; the second form keeps those with minZ <= z <= maxZ.
    static std::vector<Collider*> OverlapPoint(Vec2 point);
    static std::vector<Collider*> OverlapPoint(Vec2 point, float minZ, float maxZ);
    // What a ray into the screen at this point meets first: the top-most collider under it, or null.
    static Collider* TopmostAt(Vec2 point);
    // The first collider along a ray in the plane (ties at one distance: top-most first). A collider
    // containing the origin is hit at distance 0. A zero direction hits nothing.
    static std::optional<RaycastHit> Raycast(Vec2 origin, Vec2 direction,
                                             float maxDistance = std::numeric_limits<float>::infinity());
    // Colliders overlapping an area, top-most first.
    static std::vector<Collider*> OverlapBox(Vec2 center, Vec2 size, float degrees = 0);
    static std::vector<Collider*> OverlapCircle(Vec2 center, float radius);

    static std::size_t ColliderCount();
    static std::size_t BodyCount();
    // Overlapping pairs found by the last step (a measure for benchmarks and tests).
    static std::size_t ContactCount();

private:
    friend class Collider;
    friend class Rigidbody;
    static void Register(Collider* c);
    static void Unregister(Collider* c);
    static void Register(Rigidbody* b);
    static void Unregister(Rigidbody* b);
};

} // namespace cv
