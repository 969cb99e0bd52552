#pragma once
// Timed routines as C++20 coroutines. A routine is started by Component::StartCoroutine and waits with
//   co_await WaitSeconds(s);       // game time: stands still at time scale 0
//   co_await WaitRealSeconds(s);   // real time
//   co_await NextFrame();          // the next frame's scheduler pass
//   co_await EndOfFrame();         // after this frame is rendered
//   co_await WaitUntil(pred);      // checked once a frame
//   co_await OtherRoutine();       // runs it to its end first
// A wait never ends in the frame it began.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace cv {

struct RoutineEntry;

class Routine {
public:
    struct promise_type {
        std::coroutine_handle<> continuation;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Routine() { Reset(); }

    // Awaiting a routine from another runs it to its end before the awaiting one goes on.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent) noexcept;
    void await_resume() const noexcept {}

    Handle Release() { return std::exchange(handle_, {}); }
    bool Valid() const { return static_cast<bool>(handle_); }

private:
    void Reset() {
        if (handle_)
            handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

enum class WaitKind { NONE, GAME_SECONDS, REAL_SECONDS, NEXT_FRAME, END_OF_FRAME, UNTIL };

// Sets what the running routine waits for; the awaitables below call it.
void SuspendCurrentRoutine(std::coroutine_handle<> leaf, WaitKind kind, double amount,
                           std::function<bool()> until = {});

struct WaitAwaiter {
    WaitKind kind;
    double amount = 0;
    std::function<bool()> until;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) {
        SuspendCurrentRoutine(h, kind, amount, std::move(until));
    }
    void await_resume() const noexcept {}
};

inline WaitAwaiter WaitSeconds(double seconds) { return {WaitKind::GAME_SECONDS, seconds, {}}; }
inline WaitAwaiter WaitRealSeconds(double seconds) { return {WaitKind::REAL_SECONDS, seconds, {}}; }
inline WaitAwaiter NextFrame() { return {WaitKind::NEXT_FRAME, 0, {}}; }
inline WaitAwaiter EndOfFrame() { return {WaitKind::END_OF_FRAME, 0, {}}; }
inline WaitAwaiter WaitUntil(std::function<bool()> pred) { return {WaitKind::UNTIL, 0, std::move(pred)}; }

} // namespace cv
