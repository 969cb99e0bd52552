#pragma once
// Controllers that exist once in their scene publish themselves at creation and are cleared when destroyed,
// so that Instance() never hands out a stale pointer across a scene change.
#include "platform/core/TypeInfo.h"

namespace cv {

template <class T>
class SceneSingleton {
public:
    static T* Instance() { return instance_; }

protected:
    SceneSingleton() {
        instance_ = static_cast<T*>(this);
        InstanceRegistry::Set(T::StaticType().name, static_cast<T*>(this));
    }
    ~SceneSingleton() {
        if (instance_ == static_cast<T*>(this)) {
            instance_ = nullptr;
            InstanceRegistry::Clear(T::StaticType().name, static_cast<T*>(this));
        }
    }

private:
    static inline T* instance_ = nullptr;
};

}  // namespace cv
