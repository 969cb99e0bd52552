#include "platform/backend/null/NullRenderBackend.h"

#include <algorithm>
#include <cmath>

#include "platform/render/TextMarkup.h"

namespace cv {

TextSize NullRenderBackend::MeasureText(const std::string& text, const std::string&, int size,
                                        float maxWidth) {
    std::string printed = StripTextMarkup(text);
    const float advance = kAdvancePerSize * static_cast<float>(size);
    float widest = 0;
    int lines = 0;
    std::size_t start = 0;
    while (true) {
        std::size_t end = printed.find('\n', start);
        std::string_view line =
            std::string_view(printed).substr(start, end == std::string::npos ? end : end - start);
        auto count = static_cast<float>(CountCodePoints(line));
        float width = count * advance;
        if (maxWidth > 0 && advance > 0 && width > maxWidth) {
            // Wrapped by whole characters: as many as fit on each line.
            float perLine = std::max(1.0f, std::floor(maxWidth / advance));
            lines += static_cast<int>(std::ceil(count / perLine));
            width = perLine * advance;
        } else {
            lines += 1;
        }
        widest = std::max(widest, width);
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return {widest, static_cast<float>(lines * size)};
}

void NullRenderBackend::Draw(const DrawList& list) {
    last_ = list;
    ++frames_;
}

bool NullRenderBackend::Capture(Image&) { return false; }

std::vector<std::string> NullRenderBackend::DrawnTexts() const {
    std::vector<std::string> out;
    for (const DrawItem& item : last_.Items())
        if (item.kind == DrawItem::Kind::TEXT)
            out.push_back(item.text.text);
    return out;
}

} // namespace cv
