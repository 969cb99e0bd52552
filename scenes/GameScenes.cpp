/*
 * Gathers the registration of the four scenes in one call and names the scene to start with.
 */
#include "scenes/GameScenes.h"

#include "platform/core/Scene.h"
#include "scenes/BootScene.h"
#include "scenes/MainScene.h"
#include "scenes/MenuScene.h"

namespace corvane {

// Declared here because the header offers only the combined call.
void RegisterDemoScene();

void RegisterGameScenes() {
    RegisterDemoScene();
    RegisterBootScene();
    RegisterMenuScene();
    RegisterMainScene();
}

std::string BootSceneName() { return "BootScene"; }

} // namespace corvane
