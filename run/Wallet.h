#pragma once
// The run's gold: what is held, what was held when the run started and when the game-over panel opened,
// the acquired-gold milestones reported in this run, and the arithmetic of a coin drop. Gems and keys are
// counted on the hero; the wallet only holds gold.
#include <array>
#include <cstdint>
#include <string>

#include "platform/core/Saturating.h"

namespace corvane {

class Wallet {
public:
    static constexpr int64_t kMaxCoinDrop = 999'999'999; // nine digits, one denomination per digit
    static constexpr int kCoinKinds = 9;                 // a coin is worth 10^0 .. 10^8

    int64_t Gold() const { return gold_; }
    void SetGold(int64_t gold) { gold_ = gold; }
    // Negative amounts subtract; the sum stops at the ends of the range, however much was stored.
    void Add(int64_t amount) { gold_ = cv::SaturatingAdd(gold_, amount); }
    // A price of zero or below never passes: no price may pay the player.
    bool Covers(int64_t price) const { return price > 0 && gold_ >= price; }

    int64_t StartGold() const { return startGold_; }
    void MarkStart() { startGold_ = gold_; }
    int64_t LastGold() const { return lastGold_; }
    void SetLastGold(int64_t gold) { lastGold_ = gold; }
    // Half the gold gained between the run's start and the game-over panel, truncated toward zero.
    int64_t RewardGold() const { return cv::SaturatingSub(lastGold_, startGold_) / 2; }

    // The milestones an all-time acquired total newly reaches in this run; each is reported once a run.
    struct Milestones {
        bool million = false;
        bool rich = false; // a billion
    };
    Milestones Reach(int64_t acquiredTotal);

    // What the last autosave wrote.
    int64_t AutosavedGold() const { return autosaveGold_; }
    void SetAutosavedGold(int64_t gold) { autosaveGold_ = gold; }

    // "0 G", "999 G", "1,234,567 G": the separator is "," on every machine.
    static std::string FormatGold(int64_t gold);
    // The gold a drop of amount throws after the gold-rate bonus (percent), capped at kMaxCoinDrop.
    static int64_t CoinDropValue(int64_t amount, int goldRateBonus);
    // The fewest coins for value: the count of each denomination, 10^0 first.
    static std::array<int, kCoinKinds> CoinsFor(int64_t value);

private:
    friend class GameManager; // publishes the design's field names

    int64_t gold_ = 0;      // coinAmount
    int64_t startGold_ = 0; // startGold
    int64_t lastGold_ = 0;  // tempLastGold
    bool isMillion_ = false;
    bool isRich_ = false;
    int64_t autosaveGold_ = 0;
};

} // namespace corvane
