#pragma once
// The hero's three artifact slots: the number worn in each, 0 for an empty slot. A number outside 0..20 is
// held to that range, and one artifact is never worn in two slots.
#include <array>

namespace corvane {

class ArtifactWorn {
public:
    static constexpr int kSlots = 3;

    int Get(int slot) const { return IsSlot(slot) ? worn_[slot] : 0; } // slot 0..2
    void Set(int slot, int n);
    bool IsWorn(int n) const;
    // Into the first empty slot; the slot it went to, or -1 when all are taken, n is worn already or is no
    // artifact.
    int Put(int n);
    // The number that was in the slot, 0 when it was empty.
    int TakeOff(int slot);
    void InitCharArtifact() { worn_.fill(0); }

private:
    static bool IsSlot(int slot) { return slot >= 0 && slot < kSlots; }
    std::array<int, kSlots> worn_{};
};

} // namespace corvane
