#include "platform/render/TextFit.h"

#include <algorithm>

#include "platform/render/TextMarkup.h"

namespace cv {
namespace {

bool Inside(TextSize printed, Vec2 box) {
    return (box.x <= 0 || printed.width <= box.x) && (box.y <= 0 || printed.height <= box.y);
}

} // namespace

std::span<const char* const> EnumValueNames(TextFit) {
    static const char* const names[] = {"NONE", "SHRINK", "WRAP"};
    return names;
}

FittedText FitText(RenderBackend& measure, const TextFitRequest& r) {
    const std::string printedText = StripTextMarkup(r.text);
    FittedText out;
    out.wrapWidth = r.fit == TextFit::WRAP && r.box.x > 0 ? r.box.x : r.maxWidth;
    // Without a fit mode the size is taken as it is; fitting never goes below 1.
    const int top = r.fit == TextFit::NONE ? r.fontSize : std::max(r.fontSize, 1);
    const int floor = r.fit == TextFit::NONE ? top : std::clamp(r.minFontSize, 1, top);
    // Largest first: the first size that fits is the one drawn.
    for (int size = top; size >= floor; --size) {
        out.fontSize = size;
        out.printed = measure.MeasureText(printedText, r.font, size, out.wrapWidth);
        out.fits = Inside(out.printed, r.box);
        if (out.fits)
            break;
    }
    return out;
}

bool TextFits(RenderBackend& measure, const TextFitRequest& request) {
    return FitText(measure, request).fits;
}

} // namespace cv
