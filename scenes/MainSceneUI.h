#pragma once
// The run scene's main interface and its panels; both set the run controller's references to them.
namespace cv {
class Object;
}

namespace corvane {
class GameManager;
}

namespace corvane::mainscene {

void BuildMainUI(GameManager& gm, cv::Object* parent);
void BuildPanels(GameManager& gm, cv::Object* parent);

} // namespace corvane::mainscene
