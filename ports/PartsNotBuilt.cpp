#include "ports/PartsNotBuilt.h"

#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace corvane {

void LogNotBuilt(std::string_view request) { cv::Log::Write("not built yet: " + std::string(request)); }

void NullGameOver::GameOverSetData() { cv::Log::Write("GameOverSetData"); }

// Every retry comes to the reload of the run: the stage to play is already stored.
void NullGameOver::Retry(int) { cv::SceneManager::LoadScene("MainScene"); }

} // namespace corvane
