#pragma once
// Controllers that exist once in their scene publish themselves at creation and are cleared when destroyed,
// so that Instance() never hands out a stale pointer across a scene change.
#include "platform/core/TypeInfo.h"

namespace cv {

// The engine publishes a singleton as soon as it is attached to its object: the cast to the controller's
// class is only valid once the controller is fully built, not from inside its base's constructor.
class SingletonPublisher {
public:
    virtual ~SingletonPublisher() = default;
    virtual void PublishInstance() = 0;
};

template <class T> class SceneSingleton : public SingletonPublisher {
public:
    static T* Instance() { return instance_; }

    void PublishInstance() override {
        instance_ = static_cast<T*>(this);
        self_ = this;
        InstanceRegistry::Set(T::StaticType().name, instance_);
    }

protected:
    SceneSingleton() = default;
    ~SceneSingleton() override {
        if (self_ == this) {
            instance_ = nullptr;
            self_ = nullptr;
            InstanceRegistry::Remove(T::StaticType().name);
        }
    }

private:
    static inline T* instance_ = nullptr;
    static inline const SceneSingleton* self_ = nullptr;
};

} // namespace cv
