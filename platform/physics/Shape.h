#pragma once
// A collider's footprint in the 2D plane of the stage, in the root's stage-local units: an oriented box or
// a circle, with its axis-aligned bounds for the broad phase. Closed sets: touching counts as overlapping.
#include <optional>

#include "platform/core/Math.h"

namespace cv {

struct Shape2D {
    enum class Kind { BOX, CIRCLE };
    Kind kind = Kind::BOX;
    Vec2 center;
    Vec2 axisX{1, 0}, axisY{0, 1}; // the box's own axes, unit length
    Vec2 halfSize;                 // box half extents along its axes
    float radius = 0;              // circle
    Vec2 min, max;                 // bounds
    bool aligned = true;           // a box along the x and y axes: its bounds are the box

    static Shape2D Box(Vec2 center, Vec2 halfSize, float degrees = 0);
    static Shape2D Circle(Vec2 center, float radius);

    bool Contains(Vec2 point) const;
    // Distance along a unit direction to the first point of the shape within maxDistance; 0 when the
    // origin is inside.
    std::optional<float> RayDistance(Vec2 origin, Vec2 unitDirection, float maxDistance) const;
};

bool Overlaps(const Shape2D& a, const Shape2D& b);

} // namespace cv
