#include "ports/ObjectPool.h"

#include <cassert>

#include "platform/core/Log.h"
#include "platform/core/Object.h"

namespace corvane {

void ObjectPool::Init(int16_t count_, Func create_fn) {
    count = count_;
    pool.Init(count_, std::move(create_fn));
    built = true;
}

cv::Object* ObjectPool::pop() {
    if (pool.IdleCount() <= 1)
        cv::Log::Warning("low pool");
    return pool.Pop().object;
}

bool ObjectPool::push(cv::Object* obj, uint64_t number) {
    if (!obj || number == 0 || pool.NumberOf(obj) != number)
        return false;
    // Idle before it is deactivated, so that a return reached from its own disable step is refused.
    if (!pool.Push(obj, number))
        return false;
    obj->SetActive(false);
    return true;
}

bool ObjectPool::push(cv::Object* obj) {
    assert(!(obj && pool.IsIdle(obj)) && "object pushed twice");
    return push(obj, pool.NumberOf(obj));
}

} // namespace corvane
