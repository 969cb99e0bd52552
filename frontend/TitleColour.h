#pragma once
// The title's slow colour drift: each fixed step the title takes the 8-bit blend of the colour it came from
// and the one it goes to, one hundredth further along; on arrival (red, green and blue alike) it sets off
// towards a new random colour.
#include <cstdint>
#include <functional>

namespace corvane {

struct Rgba8 {
    uint8_t r = 0, g = 0, b = 0, a = 255;
    bool SameColour(const Rgba8& o) const { return r == o.r && g == o.g && b == o.b; }
};

class TitleColour {
public:
    // A whole number from 0 to 255 inclusive, for each of red, green and blue in that order.
    using Draw = std::function<int()>;

    explicit TitleColour(Draw draw) : draw_(std::move(draw)) {}

    // Draws the colour it comes from, then the one it goes to; the title starts in the latter.
    void Pick();

    // One fixed step; returns the title's colour.
    Rgba8 Step();

    Rgba8 originColor, targetColor, lerpedColor;
    float colorOffset = 0;

    // The 8-bit blend at t (clamped to 0..1), each channel truncated as the toolkit's byte colours are.
    static Rgba8 Lerp(Rgba8 a, Rgba8 b, float t);

private:
    Rgba8 RandomColour();
    Draw draw_;
};

} // namespace corvane
