#include "scenes/GameScenes.h"

#include "platform/core/Scene.h"

namespace corvane {

void RegisterDemoScene();

void RegisterGameScenes() { RegisterDemoScene(); }

std::string BootSceneName() { return "DemoScene"; }

}  // namespace corvane
