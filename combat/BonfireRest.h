#pragma once
// Where a bonfire starts the rest: the hero reaches it while it is between x -50 and 0 (both ends out). The
// window is crossed, not sampled: a long frame that carries the bonfire from right of it to left of it
// still reaches it.
namespace corvane {

class BonfireRest {
public:
    static constexpr float kWindowRight = 0;
    static constexpr float kWindowLeft = -50;
    // The frame's move from x `before` to x `after` (leftward, or standing) touches the window.
    static bool Reaches(float before, float after) { return after < kWindowRight && before > kWindowLeft; }
};

} // namespace corvane
