/*
 * Holds the registered colliders and bodies, runs the fixed step over them and answers point, ray
 * and area queries from the same collider list. A step moves the bodies, sweeps for overlapping
 * pairs, picks out those absent from the previous step's key set and then calls the trigger
 * handlers. Queries compute footprints afresh, so they see the current transforms and not those of
 * the last step. Contacts are remembered by registration serial, because a collider's list slot
 * can change whenever another one leaves.
 */
#include "platform/physics/Physics.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace cv {
namespace {

// Keys of overlapping pairs, for "was this pair overlapping last step?": open addressing, rebuilt each step.
class PairSet {
public:
    // The size is a power of two, so that the mask can stand in for a modulo, and at least twice
    // the count, so that free slots remain to end a probe. For 20 keys it grows 16, 32, 64.
    void Rebuild(const uint64_t* keys, std::size_t count) {
        std::size_t size = 16;
        while (size < count * 2)
            size *= 2;
        slots_.assign(size, 0); // keeps its capacity: no allocation once the set has been this large
        mask_ = size - 1;
        for (std::size_t i = 0; i < count; ++i) {
            std::size_t at = Hash(keys[i]);
            // Linear probing: a taken slot sends the key to the next one, wrapping at the end. An
            // equal key also stops the search, so a duplicate takes no second slot.
            while (slots_[at] != 0 && slots_[at] != keys[i])
                at = (at + 1) & mask_;
            slots_[at] = keys[i];
        }
    }
    bool Contains(uint64_t key) const {
        // Before the first Rebuild there is no slot to index, and every key counts as absent.
        if (slots_.empty())
            return false;
        for (std::size_t at = Hash(key);; at = (at + 1) & mask_) {
            if (slots_[at] == key)
                return true;
            if (slots_[at] == 0)
                return false;
        }
    }

private:
    std::size_t Hash(uint64_t key) const {
        // The upper half of the product depends on both serials of the key; the shift brings it
        // down to where the mask picks the slot.
        return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & mask_;
    }
    std::vector<uint64_t> slots_; // 0 is free: a key holds two serials of at least 1
    std::size_t mask_ = 0;
};

} // namespace

struct PhysicsWorld {
    // A collider's state as read at the start of FindPairs, so that the sweep computes each
    // footprint once however many pairs it tests.
    struct Proxy {
        Shape2D shape;
        Collider* collider;
        const Object* object;
        uint32_t serial;
        bool trigger;
    };
    // What the sweep reads, packed and sorted by the left edge.
    struct Span {
        float minX, maxX, minY, maxY;
        uint32_t proxy;
    };
    struct Pair {
        uint64_t key;
        Collider* a; // the lower serial
        Collider* b;
    };

    std::vector<Collider*> colliders;
    std::vector<Rigidbody*> bodies;
    uint32_t nextSerial = 1;

    // Step scratch, kept between steps so that a step allocates nothing once warm.
    std::vector<Proxy> proxies;
    std::vector<Span> spans;
    std::vector<Pair> current;
    std::vector<uint64_t> currentKeys;
    PairSet previous;
    std::vector<Pair> began;

    // The lower serial goes in the upper half, so both orders of a pair give one key: serials 3
    // and 7 yield (3 << 32) | 7 either way. Sorting by key therefore orders by the lower serial,
    // then by the higher.
    static uint64_t Key(uint32_t a, uint32_t b) {
        if (a > b)
            std::swap(a, b);
        return (static_cast<uint64_t>(a) << 32) | b;
    }

    void FindPairs();
    void CollectBegan();
    static void Deliver(Object* receiver, Collider& other);
};

namespace {

// Never destroyed: components freed during static teardown may still unregister.
PhysicsWorld& World() {
    static PhysicsWorld* world = new PhysicsWorld();
    return *world;
}

// Top-most first: nearer the viewer (smaller z), then the later-created object.
bool DrawnAbove(const Collider* a, float za, const Collider* b, float zb) {
    if (za != zb)
        return za < zb;
    return a->gameObject->InstanceId() > b->gameObject->InstanceId();
}

// A position gone bad (NaN) would break the orderings of the sweep and the queries: such a collider is
// left out.
bool IsValid(const Shape2D& s) { return s.min.x <= s.max.x && s.min.y <= s.max.y; }

// Carries z along so that the sort need not ask the objects for their positions at each
// comparison.
struct QueryHit {
    Collider* collider;
    float z;
};

// A linear scan over all registered colliders: those with valid bounds that pass the test, and the
// z range if asked for, are collected and then sorted top-most first.
template <class Test>
std::vector<Collider*> Query(Test&& test, bool limitZ = false, float minZ = 0, float maxZ = 0) {
    std::vector<QueryHit> hits;
    for (Collider* c : World().colliders) {
        const Shape2D shape = c->WorldShape();
        if (!IsValid(shape) || !test(shape))
            continue;
        const float z = c->gameObject->GetPosition().z;
        // A NaN z compares false both ways and would break the strict ordering that std::sort
        // requires.
        if (std::isnan(z) || (limitZ && (z < minZ || z > maxZ)))
            continue;
        hits.push_back({c, z});
    }
    // Two colliders on the same object tie in z and in id, and std::sort leaves the order of such
    // equals unspecified.
    std::sort(hits.begin(), hits.end(), [](const QueryHit& a, const QueryHit& b) {
        return DrawnAbove(a.collider, a.z, b.collider, b.z);
    });
    std::vector<Collider*> out;
    out.reserve(hits.size());
    for (const QueryHit& h : hits)
        out.push_back(h.collider);
    return out;
}

} // namespace

// Each span is compared only with those after it in left-edge order, so a pair is met once. Cheap
// rejections come first: x range, y range, trigger and owner, and last the exact shape test.
void PhysicsWorld::FindPairs() {
    proxies.clear();
    spans.clear();
    for (Collider* c : colliders) {
        proxies.push_back({c->WorldShape(), c, c->gameObject, c->serial_, c->isTrigger});
        const Shape2D& s = proxies.back().shape;
        if (!IsValid(s))
            continue;
        // Spans name their proxy by index, which stays right while the proxies vector grows and
        // after the spans are sorted.
        spans.push_back({s.min.x, s.max.x, s.min.y, s.max.y, static_cast<uint32_t>(proxies.size() - 1)});
    }
    std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.minX < b.minX; });
    current.clear();
    const std::size_t n = spans.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Span& sa = spans[i];
        for (std::size_t j = i + 1; j < n; ++j) {
            const Span& sb = spans[j];
            // Later spans start no further left, so the first one beyond the right edge ends the
            // search. If sa covers 0 to 10, a span starting at 10 is still tested, as touching
            // counts, while one starting at 10.5 stops the loop.
            if (sb.minX > sa.maxX)
                break;
            if (sb.maxY < sa.minY || sa.maxY < sb.minY)
                continue;
            const Proxy& a = proxies[sa.proxy];
            const Proxy& b = proxies[sb.proxy];
            // Without a trigger on either side there is nothing to report, and colliders of one
            // object do not meet each other.
            if (!(a.trigger || b.trigger) || a.object == b.object)
                continue;
            if (!Overlaps(a.shape, b.shape))
                continue;
            // Puts the lower serial in `a`, the side whose object Step notifies first.
            if (a.serial < b.serial)
                current.push_back({Key(a.serial, b.serial), a.collider, b.collider});
            else
                current.push_back({Key(a.serial, b.serial), b.collider, a.collider});
        }
    }
}

// Splits off the new contacts from all current ones. Pairs that have parted need no handling:
// their keys are missing from the rebuilt set, so they count as new when they meet again.
void PhysicsWorld::CollectBegan() {
    began.clear();
    currentKeys.clear();
    for (const Pair& pair : current) {
        currentKeys.push_back(pair.key);
        if (!previous.Contains(pair.key))
            began.push_back(pair);
    }
    // Must come after the loop, which still compares against the last step's keys.
    previous.Rebuild(currentKeys.data(), currentKeys.size());
    // Delivered in registration order, whatever order the sweep met them in.
    std::sort(began.begin(), began.end(), [](const Pair& x, const Pair& y) { return x.key < y.key; });
}

void PhysicsWorld::Deliver(Object* receiver, Collider& other) {
    // Index loop: a handler may add components to its own object.
    for (std::size_t i = 0; i < receiver->components().size(); ++i) {
        Component* c = receiver->components()[i].get();
        if (c->IsActiveAndEnabled())
            c->OnTriggerEnter(other);
    }
}

void Physics::Install() {
    Engine::SetPhysicsStep([] { Physics::Step(); });
}

void Physics::Step() {
    PhysicsWorld& w = World();
    // A call from outside a fixed step, such as a test's, integrates by the fixed length instead
    // of the current delta.
    const float dt = Time::InFixedStep() ? Time::DeltaTime() : Time::FixedDeltaTime();
    // Bodies move first, so the pairs found below belong to this step's positions.
    for (std::size_t i = 0; i < w.bodies.size(); ++i)
        w.bodies[i]->Integrate(dt);
    w.FindPairs();
    w.CollectBegan();
    // Handlers may register and unregister colliders; `began` is ours alone until the next step.
    for (const PhysicsWorld::Pair& pair : w.began) {
        PhysicsWorld::Deliver(pair.a->gameObject, *pair.b);
        PhysicsWorld::Deliver(pair.b->gameObject, *pair.a);
    }
}

std::vector<Collider*> Physics::OverlapPoint(Vec2 point) {
    return Query([point](const Shape2D& s) { return s.Contains(point); });
}

std::vector<Collider*> Physics::OverlapPoint(Vec2 point, float minZ, float maxZ) {
    return Query([point](const Shape2D& s) { return s.Contains(point); }, true, minZ, maxZ);
}

// Keeps the best candidate in a single pass, which spares the list and the sort that OverlapPoint
// needs.
Collider* Physics::TopmostAt(Vec2 point) {
    Collider* best = nullptr;
    float bestZ = 0;
    for (Collider* c : World().colliders) {
        if (!c->WorldShape().Contains(point))
            continue;
        const float z = c->gameObject->GetPosition().z;
        if (!best || DrawnAbove(c, z, best, bestZ)) {
            best = c;
            bestZ = z;
        }
    }
    return best;
}

std::optional<RaycastHit> Physics::Raycast(Vec2 origin, Vec2 direction, float maxDistance) {
    const float len = direction.Length();
    // Written as negated comparisons so that a NaN length or distance is turned away too. The zero
    // length must go before the division below.
    if (!(len > 0) || !(maxDistance >= 0))
        return std::nullopt;
    // RayDistance works with a unit direction, and its result is then a true distance: (3, 4) has
    // length 5 and becomes (0.6, 0.8).
    const Vec2 dir = direction * (1.0f / len);
    std::optional<RaycastHit> best;
    float bestZ = 0;
    for (Collider* c : World().colliders) {
        const auto d = c->WorldShape().RayDistance(origin, dir, maxDistance);
        if (!d)
            continue;
        const float z = c->gameObject->GetPosition().z;
        // Depth decides only at exactly equal distances, as when several colliders contain the
        // origin and all report 0.
        const bool nearer =
            !best || *d < best->distance || (*d == best->distance && DrawnAbove(c, z, best->collider, bestZ));
        if (!nearer)
            continue;
        best = RaycastHit{c, origin + dir * *d, *d};
        bestZ = z;
    }
    return best;
}

std::vector<Collider*> Physics::OverlapBox(Vec2 center, Vec2 size, float degrees) {
    // Box takes half extents: a 10 by 4 area is passed as 5 and 2.
    const Shape2D area = Shape2D::Box(center, size * 0.5f, degrees);
    return Query([&area](const Shape2D& s) { return Overlaps(area, s); });
}

std::vector<Collider*> Physics::OverlapCircle(Vec2 center, float radius) {
    const Shape2D area = Shape2D::Circle(center, radius);
    return Query([&area](const Shape2D& s) { return Overlaps(area, s); });
}

std::size_t Physics::ColliderCount() { return World().colliders.size(); }
std::size_t Physics::BodyCount() { return World().bodies.size(); }
std::size_t Physics::ContactCount() { return World().current.size(); }

void Physics::Register(Collider* c) {
    PhysicsWorld& w = World();
    // A nonzero serial marks a registered collider; a second call must not add it to the list
    // twice.
    if (c->serial_ != 0)
        return;
    c->serial_ = w.nextSerial++;
    // Skips 0 when the counter wraps, because 0 means unregistered here and a free slot in
    // PairSet.
    if (w.nextSerial == 0)
        w.nextSerial = 1;
    c->index_ = static_cast<int32_t>(w.colliders.size());
    w.colliders.push_back(c);
}

void Physics::Unregister(Collider* c) {
    PhysicsWorld& w = World();
    if (c->serial_ == 0)
        return;
    // The last collider fills the gap, so removal takes constant time but changes the list order.
    // Removing A from [A, B, C] leaves [C, B], with C's index_ now 0.
    const auto i = static_cast<std::size_t>(c->index_);
    Collider* last = w.colliders.back();
    w.colliders[i] = last;
    last->index_ = static_cast<int32_t>(i);
    w.colliders.pop_back();
    // Reset after the swap: if c was itself the last entry, the swap has just written its old slot
    // back into index_.
    c->serial_ = 0;
    c->index_ = -1;
}

void Physics::Register(Rigidbody* b) {
    PhysicsWorld& w = World();
    // Bodies have no serial; a slot of 0 or more is what marks them as registered.
    if (b->index_ >= 0)
        return;
    b->index_ = static_cast<int32_t>(w.bodies.size());
    w.bodies.push_back(b);
}

void Physics::Unregister(Rigidbody* b) {
    PhysicsWorld& w = World();
    if (b->index_ < 0)
        return;
    // The same swap with the last entry as for colliders, so the order in which bodies are
    // integrated can change after a removal.
    const auto i = static_cast<std::size_t>(b->index_);
    Rigidbody* last = w.bodies.back();
    w.bodies[i] = last;
    last->index_ = static_cast<int32_t>(i);
    w.bodies.pop_back();
    b->index_ = -1;
}

} // namespace cv
