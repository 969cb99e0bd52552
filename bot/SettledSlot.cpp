/*
 * Fills a SettledSlot from the saved values, building the slot's keys from its prefix and giving a
 * default for each value that was not saved.
 */
#include "bot/SettledSlot.h"

#include <algorithm>

#include "persistence/SaveDomains.h"
#include "persistence/SaveKeys.h"

namespace corvane {

SettledSlot SettledSlot::Read(int slot) {
    const std::string prefix = SaveKeys::SlotPrefix(slot);
    auto key = [&](const char* name) { return prefix + name; };
    SettledSlot s;
    // The store counts stages from 0 and the report from 1: a stored 4 is stage 5, and a missing
    // value is stage 1.
    s.stage = SaveDomains::GetInt(SaveKeys::StagePos, 0) + 1;
    s.gold = SaveDomains::GetLong(key(SaveKeys::gold), 0);
    s.gems = SaveDomains::GetInt(key(SaveKeys::gem), 0);
    s.str = SaveDomains::GetInt(key(SaveKeys::str), 0);
    s.dex = SaveDomains::GetInt(key(SaveKeys::dex), 0);
    s.intel = SaveDomains::GetInt(key(SaveKeys::int_), 0);
    s.end = SaveDomains::GetInt(key(SaveKeys::end), 0);
    s.rebirths = SaveDomains::GetInt(key(SaveKeys::RebirthCount), 0);
    s.stageFlags = SaveDomains::GetString(key(SaveKeys::StateStage), SaveKeys::StateStageInitial);
    const std::string found = SaveDomains::GetString(key(SaveKeys::artifact), SaveKeys::ArtifactInitial);
    // One character stands for one artifact, and anything but '0' counts as found: "0120" gives 2.
    s.artifacts =
        static_cast<int>(std::count_if(found.begin(), found.end(), [](char c) { return c != '0'; }));
    for (int i = 0; i < kStages; ++i)
        s.tries[static_cast<std::size_t>(i)] = SaveDomains::GetInt(SaveKeys::RetryCountKey(prefix, i), 0);
    return s;
}

} // namespace corvane
