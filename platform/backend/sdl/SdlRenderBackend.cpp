#include "platform/backend/sdl/SdlRenderBackend.h"

#include <SDL.h>
#include <SDL_image.h>
#include <png.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstring>
#include <numeric>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/backend/sdl/SdlText.h"
#include "platform/core/Log.h"
#include "platform/render/CacheBudget.h"
#include "platform/res/Texture.h"

namespace cv::sdl {
namespace {

// Cached variants and labels not drawn for this many frames are freed.
constexpr uint64_t kUnusedFrames = 120;
// Pictures (a texture with its scaled copies) not drawn for this many frames are freed and read from disk
// again when next drawn; above the budget the stalest go sooner. A fight's working set (two backdrops of
// 1280 x 720, the hero, the monsters, their effects) is about 10 MB.
constexpr uint64_t kUnusedPictureFrames = 300;
constexpr std::size_t kPictureBudgetBytes = std::size_t{16} << 20;
constexpr uint64_t kKeepDrawnFrames = 2;
// A texture with more drawn sizes than this in the cache is scaled by the renderer instead, so that a
// size that changes every frame (a tween) does not fill the cache.
constexpr std::size_t kMaxVariants = 6;
constexpr int kMaxCachedSide = 4096;
constexpr std::size_t kNoCover = static_cast<std::size_t>(-1);

Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

int PositiveMod(int a, int m) {
    int r = a % m;
    return r < 0 ? r + m : r;
}

float Fraction(float v) { return v - std::floor(v); }

struct Segment {
    int src;
    int dst;
    int len;
};

// A strip of `length` pixels showing a texture `tile` pixels long again and again, starting `start`
// pixels into it.
void Segments(int length, int tile, int start, std::vector<Segment>& out) {
    out.clear();
    start = PositiveMod(start, tile);
    for (int pos = 0; pos < length;) {
        int len = std::min(tile - start, length - pos);
        out.push_back({start, pos, len});
        pos += len;
        start = 0;
    }
}

// A quad's rectangle snapped to whole output pixels: its edges are rounded, not its size, so that quads
// that meet on the canvas meet on screen. visibleW is the part the fill shows.
struct PixelBox {
    int x0 = 0, y0 = 0, w = 0, h = 0, visibleW = 0;
    static PixelBox Of(float left, float top, float width, float height, float fill) {
        PixelBox b;
        b.x0 = static_cast<int>(std::lround(left));
        b.y0 = static_cast<int>(std::lround(top));
        b.w = static_cast<int>(std::lround(left + width)) - b.x0;
        b.h = static_cast<int>(std::lround(top + height)) - b.y0;
        b.visibleW = static_cast<int>(std::lround(left + width * fill)) - b.x0;
        return b;
    }
    bool IsEmpty() const { return w <= 0 || h <= 0 || visibleW <= 0; }
};

struct ScaledVariant {
    int width = 0;
    int height = 0;
    bool flip = false;
    SDL_Texture* texture = nullptr;
    uint64_t used = 0;
};

struct TextureEntry {
    // ARGB8888. On the software path it is a streaming texture whose pixels are read back for scaling, so
    // the picture is held once, not as a texture and a surface beside it.
    SDL_Texture* native = nullptr;
    int width = 0;
    int height = 0;
    bool readable = false;
    bool opaque = false;
    // Rows from the top that are wholly clear, and the first row from which every row is opaque (the
    // texture's height when the bottom row is not): the software path skips the one and copies the other.
    int clearTop = 0;
    int opaqueFrom = 0;
    bool missing = false;
    uint64_t used = 0;
    std::vector<ScaledVariant> variants;
    // Which of the nine regions of the last border it was sliced with are opaque (a frame's face is,
    // its rounded corners are not), so the large middle is copied without blending.
    SliceBorder regionsBorder;
    bool regionsKnown = false;
    std::array<bool, 9> opaqueRegions{};
};

struct TextEntry {
    SDL_Texture* texture = nullptr; // the ink alone: a label's box is mostly clear, and clear costs a blend
    int width = 0;                  // the laid-out box, which the label is placed by
    int height = 0;
    SDL_Rect ink{};                 // within the box
    std::vector<SDL_Rect> inkBoxes; // within the ink
    bool tintable = false;          // rendered white: the label's colour is a colour mod
    uint64_t used = 0;
    // The outline (white, tinted when drawn), cut to its ink like the text; ink within the box.
    SDL_Texture* outline = nullptr;
    SDL_Rect outlineInk{};
    std::vector<SDL_Rect> outlineBoxes;
};

void FreeText(TextEntry& t) {
    if (t.texture)
        SDL_DestroyTexture(t.texture);
    if (t.outline)
        SDL_DestroyTexture(t.outline);
    t.texture = t.outline = nullptr;
}

// A label's ink as boxes of columns, each cut to the rows its columns ink (a tall capital beside small
// letters, words apart): what lies outside them is wholly clear and need not be blended. Neighbours are
// kept in one box unless apart they spare kInkSplitPixels. Empty when nothing is inked. ARGB8888.
constexpr int kInkSplitPixels = 1024;
std::vector<SDL_Rect> InkBoxes(SDL_Surface* s) {
    std::vector<int> top(s->w, s->h), bottom(s->w, -1);
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x)
            if (row[x] & 0xFF000000u) {
                top[x] = std::min(top[x], y);
                bottom[x] = y;
            }
    }
    SDL_UnlockSurface(s);
    std::vector<SDL_Rect> boxes;
    for (int x = 0; x < s->w;) {
        if (bottom[x] < 0) {
            ++x;
            continue;
        }
        int from = x, t = top[x], b = bottom[x];
        for (; x < s->w && bottom[x] >= 0; ++x) {
            t = std::min(t, top[x]);
            b = std::max(b, bottom[x]);
        }
        SDL_Rect run{from, t, x - from, b - t + 1};
        if (!boxes.empty()) {
            SDL_Rect& last = boxes.back();
            SDL_Rect both;
            SDL_UnionRect(&last, &run, &both);
            if (both.w * both.h - last.w * last.h - run.w * run.h < kInkSplitPixels) {
                last = both;
                continue;
            }
        }
        boxes.push_back(run);
    }
    return boxes;
}

// A label's ink with `px` pixels more on every side, where its eight copies a step of px away in each
// direction (the corners' diagonal included) cover together: white, with the alpha they leave uncovered
// taken away. Drawn in one colour it blends as the eight copies of that colour did one after another, but
// once. ARGB8888, the caller frees; `s` is the rendered label.
SDL_Surface* OutlineOf(SDL_Surface* s, int px) {
    const int w = s->w + 2 * px, h = s->h + 2 * px;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out)
        return nullptr;
    std::vector<float> clear(static_cast<std::size_t>(w) * h, 1.0f);
    SDL_LockSurface(s);
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            if (dx == 0 && dy == 0)
                continue;
            const int ox = px + dx * px, oy = px + dy * px; // where this copy's top left lands
            for (int y = 0; y < s->h; ++y) {
                const auto* row =
                    reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
                float* to = clear.data() + static_cast<std::size_t>(y + oy) * w + ox;
                for (int x = 0; x < s->w; ++x)
                    if (const Uint32 a = row[x] >> 24)
                        to[x] *= 1.0f - static_cast<float>(a) / 255.0f;
            }
        }
    SDL_UnlockSurface(s);
    SDL_LockSurface(out);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + y * out->pitch);
        const float* from = clear.data() + static_cast<std::size_t>(y) * w;
        for (int x = 0; x < w; ++x) {
            const auto a = static_cast<Uint32>(std::lround((1.0f - from[x]) * 255.0f));
            row[x] = a ? (a << 24) | 0x00FFFFFFu : 0u;
        }
    }
    SDL_UnlockSurface(out);
    return out;
}

bool IsOpaque(SDL_Surface* s, const SDL_Rect& area) {
    if (!s->format->Amask)
        return true;
    SDL_LockSurface(s);
    bool opaque = true;
    for (int y = area.y; y < area.y + area.h && opaque; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = area.x; x < area.x + area.w; ++x)
            if ((row[x] & 0xFF000000u) != 0xFF000000u) {
                opaque = false;
                break;
            }
    }
    SDL_UnlockSurface(s);
    return opaque;
}

bool IsOpaque(SDL_Surface* s) { return IsOpaque(s, SDL_Rect{0, 0, s->w, s->h}); }

// Whether every pixel of row y has the alpha `want` (0 or 255).
bool RowAlphaIs(SDL_Surface* s, int y, Uint32 want) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x)
        if ((row[x] & 0xFF000000u) != want)
            return false;
    return true;
}

void FindClearAndOpaqueRows(SDL_Surface* s, int& clearTop, int& opaqueFrom) {
    clearTop = 0;
    opaqueFrom = s->h;
    if (!s->format->Amask) {
        opaqueFrom = 0;
        return;
    }
    SDL_LockSurface(s);
    while (clearTop < s->h && RowAlphaIs(s, clearTop, 0))
        ++clearTop;
    while (opaqueFrom > clearTop && RowAlphaIs(s, opaqueFrom - 1, 0xFF000000u))
        --opaqueFrom;
    SDL_UnlockSurface(s);
}

SDL_Surface* ScaleSurface(SDL_Surface* source, int width, int height, bool flip) {
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out)
        return nullptr;
    SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
    if (width == source->w && height == source->h)
        SDL_BlitSurface(source, nullptr, out, nullptr);
    else
        SDL_BlitScaled(source, nullptr, out, nullptr); // same format, no blending: nearest neighbour
    if (flip) {
        SDL_LockSurface(out);
        for (int y = 0; y < height; ++y) {
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + y * out->pitch);
            std::reverse(row, row + width);
        }
        SDL_UnlockSurface(out);
    }
    return out;
}

uint64_t KeyOf(const Texture* t) {
    return t->id ? t->id : (static_cast<uint64_t>(reinterpret_cast<uintptr_t>(t)) | (1ull << 63));
}

} // namespace

struct SdlRenderBackend::Impl {
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* target = nullptr; // offscreen only
    SDL_Window* window = nullptr;  // the window's own surface is the software renderer's target
    bool software = false;
    bool vsync = false;
    Letterbox box;
    uint64_t frame = 0;
    RenderStats stats;
    FontLibrary fonts;
    TextRenderer textRenderer{fonts};
    std::unordered_map<uint64_t, TextureEntry> textures;
    std::unordered_map<std::string, TextEntry> texts;
    std::unordered_map<std::string, TextSize> measures;
    std::vector<uint32_t> order;
    std::vector<Segment> segX, segY;
    std::vector<SlicePiece> pieces;

    ~Impl() {
        Clear();
        if (renderer)
            SDL_DestroyRenderer(renderer);
        if (target)
            SDL_FreeSurface(target);
    }

    void Clear() {
        for (auto& [key, e] : textures)
            FreeEntry(e);
        textures.clear();
        for (auto& [key, t] : texts)
            FreeText(t);
        texts.clear();
    }

    static void FreeVariants(TextureEntry& e) {
        for (ScaledVariant& v : e.variants)
            if (v.texture)
                SDL_DestroyTexture(v.texture);
        e.variants.clear();
    }
    static void FreeEntry(TextureEntry& e) {
        FreeVariants(e);
        if (e.native)
            SDL_DestroyTexture(e.native);
        e = TextureEntry{};
    }

    TextureEntry* Load(const Texture& texture) {
        TextureEntry& e = textures[KeyOf(&texture)];
        e.used = frame;
        if (e.native)
            return &e;
        if (e.missing)
            return nullptr;
        if (software && DecodeIntoTexture(texture.file, e)) {
            WithPixels(e, [&](SDL_Surface* pixels) {
                e.opaque = IsOpaque(pixels);
                FindClearAndOpaqueRows(pixels, e.clearTop, e.opaqueFrom);
            });
            SDL_SetTextureScaleMode(e.native, SDL_ScaleModeNearest);
            return &e;
        }
        SDL_Surface* loaded = texture.file.empty() ? nullptr : IMG_Load(texture.file.c_str());
        if (!loaded) {
            e.missing = true;
            Log::Warning("texture missing: " + texture.path + " (" + texture.file + ")");
            return nullptr;
        }
        SDL_Surface* source = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(loaded);
        if (!source) {
            e.missing = true;
            return nullptr;
        }
        e.width = source->w;
        e.height = source->h;
        e.opaque = IsOpaque(source);
        FindClearAndOpaqueRows(source, e.clearTop, e.opaqueFrom);
        e.native = Upload(source);
        SDL_FreeSurface(source);
        if (!e.native) {
            Log::Error(std::string("texture: cannot upload ") + texture.path + ": " + SDL_GetError());
            FreeEntry(e);
            e.missing = true;
            return nullptr;
        }
        e.readable = software;
        SDL_SetTextureScaleMode(e.native, SDL_ScaleModeNearest);
        return &e;
    }

    // A PNG decoded straight into a readable texture: a backdrop passes through memory once, not as a
    // decoded picture, a converted one and the texture side by side. False (nothing made) when libpng
    // cannot read the file; the general loader then tries.
    bool DecodeIntoTexture(const std::string& file, TextureEntry& e) {
        if (SDL_BYTEORDER != SDL_LIL_ENDIAN || file.empty())
            return false; // BGRA bytes are ARGB8888 words only on a little-endian machine
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        if (!png_image_begin_read_from_file(&image, file.c_str()))
            return false;
        image.format = PNG_FORMAT_BGRA;
        SDL_Texture* tex =
            image.width > 0 && image.height > 0
                ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                    static_cast<int>(image.width), static_cast<int>(image.height))
                : nullptr;
        void* pixels = nullptr;
        int pitch = 0;
        bool ok = tex && SDL_LockTexture(tex, nullptr, &pixels, &pitch) == 0;
        if (ok) {
            ok = png_image_finish_read(&image, nullptr, pixels, pitch, nullptr) != 0;
            SDL_UnlockTexture(tex);
        }
        png_image_free(&image);
        if (!ok) {
            if (tex)
                SDL_DestroyTexture(tex);
            return false;
        }
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        e.native = tex;
        e.width = static_cast<int>(image.width);
        e.height = static_cast<int>(image.height);
        e.readable = true;
        return true;
    }

    // The accelerated path scales on the GPU and never reads the pixels again; the software path keeps them
    // readable in the texture itself.
    SDL_Texture* Upload(SDL_Surface* source) {
        if (!software)
            return SDL_CreateTextureFromSurface(renderer, source);
        SDL_Texture* tex = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                             source->w, source->h);
        if (!tex)
            return nullptr;
        if (SDL_UpdateTexture(tex, nullptr, source->pixels, source->pitch) != 0) {
            SDL_DestroyTexture(tex);
            return nullptr;
        }
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        return tex;
    }

    // The software texture's own pixels as a surface, for as long as `use` runs; false when not readable.
    template <class Use> static bool WithPixels(const TextureEntry& e, Use use) {
        if (!e.readable)
            return false;
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(e.native, nullptr, &pixels, &pitch) != 0)
            return false;
        SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(pixels, e.width, e.height, 32, pitch,
                                                               SDL_PIXELFORMAT_ARGB8888);
        if (view) {
            use(view);
            SDL_FreeSurface(view);
        }
        SDL_UnlockTexture(e.native);
        return view != nullptr;
    }

    // The texture at exactly width x height output pixels, scaled once; null when it should not be cached.
    SDL_Texture* Variant(TextureEntry& e, int width, int height, bool flip) {
        if (!flip && width == e.width && height == e.height)
            return e.native;
        for (ScaledVariant& v : e.variants)
            if (v.width == width && v.height == height && v.flip == flip) {
                v.used = frame;
                return v.texture;
            }
        if (width > kMaxCachedSide || height > kMaxCachedSide)
            return nullptr;
        if (e.variants.size() >= kMaxVariants) {
            // Still drawn at many sizes at once: leave it to the renderer. Otherwise recycle the stalest.
            auto stalest = std::min_element(e.variants.begin(), e.variants.end(),
                                            [](const auto& a, const auto& b) { return a.used < b.used; });
            if (stalest->used + 2 >= frame)
                return nullptr;
            SDL_DestroyTexture(stalest->texture);
            e.variants.erase(stalest);
        }
        SDL_Surface* scaled = nullptr;
        WithPixels(e, [&](SDL_Surface* source) { scaled = ScaleSurface(source, width, height, flip); });
        if (!scaled)
            return nullptr;
        SDL_Texture* tex = Upload(scaled); // readable, so that it too can be copied as rows
        SDL_FreeSurface(scaled);
        if (!tex)
            return nullptr;
        ++stats.scaledBuilds;
        e.variants.push_back({width, height, flip, tex, frame});
        return tex;
    }

    void Modulate(SDL_Texture* tex, const Color& tint, bool opaque) {
        SDL_SetTextureColorMod(tex, Byte(tint.r), Byte(tint.g), Byte(tint.b));
        Uint8 a = Byte(tint.a);
        SDL_SetTextureAlphaMod(tex, a);
        // Opaque art drawn fully opaque is a plain copy: the cheapest blit there is.
        SDL_SetTextureBlendMode(tex, opaque && a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    }

    void DrawFlat(const DrawQuad& q, float left, float top, float w, float h, float fill, bool rotated) {
        SDL_SetRenderDrawBlendMode(renderer,
                                   Byte(q.tint.a) == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        if (!rotated) {
            SDL_SetRenderDrawColor(renderer, Byte(q.tint.r), Byte(q.tint.g), Byte(q.tint.b), Byte(q.tint.a));
            SDL_Rect r{static_cast<int>(std::lround(left)), static_cast<int>(std::lround(top)), 0, 0};
            r.w = static_cast<int>(std::lround(left + w * fill)) - r.x;
            r.h = static_cast<int>(std::lround(top + h)) - r.y;
            SDL_RenderFillRect(renderer, &r);
            return;
        }
        const float cx = left + w * 0.5f, cy = top + h * 0.5f;
        const float rad = -q.rotation * static_cast<float>(M_PI) / 180.0f;
        const float c = std::cos(rad), s = std::sin(rad);
        const SDL_Color col{Byte(q.tint.r), Byte(q.tint.g), Byte(q.tint.b), Byte(q.tint.a)};
        const float xs[4] = {left, left + w * fill, left + w * fill, left};
        const float ys[4] = {top, top, top + h, top + h};
        SDL_Vertex v[4];
        for (int i = 0; i < 4; ++i) {
            float dx = xs[i] - cx, dy = ys[i] - cy;
            v[i].position = {cx + dx * c - dy * s, cy + dx * s + dy * c};
            v[i].color = col;
            v[i].tex_coord = {0, 0};
        }
        const int idx[6] = {0, 1, 2, 0, 2, 3};
        SDL_RenderGeometry(renderer, nullptr, v, 4, idx, 6);
    }

    // Whether the quad is a picture without a clear pixel drawn fully opaque over all of `view`: what
    // was drawn there before it cannot show.
    bool Covers(const DrawQuad& q, const SDL_Rect& view) {
        if (!q.texture || q.slice.IsSliced() || Byte(q.tint.a) != 255 || q.fillAmount < 1)
            return false;
        if (std::fabs(std::remainder(q.rotation, 360.0f)) > 0.01f)
            return false;
        const float w = std::fabs(q.size.x) * box.scale, h = std::fabs(q.size.y) * box.scale;
        const PixelBox px =
            PixelBox::Of(box.PixelX(q.center.x) - w * 0.5f, box.PixelY(q.center.y) - h * 0.5f, w, h, 1);
        if (px.x0 > view.x || px.y0 > view.y || px.x0 + px.visibleW < view.x + view.w ||
            px.y0 + px.h < view.y + view.h)
            return false;
        const TextureEntry* e = Load(*q.texture);
        return e && e->opaque;
    }

    // The place in the drawing order of the last item that covers the view (kNoCover when none does).
    std::size_t LastCover(const std::vector<DrawItem>& items, const std::vector<uint32_t>& drawOrder,
                          const SDL_Rect& view) {
        for (std::size_t at = drawOrder.size(); at-- > 0;) {
            const DrawItem& item = items[drawOrder[at]];
            if (item.kind == DrawItem::Kind::QUAD && Covers(item.quad, view))
                return at;
        }
        return kNoCover;
    }

    void DrawQuadItem(const DrawQuad& q) {
        const float fill = std::min(q.fillAmount, 1.0f);
        if (Byte(q.tint.a) == 0 || fill <= 0)
            return;
        const float w = std::fabs(q.size.x) * box.scale, h = std::fabs(q.size.y) * box.scale;
        if (w < 0.5f || h < 0.5f)
            return;
        const float left = box.PixelX(q.center.x) - w * 0.5f, top = box.PixelY(q.center.y) - h * 0.5f;
        const bool rotated = std::fabs(std::remainder(q.rotation, 360.0f)) > 0.01f;
        const bool flip = q.flipX != (q.size.x < 0);
        // Off screen: nothing to draw (a rotated quad stays within its half diagonal of the centre).
        const float reach = rotated ? std::hypot(w, h) * 0.5f : 0;
        const float cx = left + w * 0.5f, cy = top + h * 0.5f;
        if (cx + std::max(reach, w * 0.5f) < 0 || cx - std::max(reach, w * 0.5f) > box.outputWidth ||
            cy + std::max(reach, h * 0.5f) < 0 || cy - std::max(reach, h * 0.5f) > box.outputHeight)
            return;
        ++stats.quads;
        if (!q.texture)
            return DrawFlat(q, left, top, w, h, fill, rotated);
        TextureEntry* e = Load(*q.texture);
        if (!e)
            return;
        int texW = 0, texH = 0;
        SDL_QueryTexture(e->native, nullptr, nullptr, &texW, &texH);
        if (q.slice.IsSliced())
            return DrawSliced(q, *e, texW, texH, left, top, w, h, fill, rotated, flip);

        if (rotated) {
            ++stats.slowCopies;
            Modulate(e->native, q.tint, e->opaque);
            SDL_Rect src{flip ? static_cast<int>(std::lround(texW * (1 - fill))) : 0, 0,
                         std::max(1, static_cast<int>(std::lround(texW * fill))), texH};
            SDL_FRect dst{left, top, w * fill, h};
            SDL_FPoint centre{w * 0.5f, h * 0.5f};
            SDL_RenderCopyExF(renderer, e->native, &src, &dst, -q.rotation, &centre,
                              flip ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
            return;
        }

        const PixelBox px = PixelBox::Of(left, top, w, h, fill);
        if (px.IsEmpty())
            return;
        const int x0 = px.x0, y0 = px.y0, W = px.w, H = px.h, visW = px.visibleW;

        const bool tiled = q.uvOffset.x != 0 || q.uvOffset.y != 0 || q.uvScale.x != 1 || q.uvScale.y != 1;
        if (tiled && q.uvScale.x > 0 && q.uvScale.y > 0) {
            // One tile in output pixels; the offset wraps, v counts from the bottom like the canvas's y.
            const int tw = std::max(1, static_cast<int>(std::lround(W / q.uvScale.x)));
            const int th = std::max(1, static_cast<int>(std::lround(H / q.uvScale.y)));
            if (W / tw <= 64 && H / th <= 64) {
                SDL_Texture* tex = software ? Variant(*e, tw, th, flip) : nullptr;
                const bool scaleSrc = tex == nullptr;
                if (!tex)
                    tex = e->native;
                if (scaleSrc)
                    ++stats.slowCopies;
                Modulate(tex, q.tint, e->opaque);
                Segments(visW, tw, static_cast<int>(std::lround(Fraction(q.uvOffset.x) * tw)), segX);
                Segments(H, th, -H - static_cast<int>(std::lround(Fraction(q.uvOffset.y) * th)), segY);
                const float sx = scaleSrc ? static_cast<float>(texW) / tw : 1,
                            sy = scaleSrc ? static_cast<float>(texH) / th : 1;
                for (const Segment& ys : segY)
                    for (const Segment& xs : segX) {
                        SDL_Rect src{static_cast<int>(xs.src * sx), static_cast<int>(ys.src * sy),
                                     std::max(1, static_cast<int>(std::lround(xs.len * sx))),
                                     std::max(1, static_cast<int>(std::lround(ys.len * sy)))};
                        SDL_Rect dst{x0 + xs.dst, y0 + ys.dst, xs.len, ys.len};
                        if (!scaleSrc) {
                            CopyBands(tex, *e, q.tint, th, src, dst);
                            continue;
                        }
                        if (scaleSrc && flip)
                            SDL_RenderCopyEx(renderer, tex, &src, &dst, 0, nullptr, SDL_FLIP_HORIZONTAL);
                        else
                            SDL_RenderCopy(renderer, tex, &src, &dst);
                    }
                return;
            }
        }

        if (software) {
            if (SDL_Texture* tex = Variant(*e, W, H, flip)) {
                CopyRows(tex, *e, q.tint, x0, y0, visW, H);
                return;
            }
        }
        if (W != texW || H != texH || flip)
            ++stats.slowCopies;
        Modulate(e->native, q.tint, e->opaque);
        SDL_Rect src{flip ? static_cast<int>(std::lround(texW * (1 - fill))) : 0, 0,
                     std::max(1, static_cast<int>(std::lround(texW * fill))), texH};
        SDL_Rect dst{x0, y0, visW, H};
        if (flip)
            SDL_RenderCopyEx(renderer, e->native, &src, &dst, 0, nullptr, SDL_FLIP_HORIZONTAL);
        else
            SDL_RenderCopy(renderer, e->native, &src, &dst);
    }

    // A texture already at its drawn size, row bands apart: its clear rows at the top are skipped and its
    // opaque rows at the bottom are copied without blending. A backdrop's far scenery is clear above its
    // hills and solid below them, so it costs hardly more than a plain copy. The bands are found on the
    // source and widened by a row each way for a scaled copy, whose rows are the source's, repeated.
    void CopyRows(SDL_Texture* tex, const TextureEntry& e, const Color& tint, int x0, int y0, int w, int h) {
        CopyBands(tex, e, tint, h, SDL_Rect{0, 0, w, h}, SDL_Rect{x0, y0, w, h});
    }

    // The rows src of a texture drawn tileH rows high (the picture at its drawn size, or one tile of a
    // repeated backdrop) onto dst of the same size, in the bands CopyRows draws.
    void CopyBands(SDL_Texture* tex, const TextureEntry& e, const Color& tint, int tileH, const SDL_Rect& src,
                   const SDL_Rect& dst) {
        int top = 0, split = tileH;
        if (!e.opaque && e.readable && e.height > 0) {
            const double rows = static_cast<double>(tileH) / e.height;
            top = std::clamp(static_cast<int>(std::floor(e.clearTop * rows)) - 1, 0, tileH);
            split = std::clamp(static_cast<int>(std::ceil(e.opaqueFrom * rows)) + 1, top, tileH);
        }
        const bool untinted =
            Byte(tint.r) == 255 && Byte(tint.g) == 255 && Byte(tint.b) == 255 && Byte(tint.a) == 255;
        const int from = src.y, to = src.y + src.h;
        auto band = [&](int a, int b, bool opaque) {
            if (b <= a)
                return;
            SDL_Rect part{src.x, a, src.w, b - a}, onto{dst.x, dst.y + (a - from), dst.w, b - a};
            if (opaque && untinted && CopyOpaque(tex, part, onto))
                return;
            Modulate(tex, tint, opaque);
            SDL_RenderCopy(renderer, tex, &part, &onto);
        };
        band(std::max(from, top), std::min(to, split), e.opaque);
        band(std::max(from, split), to, true);
    }

    // Opaque rows of a readable texture, untinted, onto a target laid out like it but for the alpha byte
    // (the window's XRGB8888 and the offscreen surface): SDL would convert every pixel, where rows of the
    // same bytes are a plain copy. The top byte lands on a target that has no alpha, and colour is the
    // same. What is queued is drawn first, so the order holds. False when the target is not so.
    bool CopyOpaque(SDL_Texture* tex, const SDL_Rect& src, const SDL_Rect& dst) {
        if (!software)
            return false;
        Uint32 format = 0;
        int access = 0, tw = 0, th = 0;
        if (SDL_QueryTexture(tex, &format, &access, &tw, &th) != 0 || format != SDL_PIXELFORMAT_ARGB8888 ||
            access != SDL_TEXTUREACCESS_STREAMING)
            return false;
        // Flushed first: the renderer takes the window's surface afresh after a resize, and so does this.
        SDL_RenderFlush(renderer);
        SDL_Surface* to = target ? target : window ? SDL_GetWindowSurface(window) : nullptr;
        if (!to || to->format->format != SDL_PIXELFORMAT_RGB888)
            return false;
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(tex, nullptr, &pixels, &pitch) != 0)
            return false;
        bool ok = false;
        if (SDL_Surface* rows =
                SDL_CreateRGBSurfaceWithFormatFrom(pixels, tw, th, 32, pitch, SDL_PIXELFORMAT_RGB888)) {
            SDL_Rect kept{};
            SDL_GetClipRect(to, &kept);
            const SDL_Rect view = Viewport();
            SDL_SetClipRect(to, &view);
            SDL_Rect from = src, onto = dst;
            ok = SDL_BlitSurface(rows, &from, to, &onto) == 0;
            SDL_SetClipRect(to, &kept);
            SDL_FreeSurface(rows);
        }
        SDL_UnlockTexture(tex);
        return ok;
    }

    // Whether each of the nine regions of the texture cut by border is opaque (software path only).
    const std::array<bool, 9>& OpaqueRegions(TextureEntry& e, const SliceBorder& border) {
        if (e.regionsKnown && e.regionsBorder == border)
            return e.opaqueRegions;
        e.regionsKnown = true;
        e.regionsBorder = border;
        e.opaqueRegions.fill(e.opaque);
        if (e.opaque || !e.readable)
            return e.opaqueRegions;
        std::vector<SlicePiece> cut;
        LayoutNineSlice(e.width, e.height, {border, SliceFill::STRETCH, SliceFill::STRETCH}, {1, 1}, e.width,
                        e.height, cut);
        WithPixels(e, [&](SDL_Surface* source) {
            for (const SlicePiece& p : cut)
                e.opaqueRegions[p.region] =
                    IsOpaque(source, SDL_Rect{p.source.x, p.source.y, p.source.w, p.source.h});
        });
        return e.opaqueRegions;
    }

    // A nine-slice frame: the corners at their pixel size, the sides and the middle repeated or stretched.
    // The software path cuts a copy of the texture scaled once to the output's pixel size, so that the
    // corners and tiles are plain copies; elsewhere the renderer scales each piece.
    void DrawSliced(const DrawQuad& q, TextureEntry& e, int texW, int texH, float left, float top, float w,
                    float h, float fill, bool rotated, bool flip) {
        const float sx = std::fabs(q.sliceScale.x) * box.scale, sy = std::fabs(q.sliceScale.y) * box.scale;
        if (sx <= 0 || sy <= 0)
            return;
        const PixelBox px = PixelBox::Of(left, top, w, h, fill);
        if (px.IsEmpty())
            return;
        const int x0 = px.x0, y0 = px.y0, W = px.w, H = px.h, visW = px.visibleW;
        SDL_Texture* tex = e.native;
        int cutW = texW, cutH = texH;
        SpriteSlice slice = q.slice;
        Vec2 scale{sx, sy};
        bool flipped = false; // the variant is mirrored already
        if (software && !rotated) {
            cutW = std::max(1, static_cast<int>(std::lround(texW * sx)));
            cutH = std::max(1, static_cast<int>(std::lround(texH * sy)));
            if (SDL_Texture* v = Variant(e, cutW, cutH, flip)) {
                tex = v;
                flipped = flip;
                SliceBorder& b = slice.border;
                b = {static_cast<int>(std::lround(b.left * sx)), static_cast<int>(std::lround(b.top * sy)),
                     static_cast<int>(std::lround(b.right * sx)),
                     static_cast<int>(std::lround(b.bottom * sy))};
                if (flip)
                    std::swap(b.left, b.right);
                scale = {1, 1};
            } else {
                cutW = texW, cutH = texH;
            }
        }
        LayoutNineSlice(cutW, cutH, slice, scale, W, H, pieces);
        const std::array<bool, 9>* opaque = software ? &OpaqueRegions(e, q.slice.border) : nullptr;
        const Uint8 alpha = Byte(q.tint.a);
        SDL_SetTextureColorMod(tex, Byte(q.tint.r), Byte(q.tint.g), Byte(q.tint.b));
        SDL_SetTextureAlphaMod(tex, alpha);
        SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
        SDL_SetTextureBlendMode(tex, mode);
        const float cx = left + w * 0.5f, cy = top + h * 0.5f;
        // Mirrored by the renderer (when the mirrored copy is not there): each piece moves to the other
        // side and is drawn mirrored.
        const bool mirrorPieces = flip && !flipped;
        for (const SlicePiece& p : pieces) {
            SDL_Rect src{p.source.x, p.source.y, p.source.w, p.source.h};
            SDL_Rect dst{p.target.x, p.target.y, p.target.w, p.target.h};
            if (mirrorPieces)
                dst.x = W - dst.x - dst.w;
            if (dst.x >= visW)
                continue;
            if (dst.x + dst.w > visW) {
                // The fill cuts the piece; its source shrinks in proportion, keeping the side that shows.
                const int keep = visW - dst.x;
                const int part =
                    std::max(1, static_cast<int>(std::lround(static_cast<double>(src.w) * keep / dst.w)));
                if (mirrorPieces)
                    src.x += src.w - part;
                src.w = part;
                dst.w = keep;
            }
            dst.x += x0;
            dst.y += y0;
            if (opaque) {
                // The mirrored copy's columns run the other way round.
                const int region = flipped ? p.region / 3 * 3 + (2 - p.region % 3) : p.region;
                const SDL_BlendMode want =
                    (*opaque)[region] && alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
                if (want != mode)
                    SDL_SetTextureBlendMode(tex, mode = want);
            }
            if (rotated) {
                SDL_FRect f{static_cast<float>(dst.x), static_cast<float>(dst.y), static_cast<float>(dst.w),
                            static_cast<float>(dst.h)};
                SDL_FPoint centre{cx - f.x, cy - f.y};
                ++stats.slowCopies;
                SDL_RenderCopyExF(renderer, tex, &src, &f, -q.rotation, &centre,
                                  mirrorPieces ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
            } else if (mirrorPieces) {
                ++stats.slowCopies;
                SDL_RenderCopyEx(renderer, tex, &src, &dst, 0, nullptr, SDL_FLIP_HORIZONTAL);
            } else {
                if (src.w != dst.w || src.h != dst.h)
                    ++stats.slowCopies;
                SDL_RenderCopy(renderer, tex, &src, &dst);
            }
        }
    }

    static LineAlign AlignOf(TextAlign a) {
        return a == TextAlign::LEFT    ? LineAlign::LEFT
               : a == TextAlign::RIGHT ? LineAlign::RIGHT
                                       : LineAlign::CENTER;
    }

    static std::string TextKey(const DrawText& t, int pixelSize, int maxWidth, bool tintable) {
        std::string key;
        key.reserve(t.text.size() + t.font.size() + 32);
        key += t.font;
        key += '\x1f';
        key += std::to_string(pixelSize);
        key += '/';
        key += std::to_string(maxWidth);
        key += '/';
        key += static_cast<char>('0' + static_cast<int>(t.align));
        if (!tintable) {
            char rgb[8];
            std::snprintf(rgb, sizeof rgb, "%02x%02x%02x", Byte(t.color.r), Byte(t.color.g), Byte(t.color.b));
            key += rgb;
        }
        key += '\x1f';
        key += t.text;
        return key;
    }

    // The surface's ink as a texture, cut to it: where the ink lies in the surface and its boxes within
    // the ink. Null when nothing is inked.
    SDL_Texture* InkTexture(SDL_Surface* s, SDL_Rect& ink, std::vector<SDL_Rect>& boxes) {
        boxes = InkBoxes(s);
        ink = {};
        for (const SDL_Rect& b : boxes)
            SDL_UnionRect(&ink, &b, &ink);
        for (SDL_Rect& b : boxes) {
            b.x -= ink.x;
            b.y -= ink.y;
        }
        if (ink.w <= 0)
            return nullptr;
        SDL_Texture* tex = nullptr;
        if (SDL_Surface* part = SDL_CreateRGBSurfaceWithFormatFrom(
                static_cast<Uint8*>(s->pixels) + ink.y * s->pitch + ink.x * 4, ink.w, ink.h, 32, s->pitch,
                SDL_PIXELFORMAT_ARGB8888)) {
            tex = SDL_CreateTextureFromSurface(renderer, part);
            SDL_FreeSurface(part);
        }
        if (tex) {
            SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
        }
        return tex;
    }

    void DrawTextItem(const DrawText& t) {
        if (t.text.empty() || Byte(t.color.a) == 0)
            return;
        const int pixelSize = std::max(1, static_cast<int>(std::lround(t.size * box.scale)));
        const int maxWidth =
            t.maxWidth > 0 ? std::max(1, static_cast<int>(std::lround(t.maxWidth * box.scale))) : 0;
        // Without markup the label is rendered white once and coloured by a colour mod, so a colour
        // tween does not render it again.
        const bool tintable = !HasMarkup(t.text);
        const int outlinePx = t.outline > 0 ? static_cast<int>(std::lround(t.outline * box.scale)) : 0;
        std::string key = TextKey(t, pixelSize, maxWidth, tintable);
        if (outlinePx > 0)
            key += "\x1eoutline" + std::to_string(outlinePx);
        TextEntry& entry = texts[key];
        entry.used = frame;
        if (!entry.texture && entry.width == 0) {
            ++stats.textRenders;
            Color base = tintable ? Color(1, 1, 1, 1) : Color(t.color.r, t.color.g, t.color.b, 1);
            TextLayout layout = textRenderer.Layout(t.text, t.font, pixelSize, maxWidth, base);
            SDL_Surface* s = textRenderer.Render(layout, AlignOf(t.align));
            entry.width = std::max(layout.width, 1); // remembered even when empty, so it is not retried
            entry.height = layout.height;
            entry.tintable = tintable;
            if (s) {
                entry.texture = InkTexture(s, entry.ink, entry.inkBoxes);
                if (outlinePx > 0 && entry.texture) {
                    if (SDL_Surface* o = OutlineOf(s, outlinePx)) {
                        entry.outline = InkTexture(o, entry.outlineInk, entry.outlineBoxes);
                        entry.outlineInk.x -= outlinePx;
                        entry.outlineInk.y -= outlinePx;
                        SDL_FreeSurface(o);
                    }
                }
                SDL_FreeSurface(s);
            }
        }
        if (!entry.texture)
            return;
        ++stats.texts;
        const float ax = box.PixelX(t.position.x);
        const float x = t.align == TextAlign::LEFT    ? ax
                        : t.align == TextAlign::RIGHT ? ax - entry.width
                                                      : ax - entry.width * 0.5f;
        const float y = box.PixelY(t.position.y) - entry.height * 0.5f;
        SDL_Rect dst{static_cast<int>(std::lround(x)) + entry.ink.x,
                     static_cast<int>(std::lround(y)) + entry.ink.y, entry.ink.w, entry.ink.h};
        if (entry.outline && Byte(t.outlineColor.a) > 0) {
            SDL_SetTextureColorMod(entry.outline, Byte(t.outlineColor.r), Byte(t.outlineColor.g),
                                   Byte(t.outlineColor.b));
            SDL_SetTextureAlphaMod(entry.outline, Byte(t.outlineColor.a));
            const int ox = static_cast<int>(std::lround(x)) + entry.outlineInk.x,
                      oy = static_cast<int>(std::lround(y)) + entry.outlineInk.y;
            for (const SDL_Rect& b : entry.outlineBoxes) {
                const SDL_Rect part{ox + b.x, oy + b.y, b.w, b.h};
                SDL_RenderCopy(renderer, entry.outline, &b, &part);
            }
        }
        if (entry.tintable)
            SDL_SetTextureColorMod(entry.texture, Byte(t.color.r), Byte(t.color.g), Byte(t.color.b));
        else
            SDL_SetTextureColorMod(entry.texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(entry.texture, Byte(t.color.a));
        for (const SDL_Rect& b : entry.inkBoxes) {
            const SDL_Rect part{dst.x + b.x, dst.y + b.y, b.w, b.h};
            SDL_RenderCopy(renderer, entry.texture, &b, &part);
        }
    }

    void Evict() {
        for (auto it = texts.begin(); it != texts.end();) {
            if (it->second.used + kUnusedFrames < frame) {
                FreeText(it->second);
                it = texts.erase(it);
            } else {
                ++it;
            }
        }
        for (auto& [key, e] : textures)
            std::erase_if(e.variants, [&](ScaledVariant& v) {
                if (v.used + kUnusedFrames >= frame)
                    return false;
                SDL_DestroyTexture(v.texture);
                return true;
            });
        std::vector<CachedItem> held;
        for (auto& [key, e] : textures)
            if (e.native)
                held.push_back({key, e.used, PictureBytes(e)});
        static const CacheBudget budget(kPictureBudgetBytes, kUnusedPictureFrames, kKeepDrawnFrames);
        for (uint64_t key : budget.Pick(std::move(held), frame)) {
            auto found = textures.find(key);
            FreeEntry(found->second);
            textures.erase(found); // a missing file stays remembered: its entry has no texture
        }
        if (measures.size() > 4096)
            measures.clear();
    }

    static std::size_t PictureBytes(const TextureEntry& e) {
        std::size_t bytes = static_cast<std::size_t>(e.width) * e.height * 4;
        for (const ScaledVariant& v : e.variants)
            bytes += static_cast<std::size_t>(v.width) * v.height * 4;
        return bytes;
    }

    SDL_Rect Viewport() const {
        int x = static_cast<int>(std::lround(box.offsetX)), y = static_cast<int>(std::lround(box.offsetY));
        return {x, y, static_cast<int>(std::lround(box.offsetX + kCanvasWidth * box.scale)) - x,
                static_cast<int>(std::lround(box.offsetY + kCanvasHeight * box.scale)) - y};
    }
};

SdlRenderBackend::SdlRenderBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
SdlRenderBackend::~SdlRenderBackend() = default;

namespace {

// The OpenGL renderer behind an accelerated SDL renderer, as the driver names it ("" when it is not OpenGL).
std::string OpenGlRendererName(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name || std::strncmp(info.name, "opengl", 6) != 0)
        return "";
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned int kGlRenderer = 0x1F01;
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}

} // namespace

bool SdlRenderBackend::IsSoftwareRasteriser(std::string name) {
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const char* kind : {"llvmpipe", "softpipe", "swrast"})
        if (name.find(kind) != std::string::npos)
            return true;
    return false;
}

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::CreateForWindow(SDL_Window* window, bool software,
                                                                    bool vsync) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    SDL_Renderer* renderer = nullptr;
    if (!software) {
        renderer = SDL_CreateRenderer(window, -1,
                                      SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0));
        const std::string gl = renderer ? OpenGlRendererName(renderer) : "";
        if (IsSoftwareRasteriser(gl)) {
            Log::Write("render: OpenGL here is " + gl +
                       ", a rasteriser on the processor: SDL's software "
                       "renderer draws straight to the window instead");
            SDL_DestroyRenderer(renderer);
            renderer = nullptr;
            software = true;
        } else if (renderer) {
            Log::Write("render: accelerated" + (gl.empty() ? std::string() : " (" + gl + ")"));
        }
    }
    if (software) {
        // Without this SDL would put an OpenGL framebuffer behind the software renderer.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer =
            SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0));
    }
    if (!renderer && !software) {
        Log::Write(std::string("render: no accelerated renderer (") + SDL_GetError() + "), using software");
        renderer =
            SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0));
    }
    if (!renderer) {
        Log::Error(std::string("render: cannot create a renderer: ") + SDL_GetError());
        return nullptr;
    }
    IMG_Init(IMG_INIT_PNG);
    auto impl = std::make_unique<Impl>();
    impl->renderer = renderer;
    impl->window = window;
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    impl->software = (info.flags & SDL_RENDERER_SOFTWARE) != 0 || std::strcmp(info.name, "software") == 0;
    impl->vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    impl->box = Letterbox::Fit(w, h);
    Log::Write(std::string("render: ") + info.name + (impl->vsync ? ", vsync" : ", no vsync"));
    return std::unique_ptr<SdlRenderBackend>(new SdlRenderBackend(std::move(impl)));
}

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::CreateOffscreen(int width, int height) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
    if (!target) {
        Log::Error(std::string("render: cannot create the offscreen surface: ") + SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    if (!renderer) {
        Log::Error(std::string("render: cannot create the software renderer: ") + SDL_GetError());
        SDL_FreeSurface(target);
        return nullptr;
    }
    IMG_Init(IMG_INIT_PNG);
    auto impl = std::make_unique<Impl>();
    impl->renderer = renderer;
    impl->target = target;
    impl->software = true;
    impl->box = Letterbox::Fit(width, height);
    return std::unique_ptr<SdlRenderBackend>(new SdlRenderBackend(std::move(impl)));
}

TextSize SdlRenderBackend::MeasureText(const std::string& text, const std::string& font, int size,
                                       float maxWidth) {
    if (text.empty())
        return {};
    std::string key = font + '\x1f' + std::to_string(size) + '/' + std::to_string(maxWidth) + '\x1f' + text;
    auto found = impl_->measures.find(key);
    if (found != impl_->measures.end())
        return found->second;
    // Measured at canvas size, so layout does not depend on the window.
    TextLayout layout = impl_->textRenderer.Layout(
        text, font, std::max(size, 1), maxWidth > 0 ? static_cast<int>(std::lround(maxWidth)) : 0, {});
    TextSize result{static_cast<float>(layout.width), static_cast<float>(layout.height)};
    impl_->measures[key] = result;
    return result;
}

void SdlRenderBackend::Draw(const DrawList& list) {
    Impl& m = *impl_;
    ++m.frame;
    m.stats = {};
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(m.renderer, &w, &h);
    if (w != m.box.outputWidth || h != m.box.outputHeight) {
        // The labels were rasterised for the old size.
        for (auto& [key, t] : m.texts)
            FreeText(t);
        m.texts.clear();
    }
    m.box = Letterbox::Fit(w, h);
    SDL_RenderSetClipRect(m.renderer, nullptr);
    SDL_Rect view = m.Viewport();
    const bool letterboxed = view.x > 0 || view.y > 0 || view.w < w || view.h < h;

    const auto& items = list.Items();
    m.order.resize(items.size());
    std::iota(m.order.begin(), m.order.end(), 0u);
    auto before = [&](uint32_t ia, uint32_t ib) {
        const DrawItem& a = items[ia];
        const DrawItem& b = items[ib];
        int order = CompareDrawOrder(a.key, b.key);
        return order != 0 ? order < 0 : a.sequence < b.sequence;
    };
    if (!std::is_sorted(m.order.begin(), m.order.end(), before))
        std::stable_sort(m.order.begin(), m.order.end(), before);
    // Whatever lies under the last picture that covers the whole canvas opaquely would be drawn over
    // pixel for pixel: it and the clear are skipped.
    const std::size_t cover = m.LastCover(items, m.order, view);
    const std::size_t from = cover == kNoCover ? 0 : cover;
    if (cover == kNoCover || letterboxed) {
        SDL_SetRenderDrawColor(m.renderer, 0, 0, 0, 255);
        SDL_RenderClear(m.renderer);
    }
    if (letterboxed)
        SDL_RenderSetClipRect(m.renderer, &view);
    for (std::size_t at = from; at < m.order.size(); ++at) {
        const uint32_t i = m.order[at];
        const DrawItem& item = items[i];
        if (item.kind == DrawItem::Kind::QUAD)
            m.DrawQuadItem(item.quad);
        else
            m.DrawTextItem(item.text);
    }
    if (m.frame % 60 == 0)
        m.Evict();
}

bool SdlRenderBackend::Capture(Image& out) {
    Impl& m = *impl_;
    SDL_Rect view = m.Viewport();
    if (view.w <= 0 || view.h <= 0)
        return false;
    SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, view.w, view.h, 32, SDL_PIXELFORMAT_RGB888);
    if (!frame)
        return false;
    bool ok = true;
    if (m.target) {
        SDL_BlitSurface(m.target, &view, frame, nullptr);
    } else {
        SDL_RenderSetClipRect(m.renderer, nullptr);
        ok =
            SDL_RenderReadPixels(m.renderer, &view, SDL_PIXELFORMAT_RGB888, frame->pixels, frame->pitch) == 0;
    }
    SDL_Surface* canvas = frame;
    if (ok && (view.w != 1280 || view.h != 720)) {
        canvas = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_RGB888);
        if (canvas)
            SDL_BlitScaled(frame, nullptr, canvas, nullptr);
        else
            ok = false;
    }
    if (ok) {
        out.width = canvas->w;
        out.height = canvas->h;
        out.rgb.resize(static_cast<std::size_t>(canvas->w) * canvas->h * 3);
        for (int y = 0; y < canvas->h; ++y) {
            const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(canvas->pixels) +
                                                              y * canvas->pitch);
            uint8_t* dst = out.rgb.data() + static_cast<std::size_t>(y) * canvas->w * 3;
            for (int x = 0; x < canvas->w; ++x) {
                dst[x * 3 + 0] = static_cast<uint8_t>(row[x] >> 16);
                dst[x * 3 + 1] = static_cast<uint8_t>(row[x] >> 8);
                dst[x * 3 + 2] = static_cast<uint8_t>(row[x]);
            }
        }
    } else {
        Log::Warning(std::string("render: capture failed: ") + SDL_GetError());
    }
    if (canvas && canvas != frame)
        SDL_FreeSurface(canvas);
    SDL_FreeSurface(frame);
    return ok;
}

void SdlRenderBackend::Present() {
    if (!impl_->target)
        SDL_RenderPresent(impl_->renderer);
}

const Letterbox& SdlRenderBackend::Box() const { return impl_->box; }
bool SdlRenderBackend::IsSoftware() const { return impl_->software; }
bool SdlRenderBackend::HasVsync() const { return impl_->vsync; }
const RenderStats& SdlRenderBackend::Stats() const { return impl_->stats; }
SDL_Renderer* SdlRenderBackend::Renderer() const { return impl_->renderer; }
std::size_t SdlRenderBackend::CachedPictureBytes() const {
    std::size_t bytes = 0;
    for (const auto& [key, e] : impl_->textures)
        if (e.native)
            bytes += Impl::PictureBytes(e);
    return bytes;
}
void SdlRenderBackend::ClearCaches() {
    impl_->Clear();
    impl_->measures.clear();
}

std::unique_ptr<RenderBackend> CreateSoftwareRenderBackend() {
    return SdlRenderBackend::CreateOffscreen(1280, 720);
}

} // namespace cv::sdl

namespace cv {
std::unique_ptr<RenderBackend> CreateSoftwareRenderBackend() { return sdl::CreateSoftwareRenderBackend(); }
} // namespace cv
