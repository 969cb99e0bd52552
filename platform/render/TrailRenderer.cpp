/*
 * Records where an object has been and draws the path as a chain of quads. Points are kept oldest
 * first; Sample drops the expired ones at the front and adds or moves the newest at the back.
 * CollectDraw samples before it draws, and SkipDraw samples alone, so the path keeps up in frames
 * where the trail is not drawn.
 */
#include "platform/render/TrailRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Object.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/render/SpriteRenderer.h"

namespace cv {
namespace {

constexpr float kRadToDeg = 180.0f / 3.14159265358979323846f;

Color Lerp(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

} // namespace

CV_DESCRIBE(TrailRenderer) {
    t.Method("SetTime", &TrailRenderer::SetTime);
    t.Method("Clear", &TrailRenderer::Clear);
}

TrailRenderer::~TrailRenderer() { Visual::Unregister(this); }

void TrailRenderer::SetTime(float seconds) {
    time_ = seconds;
    if (seconds < 0)
        Clear();
}

void TrailRenderer::Clear() { points_.clear(); }

void TrailRenderer::Sample() {
    if (!gameObject)
        return;
    if (time_ < 0) {
        points_.clear();
        return;
    }
    double now = Time::GameTime();
    // Expiry runs before the emitting test, so a trail that stops emitting still shrinks away.
    std::erase_if(points_, [&](const Point& p) { return now - p.time > time_; });
    if (!emitting || !gameObject->activeInHierarchy())
        return;
    Vec3 at = gameObject->GetPosition();
    if (!points_.empty() && (at - points_.back().position).Length() < minVertexDistance) {
        // Too close to add a point: the head follows the object.
        if (points_.size() >= 2) {
            // With points at x 0 and 10 and a minimum distance of 4, an object at 12 drags the
            // second point to 12. A lone point stays put; if it moved along, a slow object would
            // never get far enough from it to start a ribbon.
            points_.back().position = at;
            points_.back().time = now;
        }
        return;
    }
    points_.push_back({at, now});
}

void TrailRenderer::OnEnable() { Visual::Register(this); }

// The points survive disabling; the first Sample after enabling drops those that have grown too
// old.
void TrailRenderer::OnDisable() { Visual::Unregister(this); }

void TrailRenderer::CollectDraw(DrawList& list) {
    if (!IsActiveAndEnabled())
        return;
    Sample();
    // A segment needs two points, and a zero time would divide by zero in the age below.
    if (points_.size() < 2 || time_ <= 0)
        return;
    double now = Time::GameTime();
    SortKey key = place_.Key(gameObject, sortingOrder);
    for (std::size_t i = 1; i < points_.size(); ++i) {
        const Point& a = points_[i - 1];
        const Point& b = points_[i];
        Vec2 d = b.position.XY() - a.position.XY();
        float length = d.Length();
        // Points that differ only in z have no length or direction on screen.
        if (length <= 0)
            continue;
        // 0 at the head (newest), 1 at the tail.
        float age = static_cast<float>(std::clamp((now - (a.time + b.time) / 2) / time_, 0.0, 1.0));
        DrawQuad q;
        q.texture = texture;
        q.center = (a.position.XY() + b.position.XY()) * 0.5f;
        // With time_ 0.5 and ends recorded 0.2 and 0.3 seconds ago, age is 0.5, so the default
        // widths 12 and 0 give 6.
        q.size = {length, startWidth + (endWidth - startWidth) * age};
        // The quad's x side is the segment's length, so turning it by the segment's angle joins
        // the two points.
        q.rotation = std::atan2(d.y, d.x) * kRadToDeg;
        q.tint = Lerp(startColor, endColor, age);
        SortKey k = key;
        k.z = (a.position.z + b.position.z) / 2;
        list.AddQuad(k, q);
    }
}

void TrailRenderer::SkipDraw() {
    if (IsActiveAndEnabled())
        Sample();
}

bool TrailRenderer::GetProperty(std::string_view property, Value& out) const {
    if (property == "time")
        out = time_;
    else if (property == "points")
        out = static_cast<int64_t>(points_.size());
    else
        return false;
    return true;
}

} // namespace cv
