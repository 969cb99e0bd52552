/*
 * Builds the boot scene on demand; the destination is read during the build, so SetBootDestination
 * must run before it.
 */
#include "scenes/BootScene.h"

#include "frontend/BootManager.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "services/SocialManager.h"

namespace corvane {
namespace {

// A function-local static is constructed on first use, before any caller touches it.
std::string& Destination() {
    static std::string scene = "MenuScene";
    return scene;
}

void BuildBootScene(cv::Scene&) {
    SocialManager::Instance();
    auto* boot = cv::Object::Create("BootManager")->AddComponent<BootManager>();
    boot->nextScene = Destination();
}

} // namespace

void SetBootDestination(const std::string& scene) { Destination() = scene; }

void RegisterBootScene() { cv::SceneManager::Register("BootScene", BuildBootScene); }

} // namespace corvane
