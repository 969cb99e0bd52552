#pragma once
// The artifacts' part of the run scene: the grid of twenty and the three worn slots inside the artifact
// screen, the found-artifact popup, the HUD's worn pictures with their effects, and the two controllers.
#include "ports/SaveSlot.h"

namespace cv {
class Object;
}

namespace corvane {

class ArtifactCollection;

namespace mainscene {

// screen: the run's "ArtifactInven" panel; hud: the main interface; parent: the camera.
ArtifactCollection* BuildArtifacts(cv::Object* screen, cv::Object* hud, cv::Object* parent,
                                   const SaveSlot& slot);

} // namespace mainscene
} // namespace corvane
