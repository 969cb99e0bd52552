#include "scenes/GameScenes.h"

#include "platform/core/Scene.h"
#include "scenes/MainScene.h"

namespace corvane {

void RegisterDemoScene();

void RegisterGameScenes() {
    RegisterDemoScene();
    RegisterMainScene();
}

std::string BootSceneName() { return "MainScene"; }

} // namespace corvane
