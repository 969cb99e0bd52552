#pragma once
// The angel of the run scene: the object "Angel" in the world, hidden until the run shows it, with its two
// pictures, its four flights "angel_pattern_1" .. "angel_pattern_4" (each one pass from the right edge to
// past the left), a press target the size of its picture, and the reward buttons "LBButton" and
// "RBButton" over it.
namespace cv {
class Object;
}

namespace corvane {

class AngelManager;

AngelManager* BuildAngel(cv::Object* world);

} // namespace corvane
