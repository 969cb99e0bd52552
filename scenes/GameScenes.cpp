#include "scenes/GameScenes.h"

#include <functional>
#include <vector>

#include "platform/core/Scene.h"

namespace corvane {

void RegisterGameScenes() {}

std::string BootSceneName() { return "BootScene"; }

}  // namespace corvane
