#pragma once
// The engine's one state, shared by the core's own files (not for use outside platform/core).
#include <array>
#include <coroutine>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"

namespace cv {

class Component;
class Object;

struct InvokeEntry {
    Component* owner = nullptr;
    std::string name;
    double due = 0;
    double repeat = 0; // 0: once
    std::function<void()> callback;
    uint64_t seq = 0;
    bool cancelled = false;
};

struct RoutineEntry {
    uint64_t id = 0;
    Component* owner = nullptr;
    Routine::Handle top;
    std::coroutine_handle<> leaf;
    WaitKind kind = WaitKind::NONE;
    double due = 0;
    uint64_t waitFrame = 0;
    std::function<bool()> until;
    bool running = false;
    bool stopRequested = false;
    bool finished = false;
};

struct EngineState {
    // Clocks.
    double gameTime = 0, realTime = 0, accumulator = 0;
    float deltaTime = 0, realDelta = 0, timeScale = 1, frameDelta = 0;
    uint64_t frame = 0;
    bool inFixedStep = false;

    // Components in creation order; destroyed ones leave a null until the end of the frame.
    std::vector<Component*> components;
    bool componentsDirty = false;
    std::vector<Component*> pendingStart;
    int deferAwake = 0;
    // Per pass (Engine::Hook): the components that are active, enabled and have the hook, by creation
    // order. The version changes with every change to the list, so a pass that runs while its own list
    // changes finds its place again.
    struct RunningList {
        std::vector<Component*> items;
        uint64_t version = 0;
    };
    std::array<RunningList, Engine::kHookCount> running;
    uint64_t registrationSeq = 0;
    // Moves whenever a parent, a child, a component or an object's being destroyed changes
    // (Object::Structure).
    uint64_t structure = 1;

    // Scheduler.
    std::vector<InvokeEntry> invokes;
    uint64_t invokeSeq = 0;
    std::vector<std::unique_ptr<RoutineEntry>> routines;
    uint64_t routineSeq = 0;
    RoutineEntry* currentRoutine = nullptr;

    // Scenes.
    std::map<std::string, SceneBuilder, std::less<>> builders;
    std::unique_ptr<Scene> activeScene;
    std::unique_ptr<Scene> persistentScene;
    std::string pendingScene;
    bool changePending = false;
    std::vector<std::shared_ptr<AsyncOperation>> asyncOps;
    std::vector<Object*> pendingDestroy;

    // Hooks.
    std::function<void()> physicsStep;
    std::function<void()> renderer;
    std::vector<std::function<void()>> endOfFrameHooks;
    std::vector<std::function<void(double)>> beginFrameHooks;
    bool quitRequested = false;

    uint64_t nextInstanceId = 1;
};

EngineState& State();

// Scheduler internals used by Component, Object and Engine.
void ResumeRoutine(RoutineEntry& entry);
void StopRoutinesOf(Component* owner);
void DropSchedulesOf(Component* owner);
void RunDueInvokes();
void RunDueRoutines();
void RunEndOfFrameRoutines();
void CollectFinishedRoutines();
// Awake and OnEnable for the components of every active object in the list, in order.
void ActivateCreated(const std::vector<Object*>& objects);

} // namespace cv
