#pragma once
// Callbacks of outside services are queued here and delivered at the start of the next frame, never inside
// the call that caused them. The receiver must look itself up again when the callback runs (it may be gone).
#include <cstddef>
#include <functional>

namespace cv {

class MainThreadQueue {
public:
    static void Post(std::function<void()> callback);
    // Runs what was queued before this call; callbacks posted while draining wait for the next frame.
    static std::size_t Drain();
    static std::size_t Pending();
    static void Clear();
};

} // namespace cv
