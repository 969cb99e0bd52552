// The wallet: gold held on the run controller, gems and keys on the hero, and the coin drops that fill it.
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/ui/Localization.h"
#include "platform/ui/UILabel.h"
#include "run/CoinManager.h"
#include "run/GameManager.h"

namespace corvane {
namespace {

constexpr float kRefusalSeconds = 1.0f;

} // namespace

void GameManager::AddGold(int64_t amount) {
    wallet_.Add(amount);
    if (amount > 0)
        AddAcquiredGold(amount);
    UpdateGoldLabel();
    // Gold changed in the shop is kept at once; elsewhere the save points keep it.
    if (run_.State() == GameState::SHOP)
        SaveGold();
}

bool GameManager::SpendMoney(int64_t money) {
    if (money <= 0)
        return false;
    if (!CheckMoney(money)) {
        DisplayError(cv::Localization::Get("NoGold"), kRefusalSeconds, 0);
        return false;
    }
    AddGold(-money);
    return true;
}

bool GameManager::CheckMoney(int64_t money) const { return wallet_.Covers(money); }

void GameManager::AddAcquiredGold(int64_t gold) {
    score_.AddAcquiredGold(gold);
    // The statistic is all-time: each run reports the milestones again, once.
    const Wallet::Milestones reached = wallet_.Reach(score_.Result().goldAmount);
    if (reached.rich)
        ports_.achievements->UnlockProgressRichAchievement();
    if (reached.million)
        ports_.achievements->UnlockProgressMilionAchievement();
}

bool GameManager::SpendGem(int amount) {
    HeroPort& hero = *ports_.hero;
    if (amount <= 0)
        return false;
    if (static_cast<int64_t>(hero.GetGem()) - amount < 0) {
        DisplayError(cv::Localization::Get("NoGem"), kRefusalSeconds, 0);
        return false;
    }
    hero.AddGem(-amount);
    return true;
}

bool GameManager::SpendKey(int amount) {
    HeroPort& hero = *ports_.hero;
    if (static_cast<int64_t>(hero.GetKey()) - amount < 0)
        return false;
    hero.AddKey(-amount);
    return true;
}

int64_t GameManager::GetRewardGold() const { return wallet_.RewardGold(); }

void GameManager::UpdateGoldLabel() {
    if (refs_.coinLabel)
        refs_.coinLabel->text = FormatGold(wallet_.Gold());
}

void GameManager::DropCoin(int64_t amount, cv::Vec3 pos) {
    if (amount <= 0)
        return;
    const int64_t value = Wallet::CoinDropValue(amount, ports_.artifacts->GetArtifactAbility().getGoldRate);
    const auto coins = Wallet::CoinsFor(value);
    // The largest denomination first, as the digits are read.
    for (int type = Wallet::kCoinKinds - 1; type >= 0; --type)
        for (int n = 0; n < coins[static_cast<std::size_t>(type)]; ++n)
            PickupCoin(type, pos);
}

void GameManager::PickupCoin(int type, cv::Vec3 pos) {
    if (type < 0 || type >= Wallet::kCoinKinds || !pools_.Get(PoolKind::Coin).IsBuilt())
        return;
    cv::Object* obj = pools_.Take(PoolKind::Coin);
    if (!obj)
        return;
    auto* coin = obj->GetComponent<CoinManager>();
    if (!coin) {
        pools_.Get(PoolKind::Coin)
            .push(obj); // a template without its controller: nothing to throw, nothing lost
        return;
    }
    coin->SetCoinType(type);
    const float x = cv::Random::RangeFloat(-100, 100);
    const float y = cv::Random::RangeFloat(100, 300);
    coin->Throw(pos, {x, y, 0});
}

} // namespace corvane
