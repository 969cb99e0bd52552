#pragma once
// Which cached pictures a renderer frees: those not drawn for a while, and, while the cache holds more
// bytes than its budget, the stalest of the rest. What was drawn in the last few frames always stays, so a
// scene that really draws more than the budget still draws; it only stops keeping what it does not show.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace cv {

struct CachedPicture {
    uint64_t key = 0;
    uint64_t lastDrawn = 0; // frame number
    std::size_t bytes = 0;
};

class CacheBudget {
public:
    CacheBudget(std::size_t budgetBytes, uint64_t unusedFrames, uint64_t keepFrames)
        : budgetBytes_(budgetBytes), unusedFrames_(unusedFrames), keepFrames_(keepFrames) {}
    // The keys to free at `frame`, stalest first.
    std::vector<uint64_t> Pick(std::vector<CachedPicture> pictures, uint64_t frame) const;

private:
    std::size_t budgetBytes_;
    uint64_t unusedFrames_; // not drawn for longer than this: freed whatever the budget
    uint64_t keepFrames_;   // drawn within this: kept whatever the budget
};

} // namespace cv
