#pragma once
// Nine-slice pictures: a frame whose four corners keep their pixel size at any drawn size, whose edges
// repeat (or stretch) along the sides and whose middle repeats (or stretches) to fill it. Pure arithmetic,
// shared by the backends and the tests.
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace cv {

// Widths of the frame in texture pixels. All zero: the picture is not sliced.
struct SliceBorder {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool IsEmpty() const { return left <= 0 && top <= 0 && right <= 0 && bottom <= 0; }
    bool operator==(const SliceBorder&) const = default;
};

// How a side or the middle fills its length: repeated at its own pixel size (patterned art), or stretched
// (flat art, where it looks the same and costs one copy).
enum class SliceFill : uint8_t { TILE, STRETCH };

struct SpriteSlice {
    SliceBorder border;
    SliceFill edges = SliceFill::TILE;
    SliceFill center = SliceFill::TILE;
    bool IsSliced() const { return !border.IsEmpty(); }
    bool operator==(const SpriteSlice&) const = default;
};

struct PixelRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    bool operator==(const PixelRect&) const = default;
};

// One copy: a part of the texture to a part of the destination (both from the top left, y down). The
// region is 0..8, row by row: 0 top-left corner, 1 top edge, 4 the middle, 8 bottom-right corner.
struct SlicePiece {
    PixelRect source;
    PixelRect target;
    int region = 0;
};

// The pieces that cover a width x height destination with the texture (textureWidth x textureHeight pixels)
// cut by slice. `scale` is destination pixels per texture pixel: the corners take border x scale, an edge
// or middle tile its texture length x scale; the last tile of a run is cut short. When the destination is
// smaller than two corners, the corners share it in proportion. Borders that leave no middle in the
// texture are reduced until one texture pixel remains.
void LayoutNineSlice(int textureWidth, int textureHeight, const SpriteSlice& slice, Vec2 scale, int width,
                     int height, std::vector<SlicePiece>& out);

} // namespace cv
