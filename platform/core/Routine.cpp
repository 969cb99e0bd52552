/*
 * Drives coroutines and delayed calls from the lists in EngineState. A waiting coroutine records
 * its innermost handle and wake-up condition in the current RoutineEntry, and the Run functions
 * resume entries whose condition holds. Stopping and cancelling mark entries first; RunDueInvokes
 * and CollectFinishedRoutines erase them later, so entries are not removed in the middle of a
 * pass.
 */
#include "platform/core/Routine.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/EngineState.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"

namespace cv {

// A finished nested routine hands control straight to the one awaiting it. A top-level routine has
// no continuation, so control returns to ResumeRoutine.
std::coroutine_handle<>
Routine::promise_type::FinalAwaiter::await_suspend(std::coroutine_handle<promise_type> h) noexcept {
    if (auto next = h.promise().continuation)
        return next;
    return std::noop_coroutine();
}

// Starts the nested routine at once and remembers the awaiting one for its end.
std::coroutine_handle<> Routine::await_suspend(std::coroutine_handle<> parent) noexcept {
    handle_.promise().continuation = parent;
    return handle_;
}

void SuspendCurrentRoutine(std::coroutine_handle<> leaf, WaitKind kind, double amount,
                           std::function<bool()> until) {
    EngineState& s = State();
    RoutineEntry* e = s.currentRoutine;
    if (!e) {
        // Awaited outside StartCoroutine: nothing would ever resume it.
        Log::Error("a routine waited without being started by StartCoroutine");
        return;
    }
    e->leaf = leaf;
    e->kind = kind;
    // IsDue demands a later frame than this one, so even a wait of 0 seconds lasts until the next
    // frame.
    e->waitFrame = s.frame;
    e->until = std::move(until);
    if (kind == WaitKind::GAME_SECONDS)
        e->due = s.gameTime + amount;
    else if (kind == WaitKind::REAL_SECONDS)
        e->due = s.realTime + amount;
}

void ResumeRoutine(RoutineEntry& entry) {
    EngineState& s = State();
    if (entry.finished || entry.running)
        return;
    // Saved because a routine may cause another to be resumed from inside its own body; the outer
    // one must be current again afterwards.
    RoutineEntry* previous = s.currentRoutine;
    s.currentRoutine = &entry;
    entry.running = true;
    // Cleared before resuming, so the old condition cannot wake the entry again; the next wait
    // sets a new one.
    entry.kind = WaitKind::NONE;
    entry.leaf.resume();
    entry.running = false;
    s.currentRoutine = previous;
    if (entry.top.done() || entry.stopRequested) {
        entry.finished = true;
        entry.top.destroy();
        entry.top = {};
    }
}

static void Stop(RoutineEntry& e) {
    if (e.finished)
        return;
    if (e.running) {
        e.stopRequested = true; // destroyed once it suspends; a frame cannot destroy itself
        return;
    }
    e.finished = true;
    if (e.top)
        e.top.destroy();
    e.top = {};
}

void StopRoutinesOf(Component* owner) {
    for (auto& e : State().routines)
        if (e->owner == owner)
            Stop(*e);
}

// Calls are only marked here, since this may run from a callback while RunDueInvokes is working
// through the list.
void DropSchedulesOf(Component* owner) {
    StopRoutinesOf(owner);
    for (auto& inv : State().invokes)
        if (inv.owner == owner)
            inv.cancelled = true;
}

// Summed frame times can fall just short of a due time: ten additions of 0.1 give slightly less
// than 1.
static constexpr double kTimeEpsilon = 1e-9;

void RunDueInvokes() {
    EngineState& s = State();
    std::vector<std::size_t> due;
    const std::size_t n = s.invokes.size();
    for (std::size_t i = 0; i < n; ++i)
        if (!s.invokes[i].cancelled && s.invokes[i].due <= s.gameTime + kTimeEpsilon)
            due.push_back(i);
    std::stable_sort(due.begin(), due.end(), [&](std::size_t a, std::size_t b) {
        if (s.invokes[a].due != s.invokes[b].due)
            return s.invokes[a].due < s.invokes[b].due;
        return s.invokes[a].seq < s.invokes[b].seq;
    });
    // Entries are addressed by sequence number: a call may schedule more and move the vector.
    std::vector<uint64_t> seqs;
    for (std::size_t i : due)
        seqs.push_back(s.invokes[i].seq);
    for (uint64_t seq : seqs) {
        // Looked up afresh each time, so a call cancelled by an earlier callback in this pass is
        // skipped.
        auto it = std::find_if(s.invokes.begin(), s.invokes.end(),
                               [&](const InvokeEntry& e) { return e.seq == seq; });
        if (it == s.invokes.end() || it->cancelled)
            continue;
        // Copied out because the callback may schedule more calls and move the entry it is stored
        // in.
        std::function<void()> callback = it->callback;
        // Counted from the due time, not from now, so the rhythm does not drift. A call due at 1.0
        // and repeating every 0.5 runs once at time 2.2, becomes due at 1.5 and runs again in the
        // next pass.
        if (it->repeat > 0)
            it->due += it->repeat;
        else
            it->cancelled = true;
        if (callback)
            callback();
    }
    std::erase_if(s.invokes, [](const InvokeEntry& e) { return e.cancelled; });
}

static bool IsDue(const RoutineEntry& e, const EngineState& s) {
    if (e.finished || e.running)
        return false;
    switch (e.kind) {
    case WaitKind::GAME_SECONDS:
        return e.waitFrame < s.frame && s.gameTime + kTimeEpsilon >= e.due;
    case WaitKind::REAL_SECONDS:
        return e.waitFrame < s.frame && s.realTime + kTimeEpsilon >= e.due;
    case WaitKind::NEXT_FRAME:
        return e.waitFrame < s.frame;
    case WaitKind::UNTIL:
        // An empty predicate counts as met.
        return e.waitFrame < s.frame && (!e.until || e.until());
    default:
        return false;
    }
}

void RunDueRoutines() {
    EngineState& s = State();
    // Routines added during the pass wait for the next one. The reference below survives growth of
    // the vector, because the entries are held by unique_ptr.
    const std::size_t n = s.routines.size();
    for (std::size_t i = 0; i < n; ++i) {
        RoutineEntry& e = *s.routines[i];
        if (IsDue(e, s))
            ResumeRoutine(e);
    }
}

void RunEndOfFrameRoutines() {
    EngineState& s = State();
    const std::size_t n = s.routines.size();
    // Gathered before any is resumed, so a routine that begins such a wait during this pass is not
    // picked up. One stopped meanwhile is skipped by ResumeRoutine.
    std::vector<RoutineEntry*> waiting;
    for (std::size_t i = 0; i < n; ++i)
        if (!s.routines[i]->finished && s.routines[i]->kind == WaitKind::END_OF_FRAME)
            waiting.push_back(s.routines[i].get());
    for (RoutineEntry* e : waiting)
        ResumeRoutine(*e);
}

void CollectFinishedRoutines() {
    std::erase_if(State().routines,
                  [](const std::unique_ptr<RoutineEntry>& e) { return e->finished && !e->running; });
}

} // namespace cv
