/*
 * Chooses the damage to the hero from the boss type the run reports at the moment of the call, so
 * one shot class serves every dragon.
 */
#include "combat/BossFireManager.h"

#include "combat/MonsterKinds.h"

namespace corvane {

CV_DESCRIBE(BossFireManager) {
    t.Field("iCounter", [](BossFireManager& b) -> int& { return b.CounterField(); });
    t.Method("ReturnToPool", &BossFireManager::ReturnToPool);
}

int BossFireManager::HeroDamage() const {
    switch (static_cast<BossList>(Ports().run->GetBossType())) {
    case BossList::Red_Dragon:
        return 5500;
    case BossList::Purple_Dragon:
        return 3000;
    default:
        return 2800;
    }
}

} // namespace corvane
