#include "scenes/ContrastOutline.h"

#include "platform/core/Object.h"
#include "platform/ui/UILabel.h"

namespace corvane {
namespace {

const cv::Color kDark = cv::Color::FromBytes(16, 12, 28);
const cv::Color kLight = cv::Color::FromBytes(244, 238, 224);

float Luminance(cv::Color c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

} // namespace

void ContrastOutline::Attach(cv::UILabel& label, float width) {
    label_ = &label;
    static constexpr float kAround[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0},
                                            {1, 0},   {-1, 1}, {0, 1},  {1, 1}};
    for (std::size_t i = 0; i < copies_.size(); ++i) {
        cv::Object* obj = cv::Object::Create("Outline", label.gameObject);
        obj->localPosition = {kAround[i][0] * width, kAround[i][1] * width, 1};
        auto* copy = obj->AddComponent<cv::UILabel>();
        copy->font = label.font;
        copy->fontSize = label.fontSize;
        copy->size = label.size;
        copy->fit = label.fit;
        copy->minFontSize = label.minFontSize;
        copy->depth = label.depth - 1;
        copies_[i] = copy;
    }
    Update();
}

void ContrastOutline::Update() {
    if (!label_)
        return;
    const cv::Color behind = Luminance(label_->color) > 0.5f ? kDark : kLight;
    for (cv::UILabel* copy : copies_) {
        copy->text = label_->text;
        copy->color = behind;
    }
}

} // namespace corvane
