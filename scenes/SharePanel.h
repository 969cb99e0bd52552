#pragma once
// The run's share panel and what goes with it: the button that opens it while a boss-kill picture is
// held, and the game's mark drawn into the picture's corner.
namespace cv {
class Object;
}

namespace corvane {

struct RunRefs;
class ShareManager;

void BuildSharePanel(RunRefs& refs, cv::Object* gmObj, cv::Object* parent, ShareManager& share);

} // namespace corvane
