/*
 * Opens the shot's counter and its return to the pool to access by name, and draws its damage.
 */
#include "combat/HornshotManager.h"

#include "platform/core/Random.h"

namespace corvane {

CV_DESCRIBE(HornshotManager) {
    t.Field("iCounter", [](HornshotManager& h) -> int& { return h.CounterField(); });
    t.Method("ReturnToPool", &HornshotManager::ReturnToPool);
}

int HornshotManager::HeroDamage() const { return cv::Random::Range(2000, 2999); }

} // namespace corvane
