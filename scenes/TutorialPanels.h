#pragma once
// The run's tips and prompts beyond the seven the back key always knew: the two shop invitations, the
// ability, potion, charge and special-item tips and the five prompts, each a framed panel with its text
// and its buttons, hidden until the run shows it.
namespace cv {
class Object;
}

namespace corvane {

struct RunRefs;

namespace tutorialpanels {

void BuildTutorialPanels(RunRefs& refs, cv::Object* gmObj, cv::Object* parent);

} // namespace tutorialpanels
} // namespace corvane
