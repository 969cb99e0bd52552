/*
 * Builds the ordered list of writes that puts a save slot back to its starting values. It only
 * returns the list; storing the entries is left to the caller.
 */
#include "frontend/SlotReset.h"

#include "persistence/SaveKeys.h"

namespace corvane {
namespace {

SlotWrite Int(std::string key, int64_t value) { return {std::move(key), SlotWrite::Type::INT, value, {}}; }
SlotWrite Text(std::string key, std::string value) {
    return {std::move(key), SlotWrite::Type::STRING, 0, std::move(value)};
}

} // namespace

std::vector<SlotWrite> SlotReset::Writes(int slot) {
    using namespace SaveKeys;
    const std::string prefix = SlotPrefix(slot);
    std::vector<SlotWrite> w;
    w.push_back(Int(prefix + weapon, 0));
    w.push_back(Int(prefix + shield, 0));
    // Gold is the one LONG entry, so it is built in place: Int would tag it INT.
    w.push_back({prefix + gold, SlotWrite::Type::LONG, 0, {}});
    w.push_back(Int(prefix + gem, 0));
    w.push_back(Int(prefix + key, 0));
    w.push_back(Int(prefix + RebirthCount, 0));
    w.push_back(Text(prefix + StateStage, StateStageInitial));
    w.push_back(Int(prefix + deathCount, 0));
    w.push_back(Int(prefix + killTotal, 0));
    // High score keys number the stages from 1 to STAGE_COUNT, while the retry and boss call keys
    // below count from 0 to STAGE_COUNT - 1.
    for (int k = 1; k <= STAGE_COUNT; ++k)
        w.push_back(Int(StageHighscoreKey(prefix, k), 0));
    w.push_back(Text(prefix + artifact, ArtifactInitial));
    for (const char* level : ArtifactLevelKeys)
        w.push_back(Int(prefix + level, 0));
    for (const char* worn : CharArtifactKeys)
        w.push_back(Int(prefix + worn, 0));
    for (int i = 0; i < STAGE_COUNT; ++i) {
        w.push_back(Int(RetryCountKey(prefix, i), 0));
        w.push_back(Int(CallBossKey(prefix, i), 0));
    }
    return w;
}

} // namespace corvane
