#include "platform/render/CacheBudget.h"

#include <algorithm>

namespace cv {

std::vector<uint64_t> CacheBudget::Pick(std::vector<CachedPicture> pictures, uint64_t frame) const {
    std::sort(pictures.begin(), pictures.end(), [](const CachedPicture& a, const CachedPicture& b) {
        return a.lastDrawn != b.lastDrawn ? a.lastDrawn < b.lastDrawn : a.key < b.key;
    });
    std::size_t held = 0;
    for (const CachedPicture& p : pictures)
        held += p.bytes;
    std::vector<uint64_t> freed;
    for (const CachedPicture& p : pictures) {
        const uint64_t idle = frame > p.lastDrawn ? frame - p.lastDrawn : 0;
        const bool stale = idle > unusedFrames_;
        const bool overBudget = held > budgetBytes_ && idle > keepFrames_;
        if (!stale && !overBudget)
            break; // sorted stalest first: the rest were drawn more recently still
        freed.push_back(p.key);
        held -= p.bytes;
    }
    return freed;
}

} // namespace cv
