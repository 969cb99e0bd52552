#pragma once
// The run's pools that the combat side gives its objects back to (monsters, fireballs, bombs, meteors),
// and the hero's fireball launch from its pool.
#include "ports/ObjectPool.h"

namespace corvane {

class PoolPort {
public:
    virtual ~PoolPort() = default;

    virtual ObjectPool& GetMonsterPool() = 0;
    virtual ObjectPool& GetFireballPool() = 0;
    virtual ObjectPool& GetBombPool() = 0;
    virtual ObjectPool& GetMeteoPool() = 0;
    virtual void PickupFireball() = 0;
};

} // namespace corvane
