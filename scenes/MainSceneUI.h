#pragma once
// The run scene's main interface and its panels; both fill the run controller's references record with
// them, and their buttons call the controller object's operations by name.
namespace cv {
class Object;
}

namespace corvane {
struct RunRefs;
}

namespace corvane::mainscene {

void BuildMainUI(RunRefs& refs, cv::Object* controller, cv::Object* parent);
void BuildPanels(RunRefs& refs, cv::Object* controller, cv::Object* parent);

} // namespace corvane::mainscene
