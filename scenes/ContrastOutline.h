#pragma once
// An outline for a label whose colour wanders (the menu's title): its text's shape around it, dark behind a
// light colour and light behind a dark one, so that the text reads on any backdrop in any colour. The
// renderer keeps the outline as one picture, made again only when the text or its size changes.
#include "platform/core/Component.h"

namespace cv {
class UILabel;
}

namespace corvane {

class ContrastOutline : public cv::Component {
public:
    // width is how far the outline stands out, in canvas units.
    void Attach(cv::UILabel& label, float width);
    void Update() override;

private:
    cv::UILabel* label_ = nullptr;
};

} // namespace corvane
