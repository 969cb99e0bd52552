#pragma once
// What one frame draws, built by the scene's visual components and handed to the backend. Items are drawn
// in order of render layer (see RenderLayer.h), then panel depth, then widget depth, then z (larger z
// further back: drawn first), then the order they were added. Positions are stage-local units (1280 x 720
// canvas, origin at its centre, y up).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/NineSlice.h"
#include "platform/render/RenderLayer.h"

namespace cv {

class Texture;

struct SortKey {
    int panelDepth = 0;
    int widgetDepth = 0;
    float z = 0;
    RenderLayer layer = RenderLayer::WORLD; // compared first
};

// Negative when a draws before (under) b, positive when after, 0 when the keys tie: layer, panel depth,
// widget depth, z descending.
int CompareDrawOrder(const SortKey& a, const SortKey& b);
inline bool DrawsBefore(const SortKey& a, const SortKey& b) { return CompareDrawOrder(a, b) < 0; }

struct DrawQuad {
    const Texture* texture = nullptr; // null: a flat colour rectangle
    Vec2 center;
    Vec2 size;          // drawn size in canvas units, before fill
    float rotation = 0; // degrees, counter-clockwise
    Color tint;
    float fillAmount = 1; // horizontal fill from the left, 0..1
    Vec2 uvOffset;        // texture offset for scrolling backdrops (wraps)
    Vec2 uvScale{1, 1};
    bool flipX = false;
    // A sliced quad keeps its corners at their pixel size (see NineSlice.h); sliceScale is the canvas
    // units one texture pixel of the corners and tiles takes (the object's scale).
    SpriteSlice slice;
    Vec2 sliceScale{1, 1};
};

enum class TextAlign { LEFT, CENTER, RIGHT };

struct DrawText {
    std::string text; // may hold "[rrggbb]" … "[-]" colour markup and "\n" line breaks
    std::string font; // a font field name ("enFont", "krFont", …) or a family name
    int size = 24;    // pixel height of a line
    Color color;
    Vec2 position; // anchor point
    TextAlign align = TextAlign::CENTER;
    float maxWidth = 0; // 0: no wrapping
    // An outline of the text's shape in one colour, `outline` canvas units around it (the eight copies a
    // label once had, drawn as one kept picture under the text). 0: none.
    float outline = 0;
    Color outlineColor;
};

struct DrawItem {
    enum class Kind { QUAD, TEXT } kind = Kind::QUAD;
    SortKey key;
    uint32_t sequence = 0;
    DrawQuad quad;
    DrawText text;
};

class DrawList {
public:
    void Clear() {
        items_.clear();
        next_ = 0;
    }
    void AddQuad(const SortKey& key, const DrawQuad& quad);
    void AddText(const SortKey& key, const DrawText& text);
    // Stable order: DrawsBefore, then insertion.
    void Sort();
    const std::vector<DrawItem>& Items() const { return items_; }
    // Moves every item by its layer's offset.
    void MoveLayers(const std::array<Vec2, kRenderLayerCount>& offsets);

private:
    std::vector<DrawItem> items_;
    uint32_t next_ = 0;
    // Sort's scratch, kept for its capacity.
    std::vector<uint32_t> order_;
    std::vector<DrawItem> sorted_;
};

} // namespace cv
