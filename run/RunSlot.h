#pragma once
// Which slot and stage a run plays: the slot number and its key prefix, the stage, the hero class, the
// rebirths, the tries of the stage, and the slot's stored run state as it was read at the start.
#include <algorithm>
#include <cstdint>
#include <string>

#include "persistence/SaveDomains.h"

namespace corvane {

class RunSlot {
public:
    // The slot and its prefix ("Slot1_" for slot 1), with its rebirths.
    void Open(int posSlot, std::string prefix, int rebirths);
    int PosSlot() const { return posSlot_; }
    const std::string& Prefix() const { return prefix_; }

    // The stage indexes the tables (its boss is row posStage × 10 + 9), so it comes through the stored
    // stage's domain: 0..11, a stored stage outside the twelve reads as the first.
    void SetStage(int posStage) { posStage_ = posStage; }
    int PosStage() const { return posStage_; }
    // The stage as the player counts it, 1..12.
    int Stage() const { return posStage_ + 1; }

    int SelectedChar() const { return selectedChar_; } // 1 knight, otherwise sorcerer
    void SetSelectedChar(int c) { selectedChar_ = c; }
    int Rebirths() const { return noRebirth_; }
    void AddRebirth() { ++noRebirth_; }
    // 1 + 0.2 for each rebirth.
    float RateRebirthAbility() const { return 1.0f + 0.2f * static_cast<float>(noRebirth_); }
    int RetryCount() const { return retryCount_; }
    // Every entry into a stage counts one try: the stored count plus this one, stopping at the most the
    // stored count's domain holds.
    int CountTry(int storedTries) {
        return retryCount_ =
                   static_cast<int>(std::min<int64_t>(int64_t{storedTries} + 1, SaveDomains::kMaxCount));
    }

    const std::string& StoredState() const { return gameStateText_; }
    void SetStoredState(std::string text) { gameStateText_ = std::move(text); }

private:
    friend class GameManager; // publishes the design's field names

    int posSlot_ = 0;
    std::string prefix_; // saveTempString
    int posStage_ = 0;   // 0..11
    int selectedChar_ = 1;
    int noRebirth_ = 0;
    int retryCount_ = 0;
    std::string gameStateText_;
};

} // namespace corvane
