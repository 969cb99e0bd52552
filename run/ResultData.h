#pragma once
// The slot's run statistics, kept per slot across runs.
#include <cstdint>

namespace corvane {

struct ResultData {
    int deathCount = 0;
    int64_t goldAmount = 0; // gold acquired, all time
    int maxKill = 0;        // best kill combo
    int killTotal = 0;
    double playTime = 0; // seconds; stored as a float, summed in double so long play keeps counting
    int saveKingdom = 0; // endings reached
};

} // namespace corvane
