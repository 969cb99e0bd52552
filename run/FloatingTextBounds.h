#pragma once
// Keeps a floating text (a damage number, a notice, the air-hit count) where it can be read: its drawn
// rectangle stays above the ground strip, under the top bar and between the screen's edges. A number
// thrown up and falling back comes to rest on the ground line instead of sinking into the ground, and a
// two-line "CRITICAL" is never cut off at the bottom. The scene builder gives the band.
#include <optional>

#include "platform/core/Component.h"
#include "platform/ui/UIWidget.h"

namespace corvane {

class FloatingTextBounds : public cv::Component {
    CV_TYPE(FloatingTextBounds)
public:
    // Stage-local units: the band the text's rectangle keeps inside.
    float left = -640, right = 640, bottom = -360, top = 360;

    // How far a rectangle has to move to lie inside the band (a rectangle larger than the band keeps its
    // bottom, or left, edge inside).
    static cv::Vec2 Correction(const cv::WidgetRect& drawn, const cv::WidgetRect& band);
    // The rectangle drawn by every widget on obj and its active children; none when nothing is drawn.
    static std::optional<cv::WidgetRect> DrawnRect(const cv::Object& obj);

    void Update() override;
};

} // namespace corvane
