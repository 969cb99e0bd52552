#include "platform/render/NineSlice.h"

#include <algorithm>
#include <cmath>

namespace cv {
namespace {

// Three spans of one axis: the near border, the middle, the far border.
struct Spans {
    int start[3] = {0, 0, 0};
    int length[3] = {0, 0, 0};
};

Spans Split(int total, int nearBorder, int farBorder) {
    return {{0, nearBorder, total - farBorder}, {nearBorder, total - nearBorder - farBorder, farBorder}};
}

// One axis of the cut: the texture's spans and the destination's.
struct Axis {
    Spans source, target;
};

Axis CutAxis(int textureLength, int nearBorder, int farBorder, float scale, int length) {
    nearBorder = std::max(nearBorder, 0);
    farBorder = std::max(farBorder, 0);
    // Keep at least one texture pixel for the middle.
    while (nearBorder + farBorder > textureLength - 1 && (nearBorder > 0 || farBorder > 0))
        (nearBorder >= farBorder ? nearBorder : farBorder) -= 1;
    int nearTarget = static_cast<int>(std::lround(nearBorder * scale));
    int farTarget = static_cast<int>(std::lround(farBorder * scale));
    if (nearTarget + farTarget > length) {
        // Too small for both corners: they share what there is.
        int total = nearTarget + farTarget;
        nearTarget =
            total > 0 ? static_cast<int>(std::lround(static_cast<double>(length) * nearTarget / total)) : 0;
        farTarget = length - nearTarget;
    }
    return {Split(textureLength, nearBorder, farBorder), Split(length, nearTarget, farTarget)};
}

struct Run {
    int source;
    int sourceLength;
    int target;
    int targetLength;
};

// The copies along one span: one stretched copy, or tiles of the source's length x scale.
void Runs(const Axis& a, int span, SliceFill fill, float scale, std::vector<Run>& out) {
    out.clear();
    const int src = a.source.start[span], srcLen = a.source.length[span];
    const int dst = a.target.start[span], dstLen = a.target.length[span];
    if (srcLen <= 0 || dstLen <= 0)
        return;
    if (span != 1 || fill == SliceFill::STRETCH) {
        out.push_back({src, srcLen, dst, dstLen});
        return;
    }
    const int tile = std::max(1, static_cast<int>(std::lround(srcLen * scale)));
    for (int pos = 0; pos < dstLen; pos += tile) {
        int len = std::min(tile, dstLen - pos);
        int part = len == tile ? srcLen : std::clamp(static_cast<int>(std::lround(len / scale)), 1, srcLen);
        out.push_back({src, part, dst + pos, len});
    }
}

} // namespace

void LayoutNineSlice(int textureWidth, int textureHeight, const SpriteSlice& slice, Vec2 scale, int width,
                     int height, std::vector<SlicePiece>& out) {
    out.clear();
    if (textureWidth <= 0 || textureHeight <= 0 || width <= 0 || height <= 0 || scale.x <= 0 || scale.y <= 0)
        return;
    const SliceBorder& b = slice.border;
    const Axis ax = CutAxis(textureWidth, b.left, b.right, scale.x, width);
    const Axis ay = CutAxis(textureHeight, b.top, b.bottom, scale.y, height);
    std::vector<Run> xs, ys;
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            // Corners never repeat; the sides follow the edge fill, the middle its own.
            const bool middle = row == 1 && col == 1;
            const SliceFill fill = middle ? slice.center : slice.edges;
            Runs(ax, col, fill, scale.x, xs);
            Runs(ay, row, fill, scale.y, ys);
            for (const Run& y : ys)
                for (const Run& x : xs)
                    out.push_back({{x.source, y.source, x.sourceLength, y.sourceLength},
                                   {x.target, y.target, x.targetLength, y.targetLength},
                                   row * 3 + col});
        }
    }
}

} // namespace cv
