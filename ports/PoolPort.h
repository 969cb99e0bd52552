#pragma once
// The run's pools that the combat side gives its objects back to (monsters, fireballs, bombs, meteors,
// horn shots, boss fire and the bonfire), the hero's fireball launch and the bosses' launches from their
// pools.
#include "platform/core/Math.h"
#include "ports/ObjectPool.h"

namespace corvane {

class PoolPort {
public:
    virtual ~PoolPort() = default;

    virtual ObjectPool& GetMonsterPool() = 0;
    virtual ObjectPool& GetFireballPool() = 0;
    virtual ObjectPool& GetBombPool() = 0;
    virtual ObjectPool& GetMeteoPool() = 0;
    virtual ObjectPool& GetHornshotPool() = 0;
    virtual ObjectPool& GetBossFirePool() = 0;
    virtual ObjectPool& GetBonfirePool() = 0;
    virtual void PickupFireball() = 0;
    // From the boss's world position, a tenth of a world unit lower, pushed toward the hero.
    virtual void PickupHornshot(cv::Vec3 pos) = 0;
    virtual void PickupBossFire(cv::Vec3 pos) = 0;
};

} // namespace corvane
