/*
 * Checks a slot's stored stage text once, at construction, and replaces a malformed one, so State
 * needs to test only the index before reading a flag.
 */
#include "frontend/StageFlags.h"

namespace corvane {

std::string StageFlags::Read(std::string_view stored) {
    if (stored.size() != static_cast<std::size_t>(kStageCount))
        return kFirstStageOnly;
    bool anyOpen = false;
    for (char c : stored) {
        if (c != '0' && c != '1')
            return kFirstStageOnly;
        anyOpen = anyOpen || c == '1';
    }
    return anyOpen ? std::string(stored) : std::string(kFirstStageOnly);
}

StageFlags::StageFlags(std::string_view stored) : flags_(Read(stored)) {}

int StageFlags::State(int index) const {
    // Stage number 0 arrives from IsUnlockedStage as index -1 and reads as locked.
    if (index < 0 || index >= kStageCount)
        return 0;
    return flags_[static_cast<std::size_t>(index)] == '1' ? 1 : 0;
}

} // namespace corvane
