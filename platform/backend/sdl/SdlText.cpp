/*
 * Turns UTF-8 text with colour markup into wrapped, aligned lines and draws them onto one ARGB
 * surface. Font names go through the settings to a family, fontconfig finds that family's font
 * file, and SDL_ttf opens it; the faces and open fonts found this way are cached. Layout splits
 * the text into runs, then characters, then words, and fills lines with pieces that share one font
 * and colour, which Render draws. The pieces hold borrowed font pointers, and each font is shared
 * and resized in place. Render a layout before anything opens the same face at another size, and
 * while the font library is still alive.
 */
#include "platform/backend/sdl/SdlText.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>
#include <strings.h>

#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/render/TextMarkup.h"

namespace cv::sdl {
namespace {

// Face settles for this family when the wanted one is missing, and its recursion ends here. The
// log messages spell the name out, so change them together.
constexpr const char* kLastResortFamily = "DejaVu Sans";

struct FieldFamily {
    const char* field;
    const char* family;
};
// Used when the settings name no family for a field.
constexpr FieldFamily kBuiltInFamilies[] = {
    {"pickupFont", "Noto Sans"},    {"unicodeFont", "Noto Sans CJK JP"},
    {"krFont", "Noto Sans CJK KR"}, {"enFont", "Noto Sans"},
    {"ruFont", "Noto Sans"},        {"jaFont", "Noto Sans CJK JP"},
    {"chFont", "Noto Sans CJK SC"}, {"commonFont", "Noto Sans"},
};
// Tried in this order for a character the primary font lacks. Families that resolve to the same
// font file and index are kept once.
constexpr const char* kFallbackFamilies[] = {"Noto Sans", "DejaVu Sans", "Noto Sans CJK JP"};

// Hangul syllables (from U+AC00) lie outside these ranges, so Korean text wraps at its spaces.
bool IsBreakAnywhere(char32_t cp) {
    // Scripts written without spaces may break between any two characters.
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
           (cp >= 0xFF00 && cp <= 0xFFEF) || (cp >= 0x20000 && cp <= 0x2FFFF);
}

// Closing marks stay with the text before them: no line starts with one, in any script.
bool IsNoLineStart(char32_t cp) {
    constexpr std::u32string_view kMarks = U"!?.,:;)\u2026\u3001\u3002\u3009\u300B\u300D\u300F\u3011\u30FC"
                                           U"\uFF01\uFF09\uFF0C\uFF0E\uFF1A\uFF1B\uFF1F";
    return kMarks.find(cp) != std::u32string_view::npos;
}

// Width in pixels at the font's current size; empty text and a failed measurement both count as 0.
int MeasureWidth(TTF_Font* font, const std::string& text) {
    int w = 0, h = 0;
    if (text.empty() || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0)
        return 0;
    return w;
}

} // namespace

// ---- Markup ----

bool HasMarkup(std::string_view text) {
    // A bracket alone does not count: the text has markup only if stripping it makes the text
    // shorter. The search for '[' spares plain text the stripping.
    return text.find('[') != std::string_view::npos && StripTextMarkup(text).size() != text.size();
}

// Cuts the coloured runs at newlines while a run's colour carries on to the next line. There is
// always at least one line, so back() is valid, and blank lines are kept: "a\n\nb" gives three
// lines, the middle one without runs.
std::vector<TextLineRuns> ParseMarkup(std::string_view text, Color base) {
    std::vector<TextLineRuns> lines(1);
    for (const cv::TextRun& run : ParseTextMarkup(text, base)) {
        std::size_t from = 0;
        for (std::size_t nl; (nl = run.text.find('\n', from)) != std::string::npos; from = nl + 1) {
            if (nl > from)
                lines.back().push_back({run.text.substr(from, nl - from), run.color});
            lines.emplace_back();
        }
        if (from < run.text.size())
            lines.back().push_back({run.text.substr(from), run.color});
    }
    return lines;
}

// The lead byte gives the sequence length and the top bits, and each following byte adds six more.
// For E2 82 AC: 2, then 0x82, then 0x20AC.
std::vector<char32_t> DecodeUtf8(std::string_view s) {
    std::vector<char32_t> out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        auto b = static_cast<unsigned char>(s[i]);
        int extra = 0;
        char32_t cp = b;
        if (b < 0x80) {
            out.push_back(cp);
            ++i;
            continue;
        } else if ((b >> 5) == 6) {
            extra = 1, cp = b & 0x1F;
        } else if ((b >> 4) == 14) {
            extra = 2, cp = b & 0x0F;
        } else if ((b >> 3) == 30) {
            extra = 3, cp = b & 0x07;
        } else {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The length is checked first, so a sequence cut off at the end of the text is not read
        // past its last byte.
        bool ok = i + extra < s.size();
        for (int k = 1; ok && k <= extra; ++k) {
            auto c = static_cast<unsigned char>(s[i + k]);
            ok = (c & 0xC0) == 0x80;
            cp = (cp << 6) | (c & 0x3F);
        }
        // Only the lead byte is skipped, so decoding picks up again at the very next byte and
        // valid text after a broken sequence survives.
        if (!ok) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

// The reverse of DecodeUtf8: U+20AC falls in the three-byte branch and becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// ---- Fonts ----

FontLibrary::FontLibrary() {
    TTF_Init();
    FcInit();
}

FontLibrary::~FontLibrary() {
    // Fonts must be closed before TTF_Quit. Entries for files that failed to open hold null and
    // are skipped.
    for (auto& [key, open] : open_)
        if (open.font)
            TTF_CloseFont(open.font);
    TTF_Quit();
}

// An empty name means "enFont". A known field such as "krFont" is looked up as "fonts.krFont",
// with the built-in family as the default; any other name is its own default.
std::string FontLibrary::FamilyFor(const std::string& font) {
    const std::string field = font.empty() ? "enFont" : font;
    for (const FieldFamily& f : kBuiltInFamilies)
        if (field == f.field)
            return Settings::GetString("fonts." + field, f.family);
    // Not a field: a family name, unless the settings map it.
    return Settings::GetString("fonts." + field, field);
}

// Finds the font file for a family and remembers the answer under the name asked for, even when it
// is the fallback, so a missing family is searched for and logged once.
const FontFace& FontLibrary::Face(const std::string& family) {
    auto found = faces_.find(family);
    if (found != faces_.end())
        return found->second;

    FontFace face;
    bool matched = false;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    // Both substitutions have to run before FcFontMatch: they apply the user's configuration and
    // fill in the properties left unset.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    if (match) {
        // fontconfig always answers with something; it is the family only if one of its names says so.
        FcChar8* name = nullptr;
        for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
            if (strcasecmp(reinterpret_cast<const char*>(name), family.c_str()) == 0) {
                matched = true;
                face.family = reinterpret_cast<const char*>(name);
                break;
            }
        }
        FcChar8* file = nullptr;
        int index = 0;
        // The strings belong to the match pattern, so they are copied into the face before it is
        // destroyed. A match without a file counts as no match.
        if (matched && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
            face.file = reinterpret_cast<const char*>(file);
            if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch)
                face.index = index;
        } else {
            matched = false;
        }
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);

    if (!matched) {
        if (family == kLastResortFamily) {
            Log::Error("font: DejaVu Sans is not installed; text cannot be drawn");
            // The empty face is cached too. Open returns null for it, Layout then returns no lines
            // and Render no surface.
            return faces_[family] = FontFace{};
        }
        Log::Warning("font: fontconfig has no family \"" + family + "\", using DejaVu Sans");
        FontFace fallback = Face(kLastResortFamily);
        return faces_[family] = fallback;
    }
    return faces_[family] = face;
}

// Keeps one TTF_Font for each file and index and changes its size on request, so a pointer
// returned earlier follows the latest size. The library keeps ownership; callers must not close
// it.
TTF_Font* FontLibrary::Open(const FontFace& face, int pixelSize) {
    if (face.file.empty())
        return nullptr;
    pixelSize = std::clamp(pixelSize, 1, 1024);
    auto key = std::make_pair(face.file, face.index);
    auto found = open_.find(key);
    if (found != open_.end()) {
        OpenFace& open = found->second;
        // The stored size changes only if SDL_ttf accepted the new one; after a failure the next
        // call tries again.
        if (open.font && open.pixelSize != pixelSize && TTF_SetFontSize(open.font, pixelSize) == 0)
            open.pixelSize = pixelSize;
        return open.font;
    }
    TTF_Font* font = TTF_OpenFontIndex(face.file.c_str(), pixelSize, face.index);
    if (!font)
        Log::Error("font: cannot open " + face.file + ": " + TTF_GetError());
    else
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    // A null font is stored as well, so a file that cannot be opened is tried and logged once.
    open_[key] = {font, pixelSize};
    return font;
}

// Built on first use. If Noto Sans is missing, Face answers with DejaVu Sans, and the DejaVu Sans
// entry that follows is dropped as a duplicate.
const std::vector<FontFace>& FontLibrary::FallbackFaces() {
    if (!fallbacksReady_) {
        fallbacksReady_ = true;
        for (const char* family : kFallbackFamilies) {
            const FontFace& face = Face(family);
            bool dup = face.file.empty();
            for (const FontFace& f : fallbacks_)
                dup = dup || (f.file == face.file && f.index == face.index);
            if (!dup)
                fallbacks_.push_back(face);
        }
    }
    return fallbacks_;
}

bool FontLibrary::Provides(TTF_Font* font, char32_t cp) {
    // False for a null font, so a fallback that failed to open is simply passed over.
    return font && TTF_GlyphIsProvided32(font, static_cast<Uint32>(cp)) != 0;
}

// ---- Layout and rendering ----

TextLayout TextRenderer::Layout(std::string_view text, const std::string& fontName, int pixelSize,
                                int maxWidth, Color base) {
    TextLayout layout;
    TTF_Font* primary = fonts_.Open(fonts_.Face(FontLibrary::FamilyFor(fontName)), pixelSize);
    if (!primary)
        return layout;
    // Line spacing and baseline come from the primary font alone, so a fallback character does not
    // change the height of its line.
    layout.lineSkip = TTF_FontLineSkip(primary);
    layout.ascent = TTF_FontAscent(primary);

    std::vector<TTF_Font*> chain{primary};
    auto fontFor = [&](char32_t cp) -> TTF_Font* {
        if (cp == ' ' || cp == '\t' || FontLibrary::Provides(primary, cp))
            return primary;
        for (const FontFace& face : fonts_.FallbackFaces()) {
            TTF_Font* f = fonts_.Open(face, pixelSize);
            if (FontLibrary::Provides(f, cp))
                return f;
        }
        return primary; // nobody has it: the primary font's missing-glyph box
    };

    // One character with all that wrapping and drawing need. The font is chosen per character, so
    // a single word may mix fonts.
    struct Unit {
        std::string utf8;
        char32_t cp;
        Color color;
        TTF_Font* font;
        bool space;
        bool breakAfter;
    };
    for (const TextLineRuns& runs : ParseMarkup(text, base)) {
        std::vector<Unit> units;
        for (const LineRun& run : runs) {
            for (char32_t cp : DecodeUtf8(run.text)) {
                if (cp == '\r')
                    continue;
                if (cp == '\t')
                    cp = ' ';
                Unit u{{}, cp, run.color, fontFor(cp), cp == ' ', cp == ' ' || IsBreakAnywhere(cp)};
                AppendUtf8(u.utf8, cp);
                units.push_back(std::move(u));
            }
        }
        // Words: units up to and including a break opportunity.
        std::vector<std::pair<std::size_t, std::size_t>> words;
        for (std::size_t i = 0, start = 0; i < units.size(); ++i) {
            bool last = i + 1 == units.size();
            // A break may also come before a character, as in Latin text followed by a CJK
            // character. "ab cd" gives the words [0,3) and [3,5), the space staying with the
            // first.
            const bool mayBreak = units[i].breakAfter || (!last && IsBreakAnywhere(units[i + 1].cp));
            // Testing last first keeps units[i + 1] in range. A mark that may not start a line
            // holds the word open, so it stays joined to what comes before it.
            if (last || (mayBreak && !IsNoLineStart(units[i + 1].cp))) {
                words.emplace_back(start, i + 1);
                start = i + 1;
            }
        }
        // Joins neighbours of equal font and colour into one piece and measures it whole, so
        // kerning inside the piece counts.
        auto piecesOf = [&](std::size_t from, std::size_t to) {
            std::vector<TextPiece> pieces;
            for (std::size_t i = from; i < to; ++i) {
                if (pieces.empty() || pieces.back().font != units[i].font ||
                    !(pieces.back().color == units[i].color))
                    pieces.push_back({{}, units[i].color, units[i].font, 0});
                pieces.back().text += units[i].utf8;
            }
            int width = 0;
            for (TextPiece& p : pieces)
                width += (p.width = MeasureWidth(p.font, p.text));
            return std::make_pair(pieces, width);
        };
        auto emitLine = [&](std::size_t from, std::size_t to) {
            while (to > from && units[to - 1].space)
                --to; // trailing spaces of a wrapped line take no room
            TextLine line;
            std::tie(line.pieces, line.width) = piecesOf(from, to);
            layout.lines.push_back(std::move(line));
        };
        // Without a width limit the line stays whole. A blank line has no words but is still
        // emitted, so it takes up its height.
        if (maxWidth <= 0 || words.empty()) {
            emitLine(0, units.size());
            continue;
        }
        std::size_t lineStart = 0;
        int lineWidth = 0;
        for (const auto& [from, to] : words) {
            int w = piecesOf(from, to).second;
            std::size_t visibleTo = to;
            while (visibleTo > from && units[visibleTo - 1].space)
                --visibleTo;
            int visible = piecesOf(from, visibleTo).second;
            // Trailing spaces may hang over the edge: with a limit of 100 and 60 used, a word of
            // 38, or 44 with its space, still fits. The first test avoids an empty line before a
            // word that already starts one.
            if (from > lineStart && lineWidth + visible > maxWidth) {
                emitLine(lineStart, from);
                lineStart = from;
                lineWidth = 0;
            }
            if (visible > maxWidth) {
                // A word wider than the line is broken between characters, as many as fit on each line.
                std::size_t start = from;
                // The word starts a line here, since the test above has emitted anything before
                // it. Starting at from + 2 leaves at least one character on each line. With
                // characters 10 wide and a limit of 25, five of them split into 2, 2 and 1.
                for (std::size_t i = from + 2; i <= visibleTo; ++i)
                    if (piecesOf(start, i).second > maxWidth) {
                        std::size_t cut = i - 1;
                        if (cut > start + 1 && IsNoLineStart(units[cut].cp))
                            --cut; // the mark goes down with the character before it
                        emitLine(start, cut);
                        start = cut;
                    }
                // The rest of the word stays open as the current line, so following words can join
                // it.
                lineStart = start;
                lineWidth = piecesOf(start, to).second;
                continue;
            }
            lineWidth += w;
        }
        emitLine(lineStart, units.size());
    }
    for (const TextLine& line : layout.lines)
        layout.width = std::max(layout.width, line.width);
    layout.height = static_cast<int>(layout.lines.size()) * layout.lineSkip;
    return layout;
}

// Returns a new surface that the caller must free, or null when there is nothing visible to draw,
// such as text of spaces only.
SDL_Surface* TextRenderer::Render(const TextLayout& layout, LineAlign align) {
    if (layout.width <= 0 || layout.height <= 0)
        return nullptr;
    SDL_Surface* out =
        SDL_CreateRGBSurfaceWithFormat(0, layout.width, layout.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out)
        return nullptr;
    SDL_FillRect(out, nullptr, 0);
    for (std::size_t li = 0; li < layout.lines.size(); ++li) {
        const TextLine& line = layout.lines[li];
        // Lines are placed within the widest line, not within the wrap limit. Centring rounds
        // down: a line of 61 in 100 starts at 19.
        int x = align == LineAlign::LEFT    ? 0
                : align == LineAlign::RIGHT ? layout.width - line.width
                                            : (layout.width - line.width) / 2;
        const int baseline = static_cast<int>(li) * layout.lineSkip + layout.ascent;
        for (const TextPiece& piece : line.pieces) {
            SDL_Color c{static_cast<Uint8>(std::lround(std::clamp(piece.color.r, 0.0f, 1.0f) * 255)),
                        static_cast<Uint8>(std::lround(std::clamp(piece.color.g, 0.0f, 1.0f) * 255)),
                        static_cast<Uint8>(std::lround(std::clamp(piece.color.b, 0.0f, 1.0f) * 255)),
                        static_cast<Uint8>(std::lround(std::clamp(piece.color.a, 0.0f, 1.0f) * 255))};
            SDL_Surface* glyphs = TTF_RenderUTF8_Blended(piece.font, piece.text.c_str(), c);
            if (glyphs) {
                // Copied, not blended: blending onto the transparent surface would darken the glyph edges.
                SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_NONE);
                // Pieces share a baseline whatever their font: with a line skip of 20 and an
                // ascent of 15, the second line's baseline is 35, and a font of ascent 18 is drawn
                // from 17.
                SDL_Rect dst{x, baseline - TTF_FontAscent(piece.font), glyphs->w, glyphs->h};
                SDL_BlitSurface(glyphs, nullptr, out, &dst);
                SDL_FreeSurface(glyphs);
            }
            // Moves on by the measured width even when a piece could not be rendered, so the
            // pieces after it keep the places Layout gave them.
            x += piece.width;
        }
    }
    return out;
}

} // namespace cv::sdl
