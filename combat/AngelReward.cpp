/*
 * Integer arithmetic for the angel's gold: the cut finds the power of ten that leaves two leading
 * digits, divides by it and multiplies back.
 */
#include "combat/AngelReward.h"

#include <cstdint>

namespace corvane {

int AngelReward::Lowest(int dropMoney) { return static_cast<int>(0.5 * dropMoney) + 1; }

int AngelReward::Highest(int dropMoney) { return static_cast<int>(1.5 * dropMoney); }

int AngelReward::CutToTwoDigits(int amount) {
    int64_t scale = 1;
    while (amount / scale >= 100)
        scale *= 10;
    return amount < 1000 ? amount : static_cast<int>(amount / scale * scale);
}

} // namespace corvane
