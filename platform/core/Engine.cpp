/*
 * Runs the game's main loop over one process-wide EngineState: clocks, the lists of running
 * components, object teardown and scene changes. Frame is the centre: it advances the clocks, runs
 * pending starts, fixed steps and updates, then delayed calls, routines and rendering, and leaves
 * destruction and the requested scene change to the end. Components get a creation number on
 * registration, and the per-frame lists are sorted by it, so a pass can find its place again when
 * callbacks alter the list. SceneManager mostly records requests that Frame carries out later;
 * LoadSceneImmediate is the exception.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <limits>
#include <map>

#include "platform/core/Component.h"
#include "platform/core/EngineState.h"
#include "platform/core/Log.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"

namespace cv {

// Never destroyed: components outlive main's return otherwise, and their destructors would reach
// registries that are already gone.
EngineState& State() {
    static EngineState* state = new EngineState();
    return *state;
}

// ---- Time ----
float Time::DeltaTime() { return State().deltaTime; }
float Time::RealDelta() { return State().realDelta; }
double Time::GameTime() { return State().gameTime; }
double Time::RealTime() { return State().realTime; }
float Time::TimeScale() { return State().timeScale; }
// NaN would stop every clock for good and infinity turn a frame of 0 s into NaN: the scale stays finite.
void Time::SetTimeScale(float scale) {
    // NaN and negative scales fail the comparison and become 0, which pauses game time; infinity
    // is cut to the largest float.
    State().timeScale = scale > 0 ? std::min(scale, std::numeric_limits<float>::max()) : 0;
}
uint64_t Time::FrameCount() { return State().frame; }
bool Time::InFixedStep() { return State().inFixedStep; }

// ---- Instance registry ----
namespace {
// The transparent comparator std::less<> lets find take a string_view without building a string.
std::map<std::string, Component*, std::less<>>& Instances() {
    static auto* instances = new std::map<std::string, Component*, std::less<>>();
    return *instances;
}
} // namespace

void InstanceRegistry::Set(std::string_view typeName, Component* instance) {
    Instances()[std::string(typeName)] = instance;
}
// Erases only if this instance is still the registered one, so an old instance being torn down
// does not remove the newer one that replaced it.
void InstanceRegistry::Clear(std::string_view typeName, Component* instance) {
    auto it = Instances().find(typeName);
    if (it != Instances().end() && it->second == instance)
        Instances().erase(it);
}
void InstanceRegistry::Remove(std::string_view typeName) {
    auto it = Instances().find(typeName);
    if (it != Instances().end())
        Instances().erase(it);
}
Component* InstanceRegistry::Find(std::string_view typeName) {
    auto it = Instances().find(typeName);
    return it == Instances().end() ? nullptr : it->second;
}
std::vector<std::string> InstanceRegistry::Names() {
    std::vector<std::string> out;
    for (auto& [k, v] : Instances())
        out.push_back(k);
    return out;
}

// ---- Engine ----
uint64_t Engine::NextInstanceId() { return State().nextInstanceId++; }

void Engine::RegisterComponent(Component* c) {
    EngineState& s = State();
    s.components.push_back(c);
    // The number is taken before RefreshRunning, which treats order 0 as not registered and sorts
    // by this value.
    c->order_ = ++s.registrationSeq;
    RefreshRunning(c);
}

// Compares, for each hook, whether the component should be on the list with the bit that says it
// is, and edits the list only when they differ. Repeated calls are therefore harmless. Call it
// after anything that changes the enabled, destroyed, active or missing-hook state.
void Engine::RefreshRunning(Component* c) {
    EngineState& s = State();
    const bool running = c->order_ != 0 && c->IsActiveAndEnabled();
    for (uint8_t hook = 0; hook < kHookCount; ++hook) {
        const uint8_t bit = static_cast<uint8_t>(1u << hook);
        const bool wanted = running && (c->missingHooks_ & bit) == 0;
        if (wanted == ((c->listedHooks_ & bit) != 0))
            continue;
        auto& list = s.running[hook];
        // Lists are sorted by order_, so the same binary search gives both the insertion point and
        // the place of an existing entry.
        auto at = std::lower_bound(list.items.begin(), list.items.end(), c->order_,
                                   [](const Component* a, uint64_t order) { return a->order_ < order; });
        if (wanted)
            list.items.insert(at, c);
        else if (at != list.items.end() && *at == c)
            list.items.erase(at);
        // Tells a ForEachRunning pass in progress that its index may be stale.
        list.version++;
        c->listedHooks_ ^= bit;
    }
}

std::size_t Engine::RunningCount(Hook hook) { return State().running[hook].items.size(); }

void Engine::QueueStart(Component* c) {
    if (!c->started_)
        State().pendingStart.push_back(c);
}

std::size_t Engine::ComponentCount() {
    std::size_t n = 0;
    for (Component* c : State().components)
        if (c)
            ++n;
    return n;
}

// A component appears once per live routine or delayed call, so the result can hold duplicates.
std::vector<const Component*> Engine::ScheduledOwners() {
    EngineState& s = State();
    std::vector<const Component*> owners;
    for (const auto& r : s.routines)
        if (r && !r->finished && !r->stopRequested && r->owner)
            owners.push_back(r->owner);
    for (const InvokeEntry& e : s.invokes)
        if (!e.cancelled && e.owner)
            owners.push_back(e.owner);
    return owners;
}

void Engine::RunPendingStarts() {
    EngineState& s = State();
    // Starts may activate more objects; those start in the same pass.
    for (std::size_t i = 0; i < s.pendingStart.size(); ++i) {
        Component* c = s.pendingStart[i];
        // The same component can be queued twice; started_ makes the second entry do nothing. One
        // that is inactive now loses its place when the queue is cleared, and SetEnabled queues it
        // again.
        if (c->started_ || c->destroyed_ || !c->IsActiveAndEnabled())
            continue;
        // Set before the call, so Start cannot run again if it disables and re-enables its own
        // component.
        c->started_ = true;
        c->Start();
    }
    s.pendingStart.clear();
}

// Tears down an object with its subtree and frees it; obj is dangling on return. Components get
// OnDestroy while the object is still in its scene, and are then taken off the lists, schedules
// and start queue before their memory goes.
void Engine::DestroyObjectNow(Object* obj) {
    EngineState& s = State();
    s.structure++;
    // Children first, as their parent's teardown may read them.
    while (!obj->children_.empty())
        DestroyObjectNow(obj->children_.back());
    for (auto& cp : obj->components_) {
        Component* c = cp.get();
        if (c->awoken_ && !c->destroyed_)
            c->OnDestroy();
        c->destroyed_ = true;
        RefreshRunning(c);
        DropSchedulesOf(c);
        auto it = std::find(s.components.begin(), s.components.end(), c);
        // The slot is nulled, not erased, so index loops over the components keep their positions.
        // Frame compacts the vector later.
        if (it != s.components.end())
            *it = nullptr;
        std::erase(s.pendingStart, c);
        s.componentsDirty = true;
    }
    if (obj->parent_)
        obj->parent_->RemoveChild(obj);
    Scene* scene = obj->scene_;
    auto it = std::find_if(scene->objects_.begin(), scene->objects_.end(),
                           [obj](const std::unique_ptr<Object>& p) { return p.get() == obj; });
    if (it != scene->objects_.end())
        scene->objects_.erase(it);
}

void Engine::DestroyPending() {
    EngineState& s = State();
    while (!s.pendingDestroy.empty()) {
        std::vector<Object*> batch;
        // Swapping leaves the queue empty for objects that an OnDestroy adds; the outer loop picks
        // those up in another round.
        batch.swap(s.pendingDestroy);
        for (Object* o : batch) {
            // A child of an object destroyed earlier in the batch is already gone.
            bool alive = false;
            // The pointer may already be dangling, so it is only compared with the objects the
            // scenes own and not dereferenced until a match is found.
            for (Scene* sc : {s.activeScene.get(), s.persistentScene.get()}) {
                if (!sc)
                    continue;
                for (auto& p : sc->objects_)
                    if (p.get() == o) {
                        alive = true;
                        break;
                    }
            }
            if (alive)
                DestroyObjectNow(o);
        }
    }
}

void Engine::TearDownScene(Scene& scene) {
    EngineState& s = State();
    s.structure++;
    // OnDisable runs across the whole scene before the first OnDestroy, so a component being
    // disabled can still reach others that have not been destroyed.
    for (auto& op : scene.objects_) {
        for (auto& cp : op->components_) {
            Component* c = cp.get();
            if (c->awoken_ && c->enabled_ && op->activeInHierarchy_ && !c->destroyed_)
                c->OnDisable();
        }
    }
    for (auto& op : scene.objects_) {
        for (auto& cp : op->components_) {
            Component* c = cp.get();
            if (c->awoken_ && !c->destroyed_)
                c->OnDestroy();
            c->destroyed_ = true;
            RefreshRunning(c);
            DropSchedulesOf(c);
        }
    }
    // These predicates read gameObject and scene_, so they must run before the objects are freed.
    // The components vector may hold nulled slots, hence the extra check.
    std::erase_if(s.components,
                  [&](Component* c) { return c && c->gameObject && c->gameObject->scene_ == &scene; });
    std::erase_if(s.pendingStart, [&](Component* c) { return c->gameObject->scene_ == &scene; });
    std::erase_if(s.pendingDestroy, [&](Object* o) { return o->scene_ == &scene; });
    // Children hold raw pointers only; the scene owns every object.
    scene.objects_.clear();
}

void Engine::DoSceneChange(const std::string& name) {
    EngineState& s = State();
    auto it = s.builders.find(name);
    // The lookup comes first, so an unknown name leaves the current scene untouched.
    if (it == s.builders.end()) {
        Log::Error("scene not registered: " + name);
        return;
    }
    if (s.activeScene)
        TearDownScene(*s.activeScene);
    // Clears out what the teardown left behind in the routine and delayed-call lists before the
    // new scene adds its own entries.
    CollectFinishedRoutines();
    std::erase_if(s.invokes, [](const InvokeEntry& e) { return e.cancelled; });
    s.activeScene = std::make_unique<Scene>(name);
    // Called through a copy, so the builder stays valid even if it registers scenes and changes
    // the map.
    SceneBuilder builder = it->second;
    s.deferAwake++;
    builder(*s.activeScene);
    s.deferAwake--;
    // Activation waits until the builder has returned, so the list covers the complete scene. It
    // is a separate vector, which stays intact if activation creates more objects.
    std::vector<Object*> all;
    for (auto& o : s.activeScene->objects_)
        all.push_back(o.get());
    ActivateCreated(all);
}

void Engine::AdvanceAsyncLoads() {
    EngineState& s = State();
    for (auto& op : s.asyncOps) {
        if (op->isDone)
            continue;
        if (op->framesLeft > 0)
            op->framesLeft--;
        if (op->framesLeft > 0) {
            // Starting from 0 with framesLeft 3, progress goes 0.3, then 0.3 + 0.45 = 0.75, then
            // 0.9 on the third call.
            op->progress = std::min(0.9f, op->progress + 0.9f / static_cast<float>(op->framesLeft + 1));
            continue;
        }
        op->progress = 0.9f;
        // An operation held back by allowSceneActivation, or by another change already pending,
        // stays at 0.9 and tries again next frame. Only one operation can claim the change per
        // frame.
        if (op->allowSceneActivation && !s.changePending) {
            s.changePending = true;
            s.pendingScene = op->sceneName;
            op->progress = 1.0f;
            op->isDone = true;
        }
    }
    std::erase_if(s.asyncOps, [](const std::shared_ptr<AsyncOperation>& op) { return op->isDone; });
}

void Engine::Reset() {
    EngineState& s = State();
    if (s.activeScene)
        TearDownScene(*s.activeScene);
    if (s.persistentScene)
        TearDownScene(*s.persistentScene);
    // Clearing the entries is not relied on to free suspended coroutine frames, so they are
    // destroyed explicitly. Stopped routines have an empty handle and are skipped.
    for (auto& e : s.routines)
        if (e->top)
            e->top.destroy();
    s.routines.clear();
    // Scene builders and the physics step are registered once per process; the rest starts over.
    auto builders = std::move(s.builders);
    auto physics = std::move(s.physicsStep);
    const uint64_t structure = s.structure;
    s = EngineState();
    // The counter continues instead of restarting, so a value remembered from before the reset
    // does not match again.
    s.structure = structure + 1;
    s.builders = std::move(builders);
    s.physicsStep = std::move(physics);
    MainThreadQueue::Clear();
    Random::ClearScript();
    Random::Seed(1);
}

// Calls step on every active component in creation order; one activated earlier in this pass starts first.
// Components created during the pass wait for the next one. The pass walks its own list, which holds only
// the components that are active, enabled and have the hook; when the list changes under it (a component
// activated, pooled or destroyed by the one it calls), it finds its place again by creation order.
void Engine::ForEachRunning(Hook hook, void (Component::*step)()) {
    EngineState& s = State();
    EngineState::RunningList& list = s.running[hook];
    // Later registrations get higher numbers, so this snapshot separates components created during
    // the pass from those that existed before it.
    const uint64_t createdBefore = s.registrationSeq;
    const uint8_t bit = static_cast<uint8_t>(1u << hook);
    uint64_t last = 0;
    std::size_t i = 0;
    uint64_t version = list.version;
    for (;;) {
        if (list.version != version) {
            // Example: with orders 2, 5, 9 the component 5 removes 2, leaving 5, 9. The old index
            // 2 would skip 9; searching for the first order above 5 gives index 1, which is 9.
            i = static_cast<std::size_t>(
                std::upper_bound(list.items.begin(), list.items.end(), last,
                                 [](uint64_t order, const Component* a) { return order < a->order_; }) -
                list.items.begin());
            version = list.version;
        }
        if (i >= list.items.size())
            break;
        Component* c = list.items[i++];
        // The list is sorted, so the rest are newer too and the pass can end here.
        if (c->order_ > createdBefore)
            break;
        // Recorded before any callback, so the place is found even if the component leaves the
        // list during its own call.
        last = c->order_;
        if (!c->IsActiveAndEnabled())
            continue;
        if (!c->started_) {
            c->started_ = true;
            c->Start();
            // Start may have disabled the component or deactivated its object.
            if (!c->IsActiveAndEnabled())
                continue;
        }
        (c->*step)();
        // Its hook was the empty one: it leaves this pass for good.
        if ((c->missingHooks_ & bit) != 0)
            RefreshRunning(c);
    }
}

// Advances the game by one step. The order matters: starts come before updates, rendering sees the
// results of updates, delayed calls and routines, and objects are freed only after those passes
// have finished.
void Engine::Frame(double measuredDelta) {
    EngineState& s = State();
    s.frame++;
    MainThreadQueue::Drain();

    // Written so that a NaN frame time counts as no time at all.
    double real = measuredDelta > 0 ? std::min(measuredDelta, Time::kMaxFrameDelta) : 0.0;
    s.realDelta = static_cast<float>(real);
    s.frameDelta = static_cast<float>(real * s.timeScale);
    s.deltaTime = s.frameDelta;
    // Adds the capped delta, so after a long stall this clock lags behind wall time.
    s.realTime += real;
    s.gameTime += real * s.timeScale;
    for (auto& hook : s.beginFrameHooks)
        hook(real);

    RunPendingStarts();

    // Fixed steps on game time: none at time scale 0. A huge time scale cannot hold the frame here: past the
    // cap the remaining game time is dropped, so the clocks still advance by the frame's deltaTime but the
    // physics does not catch up.
    s.accumulator += real * s.timeScale;
    int steps = 0;
    // The small tolerance lets a step run when rounding leaves the accumulator a hair below a full
    // step.
    while (s.accumulator + 1e-9 >= Time::kFixedStep) {
        // The post-increment allows exactly kMaxFixedStepsPerFrame steps; the next attempt drops
        // the remainder.
        if (steps++ == kMaxFixedStepsPerFrame) {
            s.accumulator = 0;
            break;
        }
        s.accumulator -= Time::kFixedStep;
        s.inFixedStep = true;
        // Code in the fixed step reads the step length as its delta; the frame's own value is
        // restored afterwards.
        s.deltaTime = static_cast<float>(Time::kFixedStep);
        ForEachRunning(FIXED_UPDATE, &Component::FixedUpdate);
        if (s.physicsStep)
            s.physicsStep();
        s.inFixedStep = false;
        s.deltaTime = s.frameDelta;
    }
    // A step taken within the tolerance leaves a tiny negative remainder.
    if (s.accumulator < 0)
        s.accumulator = 0;

    ForEachRunning(UPDATE, &Component::Update);

    RunDueInvokes();
    RunDueRoutines();

    if (s.renderer)
        s.renderer();
    RunEndOfFrameRoutines();
    CollectFinishedRoutines();

    DestroyPending();
    AdvanceAsyncLoads();
    if (s.changePending) {
        // Flag and name are cleared before the change, so a LoadScene called while the new scene
        // wakes up is kept for the next frame.
        s.changePending = false;
        std::string name = std::move(s.pendingScene);
        s.pendingScene.clear();
        DoSceneChange(name);
    }
    // The passes are over by now, so removing nulled slots cannot shift an index they use.
    if (s.componentsDirty) {
        std::erase(s.components, nullptr);
        s.componentsDirty = false;
    }
    for (auto& hook : s.endOfFrameHooks)
        hook();
}

// A quit requested during a frame lets that frame finish and stops before the next one.
void Engine::RunFrames(int count, double delta) {
    for (int i = 0; i < count && !State().quitRequested; ++i)
        Frame(delta);
}

void Engine::SetPhysicsStep(std::function<void()> step) { State().physicsStep = std::move(step); }
// Reset discards the renderer and the frame hooks, unlike the physics step, so they have to be set
// again after it.
void Engine::SetRenderer(std::function<void()> render) { State().renderer = std::move(render); }
void Engine::AddEndOfFrameHook(std::function<void()> hook) {
    State().endOfFrameHooks.push_back(std::move(hook));
}
void Engine::AddBeginFrameHook(std::function<void(double)> hook) {
    State().beginFrameHooks.push_back(std::move(hook));
}

void Engine::SetApplicationPaused(bool paused) {
    EngineState& s = State();
    // Components registered by a callback land past this count and are not notified. Indexing
    // stays valid if the vector grows, and nulled slots are skipped.
    const std::size_t n = s.components.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = s.components[i];
        if (c && c->IsActiveAndEnabled())
            c->OnApplicationPause(paused);
    }
}

void Engine::ApplicationQuit() {
    EngineState& s = State();
    const std::size_t n = s.components.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = s.components[i];
        if (c && c->IsActiveAndEnabled())
            c->OnApplicationQuit();
    }
}

void Engine::RequestQuit() { State().quitRequested = true; }
bool Engine::QuitRequested() { return State().quitRequested; }

// ---- Scenes ----
Scene::Scene(std::string name_) : name(std::move(name_)) {}
// Defined here, where Object is a complete type, because the scene owns its objects through
// unique_ptr.
Scene::~Scene() = default;

// With duplicate names the first in the scene's list wins; objects already marked destroyed are
// passed over.
Object* Scene::Find(std::string_view n) const {
    for (auto& o : objects_)
        if (o->name == n && !o->IsDestroyed())
            return o.get();
    return nullptr;
}

std::vector<Object*> Scene::RootObjects() const {
    std::vector<Object*> out;
    for (auto& o : objects_)
        if (!o->parent())
            out.push_back(o.get());
    return out;
}

void SceneManager::Register(const std::string& name, SceneBuilder builder) {
    State().builders[name] = std::move(builder);
}

bool SceneManager::IsRegistered(std::string_view name) { return State().builders.count(name) > 0; }

std::vector<std::string> SceneManager::RegisteredNames() {
    std::vector<std::string> out;
    for (auto& [k, v] : State().builders)
        out.push_back(k);
    return out;
}

// Only records the request, which Frame applies at its end. The last valid call in a frame wins,
// and an unknown name leaves an earlier request in place.
void SceneManager::LoadScene(const std::string& name) {
    EngineState& s = State();
    if (!IsRegistered(name)) {
        Log::Error("scene not registered: " + name);
        return;
    }
    s.changePending = true;
    s.pendingScene = name;
}

// The operation is shared with the caller, who can watch its progress or hold back activation. An
// unknown name returns one that is already done and is not queued.
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, int loadFrames) {
    auto op = std::make_shared<AsyncOperation>();
    op->sceneName = name;
    // At least one frame, so zero or negative counts behave like 1.
    op->framesLeft = std::max(1, loadFrames);
    if (!IsRegistered(name)) {
        Log::Error("scene not registered: " + name);
        op->isDone = true;
        return op;
    }
    State().asyncOps.push_back(op);
    return op;
}

// Replaces the scene before returning, without waiting for the end of a frame. Pointers to objects
// of the old scene are dangling afterwards.
bool SceneManager::LoadSceneImmediate(const std::string& name) {
    if (!IsRegistered(name)) {
        Log::Error("scene not registered: " + name);
        return false;
    }
    Engine::DestroyPending();
    Engine::DoSceneChange(name);
    return true;
}

Scene* SceneManager::ActiveScene() { return State().activeScene.get(); }
Scene* SceneManager::PersistentScene() { return State().persistentScene.get(); }
std::string SceneManager::ActiveSceneName() { return State().activeScene ? State().activeScene->name : ""; }
bool SceneManager::ChangePending() { return State().changePending; }

} // namespace cv
