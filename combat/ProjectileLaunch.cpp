#include "combat/ProjectileLaunch.h"

#include "platform/core/Object.h"
#include "ports/ObjectPool.h"

namespace corvane {

void ProjectileLaunch::Begin(ObjectPool* fromPool, cv::Object* obj) {
    pool = fromPool;
    object = obj;
    number = pool ? pool->NumberOf(obj) : 0;
    out = true;
}

bool ProjectileLaunch::End() {
    if (!out || !object)
        return false;
    out = false;
    if (pool && number != 0)
        return pool->push(object, number);
    // Not from a pool (a projectile placed by hand): hiding it is all a return can do.
    object->SetActive(false);
    return true;
}

} // namespace corvane
