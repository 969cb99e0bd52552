#pragma once
// A behaviour on an object. The engine calls it at creation (Awake), before its first step (Start), every
// frame (Update), every fixed step (FixedUpdate), on trigger contact, on enable/disable, when the
// application goes to the background and back, when it quits, and when it is destroyed.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/TypeInfo.h"

namespace cv {

class Object;
class Collider;
class Routine;

struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

template <class T> class TypeBuilder;

class Component {
public:
    Component();
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    Object* gameObject = nullptr;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    // Enabled, its object active in the hierarchy and not being destroyed.
    bool IsActiveAndEnabled() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // Without an override these tell the engine the component has no such hook: it leaves that pass.
    virtual void Update();
    virtual void FixedUpdate();
    virtual void OnTriggerEnter(Collider& other) { (void)other; }
    virtual void OnDisable() {}
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    // The program is about to end (the window closed, a quit asked for, SIGTERM): the last moment to save.
    virtual void OnApplicationQuit() {}
    virtual void OnDestroy() {}

    // Object properties a scenario reads as #Name.text, #Name.fill …: a component answers those it owns.
    virtual bool GetProperty(std::string_view property, Value& out) const {
        (void)property;
        (void)out;
        return false;
    }

    // Fields and operations by name; components that publish none keep the empty type.
    virtual const TypeInfo& GetType() const;

    // Delayed calls by name, on game time. Several may be pending under one name; a cancel takes them all.
    // Without a callback the named operation of this component's type is called.
    void Invoke(const std::string& method, float delay);
    void Invoke(const std::string& name, float delay, std::function<void()> callback);
    void InvokeRepeating(const std::string& method, float delay, float rate);
    void InvokeRepeating(const std::string& name, float delay, float rate, std::function<void()> callback);
    void CancelInvoke(const std::string& name);
    void CancelInvoke();
    bool IsInvoking(const std::string& name) const;

    // Timed routines. A routine starts at once and runs until its first wait. Deactivating the object stops
    // every routine of its components; disabling the component does not.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();

    // Calls an operation of this component's type by name (buttons, animation events, scenarios).
    bool CallMethod(std::string_view method, std::span<const Value> args = {}, Value* result = nullptr);

    uint64_t InstanceId() const { return instanceId_; }

private:
    friend class Object;
    friend class Engine;
    friend void ActivateCreated(const std::vector<Object*>& objects);
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool destroyed_ = false;
    uint64_t instanceId_ = 0;
    // The engine's per-frame passes: the place in creation order, the hooks found empty and the passes'
    // lists this component is on (bits by Engine::Hook).
    uint64_t order_ = 0;
    uint8_t missingHooks_ = 0;
    uint8_t listedHooks_ = 0;
};

} // namespace cv

// Inside a component class: publishes its type for fields and operations by name.
#define CV_TYPE(T)                                                                                           \
public:                                                                                                      \
    static const ::cv::TypeInfo& StaticType();                                                               \
    const ::cv::TypeInfo& GetType() const override { return StaticType(); }                                  \
    static void DescribeType(::cv::TypeBuilder<T>& t);                                                       \
                                                                                                             \
private:
