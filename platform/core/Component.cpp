/*
 * Connects a component to the engine's shared state: its enabled flag, delayed calls, routines and
 * operations called by name. Delayed calls and routines are stored as entries in State(), tagged
 * with their owner, and Engine works through them during a frame. Cancelling a call marks its
 * entry instead of erasing it, so the list keeps its layout. A change to the enabled or destroyed
 * flag has to be followed by Engine::RefreshRunning, which keeps the per-frame lists in step.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/EngineState.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace cv {

Component::Component() : instanceId_(Engine::NextInstanceId()) {}

Component::~Component() {
    // Components go with their object, after it left every pass; a component destroyed on its own would
    // otherwise stay on a list.
    if (listedHooks_ != 0) {
        // IsActiveAndEnabled tests this flag before it looks at gameObject, so RefreshRunning
        // finds the component not running and takes it off its lists.
        destroyed_ = true;
        Engine::RefreshRunning(this);
    }
}

// The bit makes ForEachRunning drop the component from the update pass after this call. An
// override that calls this base version would lose its updates too.
void Component::Update() { missingHooks_ |= 1u << Engine::UPDATE; }

void Component::FixedUpdate() { missingHooks_ |= 1u << Engine::FIXED_UPDATE; }

const TypeInfo& Component::GetType() const {
    static const TypeInfo empty("Component");
    return empty;
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && !destroyed_ && gameObject && gameObject->activeInHierarchy();
}

void Component::SetEnabled(bool on) {
    if (enabled_ == on)
        return;
    enabled_ = on;
    Engine::RefreshRunning(this);
    // Before Awake, or under an inactive object, only the flag and the lists change and no
    // callback fires.
    if (!gameObject || !gameObject->activeInHierarchy() || !awoken_ || destroyed_)
        return;
    if (on) {
        OnEnable();
        Engine::QueueStart(this);
    } else {
        OnDisable();
    }
}

void Component::Invoke(const std::string& method, float delay) {
    Invoke(method, delay, [this, method] {
        if (!CallMethod(method))
            Log::Error("Invoke: no operation " + method + " on " + GetType().name);
    });
}

void Component::Invoke(const std::string& name, float delay, std::function<void()> callback) {
    InvokeRepeating(name, delay, 0, std::move(callback));
}

void Component::InvokeRepeating(const std::string& method, float delay, float rate) {
    InvokeRepeating(method, delay, rate, [this, method] {
        if (!CallMethod(method))
            Log::Error("Invoke: no operation " + method + " on " + GetType().name);
    });
}

void Component::InvokeRepeating(const std::string& name, float delay, float rate,
                                std::function<void()> callback) {
    if (destroyed_)
        return;
    EngineState& s = State();
    InvokeEntry e;
    e.owner = this;
    e.name = name;
    // Negative and NaN delays count as 0. At game time 10 a delay of 2.5 gives a due time of 12.5.
    e.due = s.gameTime + (delay > 0 ? delay : 0);
    e.repeat = rate > 0 ? rate : 0;
    e.callback = std::move(callback);
    e.seq = ++s.invokeSeq;
    s.invokes.push_back(std::move(e));
}

void Component::CancelInvoke(const std::string& name) {
    for (auto& e : State().invokes)
        if (e.owner == this && e.name == name)
            e.cancelled = true;
}

void Component::CancelInvoke() {
    for (auto& e : State().invokes)
        if (e.owner == this)
            e.cancelled = true;
}

bool Component::IsInvoking(const std::string& name) const {
    for (auto& e : State().invokes)
        if (e.owner == this && e.name == name && !e.cancelled)
            return true;
    return false;
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    if (!routine.Valid())
        return {};
    if (destroyed_ || !gameObject || !gameObject->activeInHierarchy()) {
        Log::Warning("StartCoroutine on an inactive object: " +
                     (gameObject ? gameObject->name : std::string("?")));
        return {};
    }
    EngineState& s = State();
    auto entry = std::make_unique<RoutineEntry>();
    entry->id = ++s.routineSeq;
    entry->owner = this;
    entry->top = routine.Release();
    entry->leaf = entry->top;
    // The entry is on the heap, so this pointer survives growth of the vector when the routine
    // starts others during its first resume.
    RoutineEntry* raw = entry.get();
    s.routines.push_back(std::move(entry));
    ResumeRoutine(*raw);
    return RoutineHandle{raw->id};
}

void Component::StopCoroutine(RoutineHandle handle) {
    if (!handle)
        return;
    for (auto& e : State().routines) {
        if (e->id != handle.id || e->owner != this || e->finished)
            continue;
        // A coroutine frame must not be destroyed while it executes, so a routine that stops
        // itself only leaves a request here.
        if (e->running)
            e->stopRequested = true;
        else {
            e->finished = true;
            e->top.destroy();
            e->top = {};
        }
    }
}

void Component::StopAllCoroutines() { StopRoutinesOf(this); }

bool Component::CallMethod(std::string_view method, std::span<const Value> args, Value* result) {
    const MethodInfo* m = GetType().FindMethod(method);
    if (!m)
        return false;
    Value r = m->call(*this, args);
    if (result)
        *result = std::move(r);
    return true;
}

} // namespace cv
