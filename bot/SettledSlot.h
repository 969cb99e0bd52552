#pragma once
// What the store holds for the bot's slot once the session has ended and the run has saved: the figures a
// report must agree with. The last try's row is read in the run; an ending settles the slot after it
// (the purse emptied, the kit started afresh), so the report adds this too. Read only.
#include <array>
#include <cstdint>
#include <string>

namespace corvane {

struct SettledSlot {
    static constexpr int kStages = 12;
    int stage = 1; // the stage the slot stands on, 1..12
    int64_t gold = 0;
    int64_t gems = 0;
    int str = 0, dex = 0, intel = 0, end = 0;
    int64_t rebirths = 0;
    std::string stageFlags;           // one digit a stage, 1 open
    int artifacts = 0;                // artifacts found, of twenty
    std::array<int, kStages> tries{}; // the stored try count of each stage

    // From the store through the keys' domains.
    static SettledSlot Read(int slot);
};

} // namespace corvane
