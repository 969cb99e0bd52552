#include "run/RunSlot.h"

#include <utility>

namespace corvane {

void RunSlot::Open(int posSlot, std::string prefix, int rebirths) {
    posSlot_ = posSlot;
    prefix_ = std::move(prefix);
    noRebirth_ = rebirths;
}

bool RunSlot::SetStage(int storedPosStage) {
    const bool inRange = storedPosStage >= 0 && storedPosStage < kStageCount;
    posStage_ = inRange ? storedPosStage : 0;
    return inRange;
}

} // namespace corvane
