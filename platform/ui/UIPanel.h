#pragma once
// A panel: every widget under it draws (and is hit) by this panel's depth first. Its alpha fades them all.
#include "platform/core/Component.h"

namespace cv {

class UIPanel final : public Component {
    CV_TYPE(UIPanel)
public:
    int depth = 0;
    float alpha = 1;
    bool GetProperty(std::string_view property, Value& out) const override;
};

} // namespace cv
