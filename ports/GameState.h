#pragma once
// The run's state machine: most components test it before acting.
#include <cstdint>
#include <span>

namespace corvane {

enum class GameState : int32_t {
    PLAY = 0,
    SHOP = 1,
    GAMEOVER = 2,
    BREAKTIME = 3,
    PAUSE = 4,
    GETARTIFACT = 5,
    CLEAR = 6
};

// So that scenarios print and accept PLAY, SHOP, ...
std::span<const char* const> EnumValueNames(GameState);

} // namespace corvane
