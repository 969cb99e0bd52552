#pragma once
// A gold coin worth 1, 10, ... 100 000 000 (its picture "coin_1" .. "coin_9" says which). It glides to
// just left of the gold label and adds its worth to the wallet.
#include "run/Collectible.h"

namespace corvane {

class CoinManager : public Collectible {
    CV_TYPE(CoinManager)
public:
    static const CollectibleKind kKind;

    CoinManager() : Collectible(kKind) {}
    bool& GlideFlag() override { return bToGold; }

    // The coin of denomination 10^type (0..8): its worth and its picture.
    void SetCoinType(int type);

    bool bToGold = false;
    float speed = 0; // kept for the template; the glide does not read it
    int coinAmount = 1;

protected:
    void Credit() override;

private:
    void AddGold(int amount); // GameManager::AddGold (the wallet)
};

} // namespace corvane
