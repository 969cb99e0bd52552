/*
 * Splits label text into coloured runs, and provides the plain text, code point count and hex
 * colour form that go with it. ParseTextMarkup scans once, collecting characters until a tag
 * changes the colour; StripTextMarkup reuses it, so measured and drawn text agree on what counts
 * as a tag.
 */
#include "platform/render/TextMarkup.h"

#include <cmath>

#include "platform/core/Hex.h"

namespace cv {
namespace {

// A colour tag at text[at] ('['): its length, 0 when it is not one.
std::size_t ReadColorTag(std::string_view text, std::size_t at, Color current, Color& out) {
    for (std::size_t digits : {6u, 8u}) {
        // In "[ff0000]" the closing bracket must sit at offset 7, and the tag is 8 characters
        // long. The bounds test also protects the digit reads below.
        if (at + digits + 1 >= text.size() || text[at + digits + 1] != ']')
            continue;
        int bytes[4] = {0, 0, 0, 255};
        bool ok = true;
        for (std::size_t i = 0; i < digits && ok; i += 2) {
            int hi = HexDigitValue(text[at + 1 + i]), lo = HexDigitValue(text[at + 2 + i]);
            ok = hi >= 0 && lo >= 0;
            bytes[i / 2] = hi * 16 + lo;
        }
        if (!ok)
            continue;
        out = Color::FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
        if (digits == 6)
            out.a = current.a;
        return digits + 2;
    }
    return 0;
}

} // namespace

std::vector<TextRun> ParseTextMarkup(std::string_view text, Color base) {
    std::vector<TextRun> runs;
    std::vector<Color> stack;
    Color current = base;
    std::string pending;
    auto flush = [&] {
        if (pending.empty())
            return;
        // Tags with no text between them leave no trace: "a[ff0000][-]b" becomes the single run
        // "ab".
        if (!runs.empty() && runs.back().color == current)
            runs.back().text += pending;
        else
            runs.push_back({pending, current});
        pending.clear();
    };
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == '[') {
            if (text.compare(i, 3, "[-]") == 0) {
                flush();
                // A surplus "[-]" is still removed from the text but leaves the colour alone.
                if (!stack.empty()) {
                    current = stack.back();
                    stack.pop_back();
                }
                i += 3;
                continue;
            }
            Color next;
            if (std::size_t len = ReadColorTag(text, i, current, next)) {
                flush();
                // The replaced colour is saved, so nested tags unwind one "[-]" at a time.
                stack.push_back(current);
                current = next;
                i += len;
                continue;
            }
        }
        // A bracket that opens no valid tag ends up here as ordinary text.
        pending += text[i++];
    }
    flush();
    return runs;
}

std::string StripTextMarkup(std::string_view text) {
    std::string out;
    for (const TextRun& r : ParseTextMarkup(text, Color()))
        out += r.text;
    return out;
}

std::size_t CountCodePoints(std::string_view text) {
    std::size_t n = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80)
            ++n;
    return n;
}

std::string FormatColorHex(Color c) {
    std::string out;
    for (float f : {c.r, c.g, c.b, c.a}) {
        float clamped = f < 0 ? 0 : (f > 1 ? 1 : f);
        // Rounds to the nearest byte: 0.5 gives 127.5, then 128, printed as "80".
        int v = static_cast<int>(std::lround(clamped * 255.0f));
        out += UppercaseHexDigit(v >> 4);
        out += UppercaseHexDigit(v);
    }
    return out;
}

} // namespace cv
