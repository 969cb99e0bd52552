#pragma once
// The hero's four counters (health potions, mana potions, gems, keys) as one table: one way to add, set
// and read them, the keys they are stored under, and their bounds (keys 0..999; the others stop at nine
// digits, the most their stored domain and their labels hold, and at the low end of the int range).
#include <array>
#include <cstddef>

#include "persistence/SaveDomains.h"

namespace corvane {

enum class Counter : int { HpPotion, ManaPotion, Gem, Key };
inline constexpr int kCounters = 4;

class CounterTable {
public:
    static constexpr int kMaxKeys = 999;
    static constexpr int kMaxCount = static_cast<int>(SaveDomains::kMaxCount);

    // The key without the slot prefix.
    static const char* KeyOf(Counter counter);
    // The potions are the shop's wares: a change of their count is told to the shop.
    static bool IsShopWare(Counter counter) {
        return counter == Counter::HpPotion || counter == Counter::ManaPotion;
    }
    // What a stored or given count becomes: keys are held within 0..999, other counts at most kMaxCount.
    static int Bounded(Counter counter, long long count);

    int Get(Counter counter) const { return counts_[Index(counter)]; }
    // As given, the way the design's setters store it.
    void Set(Counter counter, int count) { counts_[Index(counter)] = count; }
    // Returns the new count.
    int Add(Counter counter, int n);
    // The count itself, for the registry: scenarios and tests write the design's fields by name.
    int& Field(Counter counter) { return counts_[Index(counter)]; }

private:
    static std::size_t Index(Counter counter) { return static_cast<std::size_t>(counter); }
    std::array<int, kCounters> counts_{1, 1, 0, 0};
};

} // namespace corvane
