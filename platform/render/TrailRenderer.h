#pragma once
// A ribbon behind a moving object: the object's world positions of the last `time` seconds (game time),
// sampled when the frame is drawn, joined by segments that thin from startWidth to endWidth. Setting the
// time below 0 clears the ribbon at once and records nothing until it is set back, so an object moved
// while cleared draws no streak from where it was.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Backend.h"
#include "platform/render/DrawOrder.h"

namespace cv {

class Texture;

class TrailRenderer : public Component, public Visual {
    CV_TYPE(TrailRenderer)
public:
    struct Point {
        Vec3 position;
        double time = 0;
    };

    ~TrailRenderer() override;

    float startWidth = 12;
    float endWidth = 0;
    Color startColor;
    Color endColor{1, 1, 1, 0};
    float minVertexDistance = 4; // stage-local units between recorded points
    bool emitting = true;
    const Texture* texture = nullptr;
    int sortingOrder = 0;

    float time() const { return time_; }
    void SetTime(float seconds);
    void Clear();

    // Records the object's position now and drops points older than the time (drawing does this).
    void Sample();
    const std::vector<Point>& points() const { return points_; }
    int positionCount() const { return static_cast<int>(points_.size()); }

    void OnEnable() override;
    void OnDisable() override;
    void CollectDraw(DrawList& list) override;
    void SkipDraw() override;
    bool GetProperty(std::string_view property, Value& out) const override;

private:
    DrawPlace place_; // its panel and layer, kept
    float time_ = 0.5f;
    std::vector<Point> points_;
};

} // namespace cv
