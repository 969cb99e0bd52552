// The wallet's rules on their own: prices it covers, the reward, the milestones, the gold format and the
// coins a drop throws.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "run/Wallet.h"

namespace {

using corvane::Wallet;

TEST(WalletRules, APriceIsCoveredOnlyWhenItIsPositiveAndTheGoldReachesIt) {
    struct Case {
        int64_t gold, price;
        bool covered;
    };
    // Holding exactly the price is enough. Zero and negative prices are refused however much gold
    // is held; a negative one, if paid, would add gold. A negative balance covers nothing.
    const Case cases[] = {{100, 100, true},
                          {100, 101, false},
                          {100, 0, false},
                          {100, -5, false},
                          {0, 1, false},
                          {-10, 1, false},
                          {std::numeric_limits<int64_t>::max(), 1, true},
                          {std::numeric_limits<int64_t>::min(), 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.gold << " for " << c.price);
        Wallet w;
        w.SetGold(c.gold);
        EXPECT_EQ(w.Covers(c.price), c.covered);
    }
}

TEST(WalletRules, TheRewardIsHalfTheGainSinceTheStartTruncatedTowardZero) {
    struct Case {
        int64_t start, last, reward;
    };
    // 97 - 100 = -3 halves to -1, not -2, as integer division cuts toward zero. In the last case
    // the gain of 2^63 does not fit an int64; it is capped at the maximum before halving, which
    // gives half of the maximum.
    const Case cases[] = {{0, 101, 50},
                          {100, 99, 0},
                          {100, 97, -1},
                          {0, 9'000'000'000'000'000'001, 4'500'000'000'000'000'000},
                          {std::numeric_limits<int64_t>::min(), 0, std::numeric_limits<int64_t>::max() / 2}};
    for (const Case& c : cases) {
        Wallet w;
        // MarkStart takes the gold held at that moment as the starting point, so the gold must be
        // set before it.
        w.SetGold(c.start);
        w.MarkStart();
        w.SetLastGold(c.last);
        EXPECT_EQ(w.RewardGold(), c.reward) << c.start << " to " << c.last;
    }
}

TEST(WalletRules, GoldAddedOrTakenStopsAtTheEndsOfTheRange) {
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max(), kMin = std::numeric_limits<int64_t>::min();
    struct Case {
        int64_t gold, amount, after;
    };
    // Taking is adding a negative amount, and the balance may go below zero: 5 - 7 = -2. Only the
    // ends of the int64 range stop it, in both directions.
    const Case cases[] = {{5, 7, 12}, {5, -7, -2}, {kMax, 1, kMax}, {kMax - 3, kMax, kMax}, {kMin, -1, kMin}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.gold << " + " << c.amount);
        Wallet w;
        w.SetGold(c.gold);
        w.Add(c.amount);
        EXPECT_EQ(w.Gold(), c.after);
    }
}

// Reach is given the running total, not the gain, and reports only what this call has passed for
// the first time. One short of a million reports nothing; the exact million does.
TEST(WalletRules, EachMilestoneIsReachedOnceARunAndTheBillionAlsoPassesTheMillion) {
    Wallet w;
    auto none = w.Reach(999'999);
    EXPECT_FALSE(none.million || none.rich);
    auto million = w.Reach(1'000'000);
    EXPECT_TRUE(million.million);
    EXPECT_FALSE(million.rich);
    EXPECT_FALSE(w.Reach(2'000'000).million);
    auto billion = w.Reach(1'000'000'000);
    EXPECT_TRUE(billion.rich);
    // The million was already reported on this wallet, so the billion comes alone. The memory
    // belongs to the wallet: a new one starts with neither reached.
    EXPECT_FALSE(billion.million);
    EXPECT_FALSE(w.Reach(5'000'000'000).rich);

    Wallet fresh; // a run that starts above both reports both, once
    auto both = fresh.Reach(5'000'000'000);
    EXPECT_TRUE(both.million && both.rich);
}

TEST(WalletRules, GoldShowsWithACommaEveryThreeDigits) {
    struct Case {
        int64_t gold;
        const char* text;
    };
    // The minus sign takes no part in the grouping, so no comma follows it. The smallest int64 has
    // no positive counterpart, so it cannot be formatted by simply turning the sign.
    const Case cases[] = {
        {0, "0 G"},          {999, "999 G"},
        {1000, "1,000 G"},   {1234567, "1,234,567 G"},
        {-1234, "-1,234 G"}, {std::numeric_limits<int64_t>::min(), "-9,223,372,036,854,775,808 G"}};
    for (const Case& c : cases)
        EXPECT_EQ(Wallet::FormatGold(c.gold), c.text) << c.gold;
}

TEST(WalletRules, ADropAddsTheBonusAndIsCappedAtNineDigits) {
    struct Case {
        int64_t amount;
        int bonus;
        int64_t value;
    };
    // The bonus is a percentage: 100 with 50 gives 150. Without a positive amount there is nothing
    // to raise, and a bonus of -200 would give -100, which becomes 0. The last case would overflow
    // 64 bits if it were multiplied before being capped.
    const Case cases[] = {{100, 0, 100},
                          {100, 50, 150},
                          {0, 50, 0},
                          {-100, 50, 0},
                          {100, -200, 0},
                          {999'999'999, 10, Wallet::kMaxCoinDrop},
                          {std::numeric_limits<int64_t>::max(), 1000, Wallet::kMaxCoinDrop}};
    for (const Case& c : cases)
        EXPECT_EQ(Wallet::CoinDropValue(c.amount, c.bonus), c.value) << c.amount << " +" << c.bonus << "%";
}

TEST(WalletRules, ADropIsThrownAsTheFewestCoinsOneDenominationPerDigit) {
    // The array starts with the ones: 30,205 is 5 of 1, 2 of 100 and 3 of 10,000, ten coins in
    // all.
    const auto coins = Wallet::CoinsFor(30'205);
    const std::array<int, Wallet::kCoinKinds> expected{5, 0, 2, 0, 3, 0, 0, 0, 0};
    EXPECT_EQ(coins, expected);
    int64_t total = 0, unit = 1;
    // The cap is nine nines, so every denomination is thrown nine times, 81 coins together. Adding
    // them up with their units must give the cap back exactly.
    for (int c : Wallet::CoinsFor(Wallet::kMaxCoinDrop)) {
        EXPECT_EQ(c, 9);
        total += c * unit;
        unit *= 10;
    }
    EXPECT_EQ(total, Wallet::kMaxCoinDrop);
    EXPECT_EQ(Wallet::CoinsFor(0), (std::array<int, Wallet::kCoinKinds>{}));
}

} // namespace
