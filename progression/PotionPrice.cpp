/*
 * Derives potion prices from the opened stages and the held count.
 */
#include "progression/PotionPrice.h"

#include <algorithm>
#include <cmath>

namespace corvane {

int64_t PotionPrice::Base(int stages) {
    const int n = std::max(1, stages);
    // The curve is a float one: its whole part is the price's shape.
    const float curve = std::pow(1.16f, static_cast<float>(10 * n) / 1.16f);
    // One stage gives 3 + 20 = 23.
    const int64_t raw = static_cast<int64_t>(curve) + 20 * static_cast<int64_t>(n);
    int digits = 0;
    for (int64_t v = raw; v > 0; v /= 10)
        ++digits;
    int64_t unit = 1;
    // Prices under four digits stay exact; 12345 has five digits, so unit is 100 and the result
    // 12300.
    if (digits >= 4)
        for (int i = 0; i < digits / 2; ++i)
            unit *= 10;
    return raw / unit * unit;
}

int64_t PotionPrice::HpPrice(int64_t base, int held) { return base * (static_cast<int64_t>(held) + 1); }

int64_t PotionPrice::ManaPrice(int64_t base, int held) {
    // Multiplying before dividing keeps the fraction: base 23 with 2 held gives 552 / 10 = 55.
    return (8 * static_cast<int64_t>(held) + 8) * base / 10;
}

} // namespace corvane
