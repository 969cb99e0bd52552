#include "combat/MeteoManager.h"

#include "combat/ProjectileHit.h"
#include "platform/core/Object.h"
#include "platform/physics/Collider.h"
#include "run/GameManager.h"

namespace corvane {

CV_DESCRIBE(MeteoManager) {}

void MeteoManager::OnEnable() {
    GameManager* gm = GameManager::Instance();
    launch.Begin(gm ? &gm->meteoPool : nullptr, gameObject);
}

void MeteoManager::OnTriggerEnter(cv::Collider& other) {
    if (other.gameObject->tag != "land" || !launch.IsOut())
        return;
    const cv::Vec3 at = gameObject->GetPosition();
    launch.End();
    ProjectileHit::Blast(at, "explosion");
}

} // namespace corvane
