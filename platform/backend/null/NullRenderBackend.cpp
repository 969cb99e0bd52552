#include "platform/backend/null/NullRenderBackend.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/TextMarkup.h"

namespace cv {

namespace {

// Scripts written without spaces may break between any two characters (as the SDL backend breaks them).
bool IsBreakAnywhere(char32_t cp) {
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
           (cp >= 0xFF00 && cp <= 0xFFEF) || (cp >= 0x20000 && cp <= 0x2FFFF);
}

// The code points of UTF-8 text; only their count and a few values matter here.
std::vector<char32_t> CodePoints(std::string_view text) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < text.size();) {
        auto b = static_cast<unsigned char>(text[i]);
        int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : 0;
        char32_t cp = extra == 0 ? b : b & (0x3F >> extra);
        std::size_t k = 1;
        for (; k <= static_cast<std::size_t>(extra) && i + k < text.size() &&
               (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
             ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        out.push_back(cp);
        i += k;
    }
    return out;
}

// Lines of one paragraph wrapped at maxWidth by the SDL backend's rules: at spaces and between characters
// of scripts without spaces; a word wider than the line breaks between characters; the trailing spaces of
// a wrapped line take no room. Every character is `advance` wide. Adds the lines' widths to `widths`.
void WrapParagraph(const std::vector<char32_t>& cps, float advance, float maxWidth,
                   std::vector<float>& widths) {
    const std::size_t n = cps.size();
    auto isSpace = [&](std::size_t i) { return cps[i] == ' ' || cps[i] == '\t'; };
    auto visibleEnd = [&](std::size_t from, std::size_t to) {
        while (to > from && isSpace(to - 1))
            --to;
        return to;
    };
    auto width = [&](std::size_t from, std::size_t to) { return static_cast<float>(to - from) * advance; };
    auto emit = [&](std::size_t from, std::size_t to) {
        widths.push_back(width(from, visibleEnd(from, to)));
    };
    std::size_t lineStart = 0, wordStart = 0;
    float lineWidth = 0;
    for (std::size_t i = 0; i < n; ++i) {
        bool last = i + 1 == n;
        bool breakAfter = isSpace(i) || IsBreakAnywhere(cps[i]) || (!last && IsBreakAnywhere(cps[i + 1]));
        if (!breakAfter && !last)
            continue;
        const std::size_t from = wordStart, to = i + 1, visibleTo = visibleEnd(from, to);
        wordStart = to;
        const float visible = width(from, visibleTo);
        if (from > lineStart && lineWidth + visible > maxWidth) {
            emit(lineStart, from);
            lineStart = from;
            lineWidth = 0;
        }
        if (visible > maxWidth) {
            const std::size_t perLine =
                std::max<std::size_t>(1, static_cast<std::size_t>(maxWidth / advance));
            std::size_t start = from;
            while (visibleTo - start > perLine) {
                emit(start, start + perLine);
                start += perLine;
            }
            lineStart = start;
            lineWidth = width(start, to);
            continue;
        }
        lineWidth += width(from, to);
    }
    emit(lineStart, n);
}

} // namespace

TextSize NullRenderBackend::MeasureText(const std::string& text, const std::string&, int size,
                                        float maxWidth) {
    std::string printed = StripTextMarkup(text);
    const float advance = kAdvancePerSize * static_cast<float>(size);
    float widest = 0;
    int lines = 0;
    std::vector<float> widths;
    std::size_t start = 0;
    while (true) {
        std::size_t end = printed.find('\n', start);
        std::string_view line =
            std::string_view(printed).substr(start, end == std::string::npos ? end : end - start);
        const float width = static_cast<float>(CountCodePoints(line)) * advance;
        if (maxWidth > 0 && advance > 0 && width > maxWidth) {
            widths.clear();
            WrapParagraph(CodePoints(line), advance, maxWidth, widths);
            lines += static_cast<int>(widths.size());
            for (float w : widths)
                widest = std::max(widest, w);
        } else {
            // A line that fits keeps its spaces, trailing ones too.
            lines += 1;
            widest = std::max(widest, width);
        }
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
