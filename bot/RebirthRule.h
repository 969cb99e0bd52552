#pragma once
// When the bot rebirths: once a stage has resisted a set number of tries in a row, it keeps its gems
// (no statistic levels in the shop) until they pay the game-over panel's rebirth, and then takes it. A
// slot the game refuses a rebirth (its limit) goes back to spending.
#include <cstdint>
#include <optional>

namespace corvane {

class RebirthRule {
public:
    static constexpr int kLostTries = 5;

    // Whether the gems are kept for a rebirth.
    static bool Saving(int lostInARow, int lostTries, bool refused) {
        return !refused && lostInARow >= lostTries;
    }
    // Whether the panel's rebirth is pressed now: the price as its button shows it, none when it shows none.
    static bool Now(int lostInARow, int lostTries, bool refused, int64_t gems, std::optional<int64_t> price) {
        return Saving(lostInARow, lostTries, refused) && price && gems >= *price;
    }
};

} // namespace corvane
