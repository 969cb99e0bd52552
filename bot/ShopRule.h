#pragma once
// What the bot buys in the shop between tries: the cheapest statistic level it can afford, then the
// cheapest equipment upgrade, then a potion; nothing when it can afford none of them.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace corvane {

struct ShopOffer {
    enum class Kind { Statistic, Equipment, Potion };
    Kind kind = Kind::Statistic;
    std::string button; // the offer's buy button, by its path in the scene
    int64_t price = 0;
    bool gems = false; // priced in gems, else gold
};

class ShopRule {
public:
    // The index of the offer to buy with the gold and gems held.
    static std::optional<std::size_t> Pick(const std::vector<ShopOffer>& offers, int64_t gold, int64_t gems);
};

} // namespace corvane
