/*
 * Returns a static array of names indexed by enum value: 3 gives DEAD.
 */
#include "ports/CharState.h"

namespace corvane {

std::span<const char* const> EnumValueNames(CharState) {
    static const char* const names[] = {"READY", "MOVE", "HIT", "DEAD", "RUN"};
    return names;
}

} // namespace corvane
