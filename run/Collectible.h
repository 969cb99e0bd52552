#pragma once
// What every thrown collectible shares: it is thrown up, falls under gravity, and once below the glide line
// it stops and glides to its counter on the screen; on arrival it is credited and goes back to its pool.
// The coin, gem, key, potions and special item differ only in the row of their table below and in what
// the arrival credits.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Reflection.h"
#include "ports/ObjectPool.h"
#include "ports/RunPorts.h"
#include "run/PoolSet.h"

namespace corvane {

// One kind of collectible: its pool on the run controller, the object it flies to, how close counts as
// arrived, how fast it closes in (the blend factor per second) and the sound of its arrival.
struct CollectibleKind {
    PoolKind pool;
    const char* target;
    float targetOffsetX; // from the target's own place, in its parent's units
    float arrivalDistance;
    float blendPerSecond;
    const char* sound;
    float volume;
};

class Collectible : public cv::Component {
public:
    static constexpr float kGlideLine = -200; // local y at or below which a falling collectible glides
    static constexpr float kThrowZ = -3;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    // The placement every pickup shares: at (pos.x, pos.y, -3), stopped, gravity on, shown, then pushed
    // with force. The caller has already chosen the picture and reset its own fields.
    void Throw(cv::Vec3 pos, cv::Vec3 force);

    // The template's wiring: the hero that is credited and the tips an arrival may open.
    void Connect(const RunPorts& ports) { ports_ = ports; }

    // The glide flag, under the name each kind publishes it (bToGold, bToGem, ...).
    virtual bool& GlideFlag() = 0;
    bool IsGliding() { return GlideFlag(); }
    const CollectibleKind& Kind() const { return kind; }
    // The hand-out of its pool this object is out under, as it was when it was shown (0: not out).
    uint64_t HandOut() const { return handOut; }

    cv::Vec3 targetPos; // in its parent's units, read when the glide starts
    cv::Object* myTransform = nullptr;

protected:
    explicit Collectible(const CollectibleKind& kind_) : kind(kind_) {}

    virtual bool ShouldStartGlide() const { return gameObject->localPosition.y <= kGlideLine; }
    // What arriving gives; called once per hand-out, just before the object goes back to its pool.
    virtual void Credit() = 0;
    // After it has gone back and its sound has played.
    virtual void OnArrived() {}

    void StartGlide();

    RunPorts ports_;

private:
    void Glide(float dt);
    void Arrive();
    cv::Vec3 ReadTarget();

    const CollectibleKind& kind;
    uint64_t handOut = 0;
};

// Publishes the fields the collectibles share, with the kind's own name for the glide flag.
template <class T> void DescribeCollectible(cv::TypeBuilder<T>& t, const char* flagName) {
    t.Field(flagName, [](T& c) -> bool& { return c.GlideFlag(); });
    t.Field("targetPos.x", [](T& c) -> float& { return c.targetPos.x; });
    t.Field("targetPos.y", [](T& c) -> float& { return c.targetPos.y; });
    t.Field("targetPos.z", [](T& c) -> float& { return c.targetPos.z; });
    t.Field("myTransform", [](T& c) { return c.myTransform; });
}

} // namespace corvane
