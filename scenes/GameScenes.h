#pragma once
// Registers every scene of the game with the scene manager, and names the one the game boots into.
#include <string>

namespace corvane {
void RegisterGameScenes();
std::string BootSceneName();
} // namespace corvane
