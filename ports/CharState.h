#pragma once
// The hero's state: the run reads it before letting a monster, a chest or a special item act on the hero.
#include <cstdint>
#include <span>

namespace corvane {

enum class CharState : int32_t { READY = 0, MOVE = 1, HIT = 2, DEAD = 3, RUN = 4 };

// So that scenarios print and accept READY, MOVE, ...
std::span<const char* const> EnumValueNames(CharState);

} // namespace corvane
