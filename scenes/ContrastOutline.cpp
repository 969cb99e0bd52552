/*
 * Keeps a label's outline readable by picking one of two fixed colours from the brightness of its
 * text, on attaching and again at every update.
 */
#include "scenes/ContrastOutline.h"

#include "platform/ui/UILabel.h"

namespace corvane {
namespace {

const cv::Color kDark = cv::Color::FromBytes(16, 12, 28);
const cv::Color kLight = cv::Color::FromBytes(244, 238, 224);

// The weights sum to 1, so white gives 1 and pure green 0.587, which counts as light.
float Luminance(cv::Color c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

} // namespace

void ContrastOutline::Attach(cv::UILabel& label, float width) {
    label_ = &label;
    label.outline = width;
    Update();
}

void ContrastOutline::Update() {
    if (!label_)
        return;
    label_->outlineColor = Luminance(label_->color) > 0.5f ? kDark : kLight;
}

} // namespace corvane
