#include "run/Wallet.h"

#include <algorithm>

namespace corvane {
namespace {

constexpr int64_t kMillion = 1'000'000;
constexpr int64_t kBillion = 1'000'000'000;

} // namespace

Wallet::Milestones Wallet::Reach(int64_t acquiredTotal) {
    Milestones reached;
    if (!isRich_ && acquiredTotal >= kBillion)
        reached.rich = isRich_ = true;
    if (!isMillion_ && acquiredTotal >= kMillion)
        reached.million = isMillion_ = true;
    return reached;
}

std::string Wallet::FormatGold(int64_t gold) {
    if (gold == 0)
        return "0 G";
    // Built by hand: a stream's grouping would follow the machine's locale.
    uint64_t magnitude = gold < 0 ? 0 - static_cast<uint64_t>(gold) : static_cast<uint64_t>(gold);
    std::string digits = std::to_string(magnitude);
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped += ',';
        grouped += digits[i];
    }
    return (gold < 0 ? "-" : "") + grouped + " G";
}

int64_t Wallet::CoinDropValue(int64_t amount, int goldRateBonus) {
    if (amount <= 0)
        return 0;
    // In 64 bits: a large drop times the bonus would overflow an int. Past ten times the cap the result is
    // capped whatever the bonus, so the product cannot overflow either.
    const int64_t base = std::min(amount, kMaxCoinDrop * 10);
    const int64_t v = base * (100 + goldRateBonus) / 100;
    return std::clamp<int64_t>(v, 0, kMaxCoinDrop);
}

std::array<int, Wallet::kCoinKinds> Wallet::CoinsFor(int64_t value) {
    std::array<int, kCoinKinds> coins{};
    value = std::clamp<int64_t>(value, 0, kMaxCoinDrop);
    for (int type = 0; type < kCoinKinds && value > 0; ++type, value /= 10)
        coins[static_cast<std::size_t>(type)] = static_cast<int>(value % 10);
    return coins;
}

} // namespace corvane
