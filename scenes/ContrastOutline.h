#pragma once
// An outline for a label whose colour wanders (the menu's title): eight copies of its text around it, dark
// behind a light colour and light behind a dark one, so that the text reads on any backdrop in any colour.
#include <array>

#include "platform/core/Component.h"

namespace cv {
class UILabel;
}

namespace corvane {

class ContrastOutline : public cv::Component {
public:
    // Makes the copies as children of the label's object; width is how far they stand out.
    void Attach(cv::UILabel& label, float width);
    void Update() override;

private:
    cv::UILabel* label_ = nullptr;
    std::array<cv::UILabel*, 8> copies_{};
};

} // namespace corvane
