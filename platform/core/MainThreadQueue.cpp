/*
 * Holds posted callbacks in one static vector and runs them in posting order on Drain.
 */
#include "platform/core/MainThreadQueue.h"

#include <vector>

namespace cv {
namespace {
std::vector<std::function<void()>>& Queue() {
    static std::vector<std::function<void()>> queue;
    return queue;
}
} // namespace

void MainThreadQueue::Post(std::function<void()> callback) { Queue().push_back(std::move(callback)); }

std::size_t MainThreadQueue::Drain() {
    std::vector<std::function<void()>> batch;
    // Emptying the shared queue first lets a callback Post without invalidating the loop below.
    batch.swap(Queue());
    for (auto& cb : batch)
        if (cb)
            cb();
    return batch.size();
}

std::size_t MainThreadQueue::Pending() { return Queue().size(); }
void MainThreadQueue::Clear() { Queue().clear(); }

} // namespace cv
