/*
 * Chooses which cache entries to drop by walking them from stalest to freshest and stopping at the
 * first that may stay.
 */
#include "platform/render/CacheBudget.h"

#include <algorithm>

namespace cv {

std::vector<uint64_t> CacheBudget::Pick(std::vector<CachedItem> items, uint64_t now) const {
    std::sort(items.begin(), items.end(), [](const CachedItem& a, const CachedItem& b) {
        return a.lastUsed != b.lastUsed ? a.lastUsed < b.lastUsed : a.key < b.key;
    });
    std::size_t held = 0;
    for (const CachedItem& p : items)
        held += p.bytes;
    std::vector<uint64_t> freed;
    for (const CachedItem& p : items) {
        // A lastUsed ahead of now counts as idle 0; the unsigned subtraction would wrap to a huge
        // idle time and free the item.
        const uint64_t idle = now > p.lastUsed ? now - p.lastUsed : 0;
        const bool stale = idle > unusedFor_;
        // held shrinks with each pick: with a budget of 100, items of 60 and 50 bytes idle past
        // keepFor_ lose only the staler one.
        const bool overBudget = held > budgetBytes_ && idle > keepFor_;
        if (!stale && !overBudget)
            break; // sorted stalest first: the rest were drawn more recently still
        freed.push_back(p.key);
        held -= p.bytes;
    }
    return freed;
}

} // namespace cv
