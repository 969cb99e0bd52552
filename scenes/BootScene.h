#pragma once
// The boot scene, the first the program loads: the boot controller alone, and the games-service controller
// made there to outlive it. It goes on to "MenuScene", or to the scene named here (a run started from the
// command line).
#include <string>

namespace corvane {

void RegisterBootScene();
void SetBootDestination(const std::string& scene);

} // namespace corvane
