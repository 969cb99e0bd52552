#pragma once
// The wallet as others spend from it: gold on the run controller, gems and keys counted on the hero.
#include <cstdint>

namespace corvane {

class WalletPort {
public:
    virtual ~WalletPort() = default;

    virtual int64_t GetHaveGold() const = 0;
    // A price of zero or below is refused; a price the gold does not cover shows a notice.
    virtual bool SpendMoney(int64_t money) = 0;
    virtual bool CheckMoney(int64_t money) const = 0;
    virtual bool SpendGem(int amount) = 0;
    virtual bool SpendKey(int amount) = 0;
};

} // namespace corvane
