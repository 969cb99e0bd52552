/*
 * Opens a slot by its number, prefix and rebirths, leaving stage, class and tries as they were.
 */
#include "run/RunSlot.h"

#include <utility>

namespace corvane {

void RunSlot::Open(int posSlot, std::string prefix, int rebirths) {
    posSlot_ = posSlot;
    prefix_ = std::move(prefix);
    noRebirth_ = rebirths;
}

} // namespace corvane
