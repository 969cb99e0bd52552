#pragma once
// A last-in-first-out pool of idle objects with a factory and a batch size. It grows by one batch when a
// take leaves at most one idle object. Every take carries a hand-out number: a return with a stale number,
// or of an object that is already idle, does nothing, so a late timer can never return the next hand-out.
#include <cassert>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace cv {

// Pools by name, for the scenario runner's Pool.NAME.idle.
class PoolRegistry {
public:
    static void Register(const std::string& name, std::function<int()> idleCount, const void* owner);
    static void Unregister(const void* owner);
    static bool IdleCount(std::string_view name, int& out);
};

template <class T> class Pool {
public:
    struct HandOut {
        T object{};
        uint64_t number = 0;
        explicit operator bool() const { return number != 0; }
    };

    Pool() = default;
    Pool(int batch, std::function<T()> create) : batch_(batch > 0 ? batch : 1), create_(std::move(create)) {
        Grow();
    }
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;
    ~Pool() { PoolRegistry::Unregister(this); }

    // For pools held as fields and filled at creation.
    void Init(int batch, std::function<T()> create) {
        batch_ = batch > 0 ? batch : 1;
        create_ = std::move(create);
        Grow();
    }

    void Publish(const std::string& name) {
        PoolRegistry::Register(
            name, [this] { return IdleCount(); }, this);
    }

    HandOut Pop() {
        if (idle_.size() <= 1)
            Grow();
        T obj = idle_.back();
        idle_.pop_back();
        uint64_t number = ++lastNumber_;
        current_[obj] = {number, false};
        return {obj, number};
    }

    // A return with the number of the hand-out it belongs to.
    bool Push(T obj, uint64_t number) {
        auto it = current_.find(obj);
        if (it == current_.end() || it->second.idle || it->second.number != number)
            return false;
        it->second.idle = true;
        idle_.push_back(obj);
        return true;
    }

    // A return without a number: refused only when the object is already idle.
    bool Push(T obj) {
        auto it = current_.find(obj);
        if (it != current_.end() && it->second.idle) {
            assert(!"object pushed twice");
            return false;
        }
        current_[obj] = {lastNumber_, true};
        idle_.push_back(obj);
        return true;
    }

    bool IsIdle(T obj) const {
        auto it = current_.find(obj);
        return it != current_.end() && it->second.idle;
    }
    uint64_t NumberOf(T obj) const {
        auto it = current_.find(obj);
        return it == current_.end() || it->second.idle ? 0 : it->second.number;
    }
    int IdleCount() const { return static_cast<int>(idle_.size()); }
    int TotalCount() const { return static_cast<int>(current_.size()); }
    int BatchSize() const { return batch_; }
    const std::vector<T>& Idle() const { return idle_; }

private:
    struct Slot {
        uint64_t number = 0;
        bool idle = true;
    };
    void Grow() {
        for (int i = 0; i < batch_; ++i) {
            T obj = create_();
            current_[obj] = {0, true};
            idle_.push_back(obj);
        }
    }

    int batch_ = 1;
    std::function<T()> create_;
    std::vector<T> idle_;
    std::unordered_map<T, Slot> current_;
    uint64_t lastNumber_ = 0;
};

} // namespace cv
