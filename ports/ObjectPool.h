#pragma once
// A last-in-first-out pool of inactive scene objects with a factory and a batch size. A take that leaves at
// most one idle object first grows the pool by another batch (and logs "low pool"): the pool never runs dry.
//
// Every take is a numbered hand-out. The pool is last in first out, so a late return timer of an earlier
// hand-out would otherwise put back the object someone else is using now: every return says which hand-out
// it ends, and a return of an object that is idle or out again under a newer number does nothing.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/core/Pool.h"

namespace cv {
class Object;
}

namespace corvane {

class ObjectPool {
public:
    using Func = std::function<cv::Object*()>;

    ObjectPool() = default;
    ObjectPool(int16_t count, Func create_fn) { Init(count, std::move(create_fn)); }
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    // For pools held as fields and built at creation: makes the first batch now.
    void Init(int16_t count, Func create_fn);
    bool IsBuilt() const { return built; }
    // Makes the pool's idle count readable by the scenario runner as Pool.NAME.idle.
    void Publish(const std::string& name) { pool.Publish(name); }

    // The object most recently given back. The caller places, resets and shows it.
    cv::Object* pop();
    // The number of the hand-out obj is out under now; 0 when it is idle or not from this pool.
    uint64_t NumberOf(cv::Object* obj) const { return pool.NumberOf(obj); }

    // Ends hand-out `number` of obj: deactivates it and puts it back. Does nothing (false) when obj is idle
    // or has been handed out again since.
    bool push(cv::Object* obj, uint64_t number);
    // Ends the hand-out obj is out under now. An object that is already idle is a double push: refused,
    // and a debug build stops on it.
    bool push(cv::Object* obj);
    // For sweeps over a holder that mixes idle and handed-out objects: returns obj if it is out.
    bool ReturnHandedOut(cv::Object* obj) { return push(obj, pool.NumberOf(obj)); }

    bool IsIdle(cv::Object* obj) const { return pool.IsIdle(obj); }
    int IdleCount() const { return pool.IdleCount(); }
    int TotalCount() const { return pool.TotalCount(); }

    int16_t count = 0; // the batch size, also the first size

private:
    cv::Pool<cv::Object*> pool;
    bool built = false;
};

} // namespace corvane
