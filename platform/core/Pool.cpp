/*
 * Keeps one table from pool name to idle-count callback and owner, so pools of different element
 * types can be queried by name.
 */
#include "platform/core/Pool.h"

namespace cv {
namespace {
struct Entry {
    std::function<int()> idle;
    const void* owner;
};
std::map<std::string, Entry, std::less<>>& Pools() {
    static std::map<std::string, Entry, std::less<>> pools;
    return pools;
}
} // namespace

void PoolRegistry::Register(const std::string& name, std::function<int()> idleCount, const void* owner) {
    // Registering a name again replaces its entry, owner included, so the earlier owner's
    // Unregister no longer removes it.
    Pools()[name] = {std::move(idleCount), owner};
}

void PoolRegistry::Unregister(const void* owner) {
    std::erase_if(Pools(), [owner](const auto& kv) { return kv.second.owner == owner; });
}

bool PoolRegistry::IdleCount(std::string_view name, int& out) {
    auto it = Pools().find(name);
    if (it == Pools().end())
        return false;
    out = it->second.idle();
    return true;
}

} // namespace cv
