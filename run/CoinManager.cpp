/*
 * Gives a coin its denomination and pays its worth into the gold wallet; the flight, the arrival
 * test and the return to the pool run in Collectible, which calls Credit on arrival.
 */
#include "run/CoinManager.h"

#include <string>

#include "platform/ui/UITexture.h"
#include "run/GameManager.h"

namespace corvane {

const CollectibleKind CoinManager::kKind{PoolKind::Coin, "GoldLabel", -30, 5, 8, "sfx_se_get_gold_01", 0.4f};

CV_DESCRIBE(CoinManager) {
    DescribeCollectible(t, "bToGold");
    t.Field("speed", &CoinManager::speed);
    t.Field("coinAmount", &CoinManager::coinAmount);
    t.Method("SetCoinType", &CoinManager::SetCoinType);
}

void CoinManager::SetCoinType(int type) {
    // A type outside 0..8 leaves both the worth and the picture as they were.
    if (type < 0 || type > 8)
        return;
    int amount = 1;
    for (int i = 0; i < type; ++i)
        amount *= 10;
    // Type 3 gives 1000 and picture coin_4.
    coinAmount = amount;
    if (auto* picture = gameObject->GetComponentInChildren<cv::UITexture>(true))
        picture->SetTexture("texture/coin/coin_" + std::to_string(type + 1));
}

void CoinManager::Credit() { AddGold(coinAmount); }

void CoinManager::AddGold(int amount) {
    if (GameManager* gm = GameManager::Instance())
        gm->AddGold(amount);
}

} // namespace corvane
