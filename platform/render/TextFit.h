#pragma once
// Text that fits a box: how a label's text is sized so that it stays inside its box, measured by whatever
// backend is asked (the null backend's fixed rule headless, SDL_ttf's real fonts on screen and in the
// content checks).
#include <span>
#include <string>

#include "platform/core/Math.h"
#include "platform/render/Backend.h"

namespace cv {

// NONE: the text is drawn at its size, fitting or not. SHRINK: the font size goes down, a size at a time,
// to the floor until the text fits (wrapped at the label's own wrap width, if it has one). WRAP: the text
// wraps at the box's width, and shrinks as SHRINK does while it is still too tall.
enum class TextFit : uint8_t { NONE, SHRINK, WRAP };
std::span<const char* const> EnumValueNames(TextFit);

struct TextFitRequest {
    std::string text; // markup and "\n" allowed
    std::string font;
    int fontSize = 24;
    int minFontSize = 12; // the floor for shrinking
    Vec2 box;             // 0 in one direction: no limit that way
    TextFit fit = TextFit::NONE;
    float maxWidth = 0; // the label's own wrap width (used by NONE and SHRINK)
};

struct FittedText {
    int fontSize = 0;    // the size it is drawn at
    float wrapWidth = 0; // what it wraps at; 0: not wrapped
    TextSize printed;    // at that size and wrap width
    bool fits = true;    // false: it overflows the box even at the floor (drawn at the floor)
};

FittedText FitText(RenderBackend& measure, const TextFitRequest& request);
// Whether the text, fitted as asked, stays inside its box.
bool TextFits(RenderBackend& measure, const TextFitRequest& request);

} // namespace cv
