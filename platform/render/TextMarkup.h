#pragma once
// The inline colour markup of label texts: "[rrggbb]" (or "[rrggbbaa]") starts a colour, "[-]" goes back
// to the colour before it. Anything else in brackets is text. Shared by measuring and by the backends.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace cv {

struct TextRun {
    std::string text; // may hold "\n"
    Color color;
};

// Runs in order; neighbouring runs of one colour are merged. "[rrggbb]" keeps the alpha of the colour
// it replaces.
std::vector<TextRun> ParseTextMarkup(std::string_view text, Color base);
// The text as printed: colour tags removed, everything else kept.
std::string StripTextMarkup(std::string_view text);
// Number of code points of UTF-8 text (continuation bytes are not counted).
std::size_t CountCodePoints(std::string_view text);
// "RRGGBBAA", the form colours are read back in by property.
std::string FormatColorHex(Color c);

} // namespace cv
