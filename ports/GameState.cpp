/*
 * Returns a static array of names that must follow the enum's order: 5 gives GETARTIFACT.
 */
#include "ports/GameState.h"

namespace corvane {

std::span<const char* const> EnumValueNames(GameState) {
    static const char* const names[] = {"PLAY",  "SHOP",        "GAMEOVER", "BREAKTIME",
                                        "PAUSE", "GETARTIFACT", "CLEAR"};
    return names;
}

} // namespace corvane
