/*
 * Builds the strings under which slot and stage values are stored, by plain concatenation:
 * SlotPrefix gives the start, and SlotKey or the stage builders through Join add the rest, without
 * checking the numbers.
 */
#include "persistence/SaveKeys.h"

namespace corvane::SaveKeys {
namespace {

std::string Join(std::string_view prefix, int number, std::string_view name) {
    std::string key(prefix);
    key += std::to_string(number);
    key += name;
    return key;
}

} // namespace

std::string SlotPrefix(int slot) { return "Slot" + std::to_string(slot) + "_"; }

std::string SlotKey(int slot, std::string_view name) { return SlotPrefix(slot).append(name); }

std::string StageIndexKey(std::string_view prefix, int stageIndex, std::string_view name) {
    return Join(prefix, stageIndex, name);
}

std::string StageNumberKey(std::string_view prefix, int stageNumber, std::string_view name) {
    return Join(prefix, stageNumber, name);
}

std::string RetryCountKey(std::string_view prefix, int stageIndex) {
    return StageIndexKey(prefix, stageIndex, retryCount);
}

std::string CallBossKey(std::string_view prefix, int stageIndex) {
    return StageIndexKey(prefix, stageIndex, bCallBoss);
}

std::string StageHighscoreKey(std::string_view prefix, int stageNumber) {
    return StageNumberKey(prefix, stageNumber, highscore);
}

} // namespace corvane::SaveKeys
