#pragma once
// What a potion costs in gold. The base grows with the stages the slot has opened and is rounded down to
// its upper half of digits; each potion held raises the next one's price. Prices are 64-bit: a large held
// count must not wrap the price into a small or negative number.
#include <cstdint>

namespace corvane {

class PotionPrice {
public:
    // stages: the stages opened, at least 1 (anything lower counts as 1).
    static int64_t Base(int stages);
    static int64_t HpPrice(int64_t base, int held);
    static int64_t ManaPrice(int64_t base, int held);
};

} // namespace corvane
