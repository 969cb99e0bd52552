/*
 * Starts a launch whenever the meteor is enabled and ends it with a blast where it touches the
 * land.
 */
#include "combat/MeteoManager.h"

#include "combat/ProjectileHit.h"
#include "platform/core/Object.h"
#include "platform/physics/Collider.h"

namespace corvane {

CV_DESCRIBE(MeteoManager) {}

void MeteoManager::OnEnable() { launch_.Begin(&ports_.pools->GetMeteoPool(), gameObject); }

void MeteoManager::OnTriggerEnter(cv::Collider& other) {
    if (other.gameObject->tag != "land" || !launch_.IsOut())
        return;
    // Read before End, so the blast keeps the place of impact.
    const cv::Vec3 at = gameObject->GetPosition();
    launch_.End();
    ProjectileHit::Blast(*ports_.run, at, "explosion");
}

} // namespace corvane
