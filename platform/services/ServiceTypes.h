#pragma once
// What every outside service shares: the status of an answer and the list of listeners that an answer
// reaches.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace cv {

enum class ServiceStatus : int32_t { SUCCESS, FAILURE, CANCELED, NOT_SIGNED_IN, BAD_INPUT };

const char* ServiceStatusName(ServiceStatus status); // "success", "failure", "canceled", ...

using StatusCallback = std::function<void(ServiceStatus)>;

// Listeners added to a service. An answer reaches the listeners present when it is delivered, and one removed
// by an earlier listener of the same answer is skipped: receivers may be gone by then.
template <class Listener> class ListenerList {
public:
    int Add(Listener listener) {
        items.emplace_back(++lastId, std::move(listener));
        return lastId;
    }
    void Remove(int id) {
        std::erase_if(items, [id](const auto& item) { return item.first == id; });
    }
    std::size_t Size() const { return items.size(); }

    template <class Fn> void ForEach(Fn&& fn) const {
        std::vector<int> ids;
        for (const auto& item : items)
            ids.push_back(item.first);
        for (int id : ids) {
            auto it =
                std::find_if(items.begin(), items.end(), [id](const auto& item) { return item.first == id; });
            if (it == items.end())
                continue;
            Listener copy = it->second; // the listener may remove itself while it runs
            fn(copy);
        }
    }

private:
    std::vector<std::pair<int, Listener>> items;
    int lastId = 0;
};

} // namespace cv
