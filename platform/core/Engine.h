#pragma once
// The frame, in this order (the order is the contract):
//  1. the backend has polled input; queued service callbacks are delivered
//  2. time advances (real delta clamped to 1/3 s, game delta scaled)
//  3. fixed steps of 0.02 s game time: FixedUpdate, physics, trigger events (none at time scale 0); at most
//     kMaxFixedStepsPerFrame, the game time beyond them is dropped
//  4. Update of every active component, in creation order
//  5. scheduler: due delayed calls, then due routines
//  6. render, then end-of-frame routines
//  7. destroyed objects go, a requested scene change happens, frame hooks (store commit) run
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace cv {

class Component;

class Engine {
public:
    // A long frame at time scale 1 needs 17 steps; this many cover a time scale of 6 in the longest frame and
    // of 120 at 60 frames a second. Beyond it a frame would stall in fixed steps, so the rest is dropped.
    static constexpr int kMaxFixedStepsPerFrame = 100;

    // Clears every scene, schedule, clock and registry: a fresh engine for each test.
    static void Reset();

    static void Frame(double measuredDelta);
    static void RunFrames(int count, double delta = 1.0 / 60.0);

    // Hooks installed by other engine modules and the application.
    static void SetPhysicsStep(std::function<void()> step);                    // after FixedUpdate, each step
    static void SetRenderer(std::function<void()> render);                     // step 6
    static void AddEndOfFrameHook(std::function<void()> hook);                 // step 7 (store commit)
    static void AddBeginFrameHook(std::function<void(double realDelta)> hook); // after time advances

    // Application background/foreground: OnApplicationPause(true/false) on every active component.
    static void SetApplicationPaused(bool paused);
    // The program ends: OnApplicationQuit on every active component, in creation order. The frame loop
    // calls it once, before the store's last commit.
    static void ApplicationQuit();
    static void RequestQuit();
    static bool QuitRequested();

    static std::size_t ComponentCount();
    // The components that own a pending timed routine or delayed call, in no particular order: a scene
    // change must leave none of the old scene's among them.
    static std::vector<const Component*> ScheduledOwners();
    static uint64_t NextInstanceId();

    // Engine internals used by objects and components.
    static void RegisterComponent(Component* c);
    static void QueueStart(Component* c);
    // The per-frame passes, each a list of the components that are active and enabled and have the hook.
    enum Hook : uint8_t { FIXED_UPDATE, UPDATE, kHookCount };
    // Puts the component on, or takes it off, each pass's list after its enabled flag, its object's
    // activity or its destruction changed.
    static void RefreshRunning(Component* c);
    // The components on a pass's list, in creation order (for tests and benchmarks).
    static std::size_t RunningCount(Hook hook);

private:
    friend class SceneManager;
    static void RunPendingStarts();
    static void DestroyPending();
    static void DestroyObjectNow(class Object* obj);
    static void TearDownScene(class Scene& scene);
    static void DoSceneChange(const std::string& name);
    static void AdvanceAsyncLoads();
    static void ForEachRunning(Hook hook, void (Component::*step)());
};

} // namespace cv
