#pragma once
// The rows of the options panel, the same in the menu and in the run: music, sound, weather, vibration
// (the pad cursor's four rows, each label with its marker "Texture") and the button layout, each with its
// pair of buttons whose "Background" the panel colours. The panel's controller goes on `holder`.
#include "platform/core/Math.h"

namespace cv {
class Object;
}

namespace corvane {

class OptionManager;

namespace optionspanel {

// The rows, centred on `at` inside the window; the window is hidden and shown by the controllers.
OptionManager* BuildOptionRows(cv::Object* window, cv::Object* holder, cv::Vec3 at);

} // namespace optionspanel
} // namespace corvane
