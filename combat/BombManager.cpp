#include "combat/BombManager.h"

#include <string>

#include "combat/ProjectileHit.h"
#include "platform/core/Object.h"
#include "platform/physics/Collider.h"

namespace corvane {

CV_DESCRIBE(BombManager) {}

void BombManager::OnEnable() { launch_.Begin(&ports_.pools->GetBombPool(), gameObject); }

void BombManager::OnTriggerEnter(cv::Collider& other) {
    const std::string& tag = other.gameObject->tag;
    if (tag != "Monster" && tag != "Deco" && tag != "land")
        return;
    // A second contact of the same step finds the launch ended: one bomb, one blast.
    if (!launch_.IsOut())
        return;
    const cv::Vec3 at = gameObject->GetPosition();
    launch_.End();
    ProjectileHit::Blast(*ports_.run, at, "bomb");
}

} // namespace corvane
