/*
 * Tests whether the gems reach at least one next price, skipping prices of 0 so that a capped
 * statistic never counts as affordable.
 */
#include "frontend/TipCues.h"

#include <algorithm>

namespace corvane {

bool TipCues::CharacterTipDue(int gems, const std::array<int, 4>& nextGemPrices) {
    return std::any_of(nextGemPrices.begin(), nextGemPrices.end(),
                       [gems](int price) { return price > 0 && gems >= price; });
}

} // namespace corvane
