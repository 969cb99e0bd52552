/*
 * Goes through the kinds in a fixed order and returns the cheapest affordable offer of the first
 * kind that has one, so a dear statistic level comes before a cheap potion.
 */
#include "bot/ShopRule.h"

namespace corvane {

std::optional<std::size_t> ShopRule::Pick(const std::vector<ShopOffer>& offers, int64_t gold, int64_t gems) {
    for (ShopOffer::Kind kind :
         {ShopOffer::Kind::Statistic, ShopOffer::Kind::Equipment, ShopOffer::Kind::Potion}) {
        std::optional<std::size_t> best;
        for (std::size_t i = 0; i < offers.size(); ++i) {
            const ShopOffer& o = offers[i];
            // Offers with a negative price are passed over.
            if (o.kind != kind || o.price < 0 || o.price > (o.gems ? gems : gold))
                continue;
            if (!best || o.price < offers[*best].price)
                best = i;
        }
        if (best)
            return best;
    }
    return std::nullopt;
}

} // namespace corvane
