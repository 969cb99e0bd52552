/*
 * Builds boxes and circles together with their bounds, and answers containment, ray and overlap
 * questions about them. The tests rely on what the two factories establish: unit axes, sizes that
 * are not negative, and bounds that enclose the shape. Code that moves a shape afterwards must
 * shift center, min and max together. Overlaps rejects by bounds first and only then picks the
 * test for the two kinds.
 */
#include "platform/physics/Shape.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace cv {
namespace {

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

// Half the width of the box's projection onto a unit axis.
float ProjectedRadius(const Shape2D& box, Vec2 axis) {
    return box.halfSize.x * std::fabs(Dot(box.axisX, axis)) +
           box.halfSize.y * std::fabs(Dot(box.axisY, axis));
}

// Separating axis test: two boxes are apart exactly when their projections are apart on one of
// their own axes. The comparison is strict, so boxes that just touch overlap.
bool BoxBox(const Shape2D& a, const Shape2D& b) {
    const Vec2 d = b.center - a.center;
    for (Vec2 axis : {a.axisX, a.axisY, b.axisX, b.axisY})
        if (std::fabs(Dot(d, axis)) > ProjectedRadius(a, axis) + ProjectedRadius(b, axis))
            return false;
    return true;
}

// Takes the circle's center into the box's frame and clamps it to the nearest point of the box.
// For half extents (2, 1) and a center at (5, 5) that point is (2, 1), the gap is (3, 4), and a
// radius of 5 or more overlaps.
bool BoxCircle(const Shape2D& box, const Shape2D& circle) {
    const Vec2 d = circle.center - box.center;
    const float lx = Dot(d, box.axisX), ly = Dot(d, box.axisY);
    const float cx = std::clamp(lx, -box.halfSize.x, box.halfSize.x);
    const float cy = std::clamp(ly, -box.halfSize.y, box.halfSize.y);
    const float ex = lx - cx, ey = ly - cy;
    return ex * ex + ey * ey <= circle.radius * circle.radius;
}

} // namespace

Shape2D Shape2D::Box(Vec2 center, Vec2 halfSize, float degrees) {
    Shape2D s;
    s.kind = Kind::BOX;
    s.center = center;
    // A mirrored object has a negative scale; the clamps and bounds need extents that are not
    // negative.
    s.halfSize = {std::fabs(halfSize.x), std::fabs(halfSize.y)};
    if (degrees != 0) {
        const float r = degrees * kDegToRad;
        const float c = std::cos(r), sn = std::sin(r);
        // In floats the sine of 180 degrees is tiny but not zero, so values this small are snapped
        // to exact axes and `aligned` stays true.
        if (std::fabs(sn) < 1e-6f) {
            // Quarter turns (a monster turned by -180) stay exact boxes along the axes.
            const float k = c < 0 ? -1.0f : 1.0f;
            s.axisX = {k, 0};
            s.axisY = {0, k};
        } else if (std::fabs(c) < 1e-6f) {
            const float k = sn < 0 ? -1.0f : 1.0f;
            s.axisX = {0, k};
            s.axisY = {-k, 0};
        } else {
            s.axisX = {c, sn};
            s.axisY = {-sn, c};
            s.aligned = false;
        }
    }
    // Each axis adds its share to the bounds: half extents (3, 1) turned by 90 degrees give ex = 1
    // and ey = 3.
    const float ex = s.halfSize.x * std::fabs(s.axisX.x) + s.halfSize.y * std::fabs(s.axisY.x);
    const float ey = s.halfSize.x * std::fabs(s.axisX.y) + s.halfSize.y * std::fabs(s.axisY.y);
    s.min = {center.x - ex, center.y - ey};
    s.max = {center.x + ex, center.y + ey};
    return s;
}

Shape2D Shape2D::Circle(Vec2 center, float radius) {
    Shape2D s;
    s.kind = Kind::CIRCLE;
    s.aligned = false;
    s.center = center;
    s.radius = std::fabs(radius);
    s.min = {center.x - s.radius, center.y - s.radius};
    s.max = {center.x + s.radius, center.y + s.radius};
    return s;
}

bool Shape2D::Contains(Vec2 p) const {
    const Vec2 d = p - center;
    // Comparing squares spares the square root.
    if (kind == Kind::CIRCLE)
        return Dot(d, d) <= radius * radius;
    return std::fabs(Dot(d, axisX)) <= halfSize.x && std::fabs(Dot(d, axisY)) <= halfSize.y;
}

std::optional<float> Shape2D::RayDistance(Vec2 origin, Vec2 dir, float maxDistance) const {
    // From here on the origin lies outside, which lets the circle case look at the nearer root
    // alone.
    if (Contains(origin))
        return 0.0f;
    const Vec2 d = origin - center;
    if (kind == Kind::CIRCLE) {
        // |d + t dir|² = r² with |dir| = 1.
        const float b = Dot(d, dir);
        const float c = Dot(d, d) - radius * radius;
        const float disc = b * b - c;
        if (disc < 0)
            return std::nullopt;
        // The nearer of the two crossings; a negative one means the circle lies behind the origin.
        // From (-5, 0) along (1, 0) to a circle of radius 2 at the centre, b is -5, c is 21, disc
        // is 4 and t is 3.
        const float t = -b - std::sqrt(disc);
        if (t < 0 || t > maxDistance)
            return std::nullopt;
        return t;
    }
    // Slabs in the box's own frame.
    const float o[2] = {Dot(d, axisX), Dot(d, axisY)};
    const float v[2] = {Dot(dir, axisX), Dot(dir, axisY)};
    const float h[2] = {halfSize.x, halfSize.y};
    // Starting at 0 and maxDistance limits the ray itself, so a box behind the origin or too far
    // away ends with enter > leave.
    float enter = 0, leave = maxDistance;
    for (int i = 0; i < 2; ++i) {
        // The ray runs parallel to these two sides, so it is between them all along or not at all,
        // and a division would be by nearly zero.
        if (std::fabs(v[i]) < 1e-12f) {
            if (std::fabs(o[i]) > h[i])
                return std::nullopt;
            continue;
        }
        float t1 = (-h[i] - o[i]) / v[i], t2 = (h[i] - o[i]) / v[i];
        if (t1 > t2)
            std::swap(t1, t2);
        // The ray is inside the box only while inside both slabs. From (-5, 0) along (1, 0), half
        // extents (2, 1) give 3 to 7 on x and no limit on y, so it enters at 3.
        enter = std::max(enter, t1);
        leave = std::min(leave, t2);
        if (enter > leave)
            return std::nullopt;
    }
    return enter;
}

bool Overlaps(const Shape2D& a, const Shape2D& b) {
    if (a.max.x < b.min.x || b.max.x < a.min.x || a.max.y < b.min.y || b.max.y < a.min.y)
        return false;
    if (a.kind == Shape2D::Kind::CIRCLE && b.kind == Shape2D::Kind::CIRCLE) {
        const Vec2 d = b.center - a.center;
        const float r = a.radius + b.radius;
        return Dot(d, d) <= r * r;
    }
    // Two boxes along the axes overlap exactly when their bounds do.
    if (a.kind == Shape2D::Kind::BOX && b.kind == Shape2D::Kind::BOX)
        return (a.aligned && b.aligned) || BoxBox(a, b);
    return a.kind == Shape2D::Kind::BOX ? BoxCircle(a, b) : BoxCircle(b, a);
}

} // namespace cv
