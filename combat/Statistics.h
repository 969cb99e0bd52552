#pragma once
// The four statistics bought in the shop (strength, dexterity, intelligence, endurance): their levels
// 0..20, the keys they are stored under and the price column of the character table each is bought from.
#include <array>
#include <cstddef>

#include "ports/TableRecords.h"

namespace corvane {

enum class Stat : int { STR, DEX, INT, END };
inline constexpr int kStats = 4;

class Statistics {
public:
    static constexpr int kMaxLevel = 20;

    // The key without the slot prefix.
    static const char* KeyOf(Stat stat);
    // The gems the level in `row` costs.
    static int PriceOf(Stat stat, const CharacterProperty& row);

    int Get(Stat stat) const { return levels_[Index(stat)]; }
    void Set(Stat stat, int level) { levels_[Index(stat)] = level; }
    void SetAll(int level) { levels_.fill(level); }
    bool IsAtCap(Stat stat) const { return Get(stat) >= kMaxLevel; }
    // The level itself, for the registry: scenarios and tests write the design's fields by name.
    int& Field(Stat stat) { return levels_[Index(stat)]; }

private:
    static std::size_t Index(Stat stat) { return static_cast<std::size_t>(stat); }
    std::array<int, kStats> levels_{};
};

} // namespace corvane
