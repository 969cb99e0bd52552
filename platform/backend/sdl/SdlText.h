#pragma once
// Text for the SDL backend: the label markup, fonts by family through fontconfig, and layout and
// rendering of a label into a surface with SDL2_ttf. The font of a label is a font field name ("enFont",
// "krFont", …, mapped to a family by the settings "fonts.<field>") or a family name.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Math.h"

struct SDL_Surface;
struct _TTF_Font;

namespace cv::sdl {

struct LineRun {
    std::string text;
    Color color;
    bool operator==(const LineRun& o) const { return text == o.text && color == o.color; }
};
using TextLineRuns = std::vector<LineRun>;

// The label markup (see platform/render/TextMarkup.h) split into lines at "\n". Empty runs are dropped; an
// empty line stays as a line without runs.
std::vector<TextLineRuns> ParseMarkup(std::string_view text, Color base);
bool HasMarkup(std::string_view text);

// UTF-8 to code points; a broken sequence reads as U+FFFD.
std::vector<char32_t> DecodeUtf8(std::string_view text);
void AppendUtf8(std::string& out, char32_t cp);

struct FontFace {
    std::string family; // what fontconfig matched
    std::string file;
    int index = 0; // face inside a collection (.ttc)
};

class FontLibrary {
public:
    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The family a label's font names: a field through the settings, with the built-in fallbacks.
    static std::string FamilyFor(const std::string& font);
    // fontconfig's face for a family; a family it cannot find falls back to DejaVu Sans (one log line).
    const FontFace& Face(const std::string& family);
    // The face's one open font, set to pixelSize: a font open per size would hold its own copy of the
    // face's tables (a fitted label tries many sizes). Valid until the next Open of the same face.
    _TTF_Font* Open(const FontFace& face, int pixelSize);
    // The faces tried, in order, for a character the label's font has no glyph for.
    const std::vector<FontFace>& FallbackFaces();
    static bool Provides(_TTF_Font* font, char32_t cp);

private:
    std::map<std::string, FontFace> faces_;
    struct OpenFace {
        _TTF_Font* font = nullptr; // null: the face could not be opened
        int pixelSize = 0;
    };
    std::map<std::pair<std::string, int>, OpenFace> open_;
    std::vector<FontFace> fallbacks_;
    bool fallbacksReady_ = false;
};

// A label laid out at one pixel size: lines of pieces, each piece one colour in one font.
struct TextPiece {
    std::string text;
    Color color;
    _TTF_Font* font = nullptr;
    int width = 0;
};
struct TextLine {
    std::vector<TextPiece> pieces;
    int width = 0;
};
struct TextLayout {
    std::vector<TextLine> lines;
    int lineSkip = 0;
    int ascent = 0;
    int width = 0;
    int height = 0;
};

enum class LineAlign { LEFT, CENTER, RIGHT };

class TextRenderer {
public:
    explicit TextRenderer(FontLibrary& fonts) : fonts_(fonts) {}
    // maxWidth 0: no wrapping. Sizes in pixels.
    TextLayout Layout(std::string_view text, const std::string& font, int pixelSize, int maxWidth,
                      Color base);
    // A new ARGB8888 surface the caller frees (null for an empty text).
    SDL_Surface* Render(const TextLayout& layout, LineAlign align);

private:
    FontLibrary& fonts_;
};

} // namespace cv::sdl
