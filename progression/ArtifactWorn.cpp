/*
 * Fills and empties the worn slots, turning away slot numbers out of range.
 */
#include "progression/ArtifactWorn.h"

#include <algorithm>

#include "progression/ArtifactLevels.h"

namespace corvane {

void ArtifactWorn::Set(int slot, int n) {
    // Clamping makes a negative n store 0, which empties the slot.
    if (IsSlot(slot))
        worn_[slot] = std::clamp(n, 0, ArtifactLevels::kCount);
}

bool ArtifactWorn::IsWorn(int n) const {
    return ArtifactLevels::IsNumber(n) && std::find(worn_.begin(), worn_.end(), n) != worn_.end();
}

int ArtifactWorn::Put(int n) {
    if (!ArtifactLevels::IsNumber(n) || IsWorn(n))
        return -1;
    // Slots are tried from 0 up, so with 5, 0, 0 worn a new number lands in slot 1.
    for (int slot = 0; slot < kSlots; ++slot)
        if (worn_[slot] == 0) {
            worn_[slot] = n;
            return slot;
        }
    return -1;
}

int ArtifactWorn::TakeOff(int slot) {
    if (!IsSlot(slot))
        return 0;
    const int n = worn_[slot];
    worn_[slot] = 0;
    return n;
}

} // namespace corvane
