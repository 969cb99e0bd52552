/*
 * Pushes a drawn text back inside its band, frame by frame. Update joins the rectangles of the
 * active widgets into one, asks Correction for the move on each axis, shifts the object by its
 * world position and stops the velocity that drove it against the edge. With nothing drawn, or
 * nothing sticking out, the object is left alone.
 */
#include "run/FloatingTextBounds.h"

#include <algorithm>

#include "platform/core/Object.h"
#include "platform/core/Reflection.h"
#include "platform/physics/Rigidbody.h"

namespace corvane {
namespace {

float Shift(float low, float high, float bandLow, float bandHigh) {
    if (low < bandLow)
        return bandLow - low;
    // Both distances are zero or negative here, so the larger is the shorter move and the low edge
    // stays inside: -300..500 in a band of -360..360 moves by -60, not -140, and still sticks out
    // at the high end.
    if (high > bandHigh)
        return std::max(bandHigh - high, bandLow - low);
    return 0;
}

void Grow(const cv::Object& obj, std::optional<cv::WidgetRect>& into) {
    for (const auto& c : obj.components()) {
        auto* widget = dynamic_cast<const cv::UIWidget*>(c.get());
        if (!widget || !widget->IsActiveAndEnabled())
            continue;
        const cv::WidgetRect r{widget->DrawnCenter(), widget->DrawnSize()};
        // Skipped only when both sides are empty; a rectangle with one zero side still counts.
        if (r.size.x <= 0 && r.size.y <= 0)
            continue;
        // The first rectangle is taken as it is; starting from a zero rectangle would pull the
        // origin into the union.
        if (!into) {
            into = r;
            continue;
        }
        const float left = std::min(into->Left(), r.Left()), right = std::max(into->Right(), r.Right());
        const float bottom = std::min(into->Bottom(), r.Bottom()), top = std::max(into->Top(), r.Top());
        into = cv::WidgetRect{{(left + right) / 2, (bottom + top) / 2}, {right - left, top - bottom}};
    }
    for (const cv::Object* child : obj.children())
        if (child->activeSelf())
            Grow(*child, into);
}

} // namespace

CV_DESCRIBE(FloatingTextBounds) {
    t.Field("left", &FloatingTextBounds::left);
    t.Field("right", &FloatingTextBounds::right);
    t.Field("bottom", &FloatingTextBounds::bottom);
    t.Field("top", &FloatingTextBounds::top);
}

cv::Vec2 FloatingTextBounds::Correction(const cv::WidgetRect& drawn, const cv::WidgetRect& band) {
    return {Shift(drawn.Left(), drawn.Right(), band.Left(), band.Right()),
            Shift(drawn.Bottom(), drawn.Top(), band.Bottom(), band.Top())};
}

std::optional<cv::WidgetRect> FloatingTextBounds::DrawnRect(const cv::Object& obj) {
    std::optional<cv::WidgetRect> rect;
    Grow(obj, rect);
    return rect;
}

void FloatingTextBounds::Update() {
    const std::optional<cv::WidgetRect> drawn = DrawnRect(*gameObject);
    if (!drawn)
        return;
    const cv::WidgetRect band{{(left + right) / 2, (bottom + top) / 2}, {right - left, top - bottom}};
    const cv::Vec2 shift = Correction(*drawn, band);
    if (shift.x == 0 && shift.y == 0)
        return;
    // The band is in the stage's units, as the rectangle is; the object may sit under a scaled parent.
    cv::Vec3 at = gameObject->GetPosition();
    gameObject->SetPosition({at.x + shift.x, at.y + shift.y, at.z});
    // Resting against an edge, it stops pushing into it.
    if (auto* body = gameObject->GetComponent<cv::Rigidbody>()) {
        // Only speed towards the edge is stopped; motion away from it or along it goes on.
        if ((shift.y > 0 && body->velocity.y < 0) || (shift.y < 0 && body->velocity.y > 0))
            body->velocity.y = 0;
        if ((shift.x > 0 && body->velocity.x < 0) || (shift.x < 0 && body->velocity.x > 0))
            body->velocity.x = 0;
    }
}

} // namespace corvane
