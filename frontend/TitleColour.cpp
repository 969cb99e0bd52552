/*
 * Drifts a colour between random ends: Pick draws both, and each Step blends them, advances the
 * offset and, on arrival, makes the reached colour the new start.
 */
#include "frontend/TitleColour.h"

#include <algorithm>

namespace corvane {
namespace {

uint8_t Channel(uint8_t a, uint8_t b, float t) {
    // The difference is taken as int, so a falling channel works too: 200 to 100 at 0.25 gives
    // 175.
    return static_cast<uint8_t>(static_cast<float>(a) + static_cast<float>(b - a) * t);
}

} // namespace

void TitleColour::Pick() {
    colorOffset = 0;
    originColor = RandomColour();
    targetColor = RandomColour();
    lerpedColor = targetColor;
}

Rgba8 TitleColour::RandomColour() {
    Rgba8 c;
    c.r = static_cast<uint8_t>(std::clamp(draw_(), 0, 255));
    c.g = static_cast<uint8_t>(std::clamp(draw_(), 0, 255));
    c.b = static_cast<uint8_t>(std::clamp(draw_(), 0, 255));
    return c;
}

Rgba8 TitleColour::Lerp(Rgba8 a, Rgba8 b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {Channel(a.r, b.r, t), Channel(a.g, b.g, t), Channel(a.b, b.b, t), Channel(a.a, b.a, t)};
}

Rgba8 TitleColour::Step() {
    lerpedColor = Lerp(originColor, targetColor, colorOffset);
    colorOffset += 0.01f;
    // Truncation can end a drift before the offset reaches 1: a channel falling from 200 to 199
    // already shows 199 at 0.01.
    if (lerpedColor.SameColour(targetColor)) {
        colorOffset = 0;
        originColor = lerpedColor;
        targetColor = RandomColour();
    }
    return lerpedColor;
}

} // namespace corvane
