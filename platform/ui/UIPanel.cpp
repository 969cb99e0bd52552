/*
 * Publishes a panel's depth and alpha for reflection and answers both by name; an unknown property
 * returns false and leaves out unchanged.
 */
#include "platform/ui/UIPanel.h"

#include "platform/core/Reflection.h"

namespace cv {

CV_DESCRIBE(UIPanel) {
    t.Field("depth", &UIPanel::depth);
    t.Field("alpha", &UIPanel::alpha);
}

bool UIPanel::GetProperty(std::string_view property, Value& out) const {
    if (property == "depth")
        out = static_cast<int64_t>(depth);
    else if (property == "alpha")
        out = alpha;
    else
        return false;
    return true;
}

} // namespace cv
