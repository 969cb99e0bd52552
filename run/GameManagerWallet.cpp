// The wallet: gold held on the run controller, gems and keys on the hero, and the coin drops that fill it.
#include <algorithm>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/ui/Localization.h"
#include "platform/ui/UILabel.h"
#include "run/CoinManager.h"
#include "run/GameManager.h"

namespace corvane {
namespace {

constexpr int64_t kMillion = 1'000'000;
constexpr int64_t kBillion = 1'000'000'000;
constexpr float kRefusalSeconds = 1.0f;

} // namespace

void GameManager::AddGold(int64_t amount) {
    coinAmount += amount;
    if (amount > 0)
        AddAcquiredGold(amount);
    UpdateGoldLabel();
    // Gold changed in the shop is kept at once; elsewhere the save points keep it.
    if (gameState == GameState::SHOP)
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

bool GameManager::CheckMoney(int64_t money) const { return money > 0 && coinAmount - money >= 0; }

void GameManager::AddAcquiredGold(int64_t gold) {
    resultData.goldAmount += gold;
    // The statistic is all-time: each run reports the milestones again, once.
    if (!isRich && resultData.goldAmount >= kBillion) {
        ports_.achievements->UnlockProgressRichAchievement();
        isRich = true;
    }
    if (!isMillion && resultData.goldAmount >= kMillion) {
        ports_.achievements->UnlockProgressMilionAchievement();
        isMillion = true;
    }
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

int64_t GameManager::GetRewardGold() const {
    // Integer halving truncates toward zero and stays exact where a float would round large amounts.
    return (tempLastGold - startGold) / 2;
}

void GameManager::UpdateGoldLabel() {
    if (coinLabel)
        coinLabel->text = FormatGold(coinAmount);
}

std::string GameManager::FormatGold(int64_t gold) {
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

void GameManager::DropCoin(int64_t amount, cv::Vec3 pos) {
    if (amount <= 0)
        return;
    // In 64 bits: a large drop times the bonus would overflow an int. Past ten times the cap the result is
    // capped whatever the bonus, so the product cannot overflow either.
    const int64_t base = std::min(amount, kMaxCoinDrop * 10);
    int64_t v = base * (100 + ports_.artifacts->GetArtifactAbility().goldRateBonus) / 100;
    if (v > kMaxCoinDrop)
        v = kMaxCoinDrop;
    std::string digits = std::to_string(v < 0 ? 0 : v);
    for (std::size_t i = 0; i < digits.size(); ++i) {
        const int type = static_cast<int>(digits.size() - 1 - i);
        for (int n = 0; n < digits[i] - '0'; ++n)
            PickupCoin(type, pos);
    }
}

void GameManager::PickupCoin(int type, cv::Vec3 pos) {
    if (type < 0 || type > 8 || !coinPool.IsBuilt())
        return;
    cv::Object* obj = coinPool.pop();
    objTempCoin = obj;
    if (!obj)
        return;
    auto* coin = obj->GetComponent<CoinManager>();
    if (!coin) {
        coinPool.push(obj); // a template without its controller: nothing to throw, nothing lost
        return;
    }
    coin->SetCoinType(type);
    const float x = cv::Random::RangeFloat(-100, 100);
    const float y = cv::Random::RangeFloat(100, 300);
    coin->Throw(pos, {x, y, 0});
}

} // namespace corvane
