/*
 * Keeps the found marks and levels of the twenty artifacts within their bounds, turning numbers
 * 1..20 into indexes 0..19. Found marks and levels are separate: setting one does not touch the
 * other.
 */
#include "progression/ArtifactLevels.h"

#include <algorithm>
#include <numeric>

namespace corvane {

std::string ArtifactLevels::NormalizeFound(std::string_view found) {
    // Starting from twenty zeros pads a short text, and characters past the twentieth are ignored.
    std::string out(kCount, '0');
    for (std::size_t i = 0; i < out.size() && i < found.size(); ++i)
        if (found[i] == '1')
            out[i] = '1';
    return out;
}

int ArtifactLevels::GetArtifactCount(int n) const {
    // Clamping keeps the end of the range inside the string: n below 1 counts none, n above 20
    // counts all.
    const int last = std::clamp(n, 0, kCount);
    return static_cast<int>(std::count(found_.begin(), found_.begin() + last, '1'));
}

void ArtifactLevels::SetArtifact(int n) {
    if (IsNumber(n))
        found_[n - 1] = '1';
}

void ArtifactLevels::SetLevel(int n, int level) {
    if (IsNumber(n))
        levels_[n - 1] = std::clamp(level, 0, kMaxLevel);
}

bool ArtifactLevels::UpgradeArtifact(int n) {
    if (!IsNumber(n) || levels_[n - 1] >= kMaxLevel)
        return false;
    ++levels_[n - 1];
    return true;
}

bool ArtifactLevels::IsAllArifactMaxLevel() const {
    // The sum is enough because no level can pass 10: only twenty tens make 200, and a single 9
    // gives 199.
    return std::accumulate(levels_.begin(), levels_.end(), 0) == kCount * kMaxLevel;
}

int ArtifactLevels::GetArtfactNotMaxNum() const {
    for (int n = 1; n <= kCount; ++n)
        if (levels_[n - 1] != kMaxLevel)
            return n;
    return 0;
}

} // namespace corvane
