#pragma once
// Which cached items a backend frees (textures by the frame they were last drawn in, decoded sound clips by
// the millisecond they were last played): those not used for a while, and, while the cache holds more
// bytes than its budget, the stalest of the rest. What was used very lately always stays, so a scene that
// really draws more than the budget still draws; it only stops keeping what it does not show.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace cv {

struct CachedItem {
    uint64_t key = 0;
    uint64_t lastUsed = 0; // a frame number or a time, as the cache counts
    std::size_t bytes = 0;
};

class CacheBudget {
public:
    CacheBudget(std::size_t budgetBytes, uint64_t unusedFor, uint64_t keepFor)
        : budgetBytes_(budgetBytes), unusedFor_(unusedFor), keepFor_(keepFor) {}
    // The keys to free at `now`, stalest first.
    std::vector<uint64_t> Pick(std::vector<CachedItem> items, uint64_t now) const;

private:
    std::size_t budgetBytes_;
    uint64_t unusedFor_; // not used for longer than this: freed whatever the budget
    uint64_t keepFor_;   // used within this: kept whatever the budget
};

} // namespace cv
