// Nine-slice layout: corners keep their pixel size at every drawn size, the sides and the middle repeat in
// whole tiles with one cut short, or stretch in one piece; the pieces cover the destination exactly once.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "platform/render/NineSlice.h"

namespace {

using namespace cv;

// A 12 x 12 frame with a 4-pixel border: 4-pixel corners, a 4-pixel middle.
const SpriteSlice kFrame{{4, 4, 4, 4}, SliceFill::TILE, SliceFill::TILE};

// The texture is a square of tex pixels a side; w and h are the drawn size, and the scale turns
// texture pixels into drawn ones.
std::vector<SlicePiece> Layout(const SpriteSlice& slice, int w, int h, Vec2 scale = {1, 1}, int tex = 12) {
    std::vector<SlicePiece> out;
    LayoutNineSlice(tex, tex, slice, scale, w, h, out);
    return out;
}

// Every destination pixel is covered by exactly one piece, and nothing falls outside.
void ExpectCoveredOnce(const std::vector<SlicePiece>& pieces, int w, int h) {
    // One counter for each destination pixel, row by row. The cast comes before the product, so
    // the size isn't worked out in int.
    std::vector<int> hits(static_cast<std::size_t>(w) * h, 0);
    for (const SlicePiece& p : pieces) {
        // The bounds are asserted before the loops below, which index the counters unchecked. A
        // failed ASSERT leaves this helper only; the calling test goes on.
        ASSERT_GE(p.target.x, 0);
        ASSERT_GE(p.target.y, 0);
        ASSERT_LE(p.target.x + p.target.w, w);
        ASSERT_LE(p.target.y + p.target.h, h);
        for (int y = p.target.y; y < p.target.y + p.target.h; ++y)
            for (int x = p.target.x; x < p.target.x + p.target.w; ++x)
                ++hits[static_cast<std::size_t>(y) * w + x];
    }
    // A 0 would be a gap between pieces, a 2 an overlap.
    for (int v : hits)
        ASSERT_EQ(v, 1);
}

// Regions count row by row from the top left: 0, 2, 6 and 8 are the corners, 1 the top side, 3 the
// left side and 4 the middle. Pieces keep their layout order, so the last one of a side is its cut
// tile.
std::vector<SlicePiece> InRegion(const std::vector<SlicePiece>& pieces, int region) {
    std::vector<SlicePiece> out;
    for (const SlicePiece& p : pieces)
        if (p.region == region)
            out.push_back(p);
    return out;
}

TEST(NineSliceTest, CornersKeepTheirSizeAndTheSidesRepeatAtThreeSizes) {
    struct Case {
        int w, h;
        int topTiles, leftTiles; // tiles along the top side and down the left side
        int lastTopWidth;        // the last tile of the top side, cut short
    };
    // Both corners take 8 pixels off each direction. For 333 x 97 the top has 325 left, 81 whole
    // tiles and one of 1 pixel, and the left side has 89, 22 whole tiles and one of 1 pixel.
    const Case cases[] = {
        {100, 60, 23, 13, 4}, // 92 = 23 x 4
        {333, 97, 82, 23, 1}, // 325 = 81 x 4 + 1
        {1000, 500, 248, 123, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        auto pieces = Layout(kFrame, c.w, c.h);
        ExpectCoveredOnce(pieces, c.w, c.h);
        const std::map<int, PixelRect> corners = {{0, {0, 0, 4, 4}},
                                                  {2, {c.w - 4, 0, 4, 4}},
                                                  {6, {0, c.h - 4, 4, 4}},
                                                  {8, {c.w - 4, c.h - 4, 4, 4}}};
        const std::map<int, PixelRect> sources = {
            {0, {0, 0, 4, 4}}, {2, {8, 0, 4, 4}}, {6, {0, 8, 4, 4}}, {8, {8, 8, 4, 4}}};
        for (const auto& [region, rect] : corners) {
            auto corner = InRegion(pieces, region);
            // Asserted, not expected, because the next lines read the first element.
            ASSERT_EQ(corner.size(), 1u) << region;
            EXPECT_EQ(corner[0].target, rect) << region;
            EXPECT_EQ(corner[0].source, sources.at(region)) << region;
        }
        auto top = InRegion(pieces, 1);
        ASSERT_EQ(static_cast<int>(top.size()), c.topTiles);
        // Stops before the last tile, which may be cut and is checked on its own below.
        for (std::size_t i = 0; i + 1 < top.size(); ++i)
            EXPECT_EQ(top[i].source, (PixelRect{4, 0, 4, 4}));
        EXPECT_EQ(top.back().target.w, c.lastTopWidth);
        EXPECT_EQ(top.back().source.w, c.lastTopWidth); // cut, not squeezed
        EXPECT_EQ(static_cast<int>(InRegion(pieces, 3).size()), c.leftTiles);
        // The middle is tiled both ways, so its count is the product: 23 x 13 = 299 at the first
        // size.
        EXPECT_EQ(static_cast<int>(InRegion(pieces, 4).size()), c.topTiles * c.leftTiles);
    }
}

TEST(NineSliceTest, StretchedSidesAndMiddleAreOnePieceEach) {
    const SpriteSlice flat{{4, 4, 4, 4}, SliceFill::STRETCH, SliceFill::STRETCH};
    auto pieces = Layout(flat, 333, 97);
    ExpectCoveredOnce(pieces, 333, 97);
    // Three rows of three regions, one piece each; the middle's 4 x 4 source is drawn over 333 - 8
    // by 97 - 8 pixels.
    ASSERT_EQ(pieces.size(), 9u);
    EXPECT_EQ(InRegion(pieces, 4)[0].target, (PixelRect{4, 4, 325, 89}));
    EXPECT_EQ(InRegion(pieces, 4)[0].source, (PixelRect{4, 4, 4, 4}));
    // Tiled sides around a stretched middle.
    const SpriteSlice mixed{{4, 4, 4, 4}, SliceFill::TILE, SliceFill::STRETCH};
    // The first fill governs the sides and the second the middle, so the top keeps the 82 tiles of
    // the tiled frame while the middle is one piece.
    pieces = Layout(mixed, 333, 97);
    EXPECT_EQ(InRegion(pieces, 1).size(), 82u);
    EXPECT_EQ(InRegion(pieces, 4).size(), 1u);
}

TEST(NineSliceTest, TheScaleSizesCornersAndTilesAlike) {
    // A 4 x 4 corner is drawn 8 x 12, so the bottom right one starts at 200 - 8 = 192 and 100 - 12
    // = 88. Each top tile is 8 wide but still reads 4 texture pixels.
    auto pieces = Layout(kFrame, 200, 100, {2, 3});
    ExpectCoveredOnce(pieces, 200, 100);
    EXPECT_EQ(InRegion(pieces, 0)[0].target, (PixelRect{0, 0, 8, 12}));
    EXPECT_EQ(InRegion(pieces, 8)[0].target, (PixelRect{192, 88, 8, 12}));
    auto top = InRegion(pieces, 1);
    ASSERT_EQ(top.size(), 23u); // 184 = 23 x 8
    EXPECT_EQ(top[0].target.w, 8);
    EXPECT_EQ(top[0].source.w, 4);
}

TEST(NineSliceTest, ADestinationSmallerThanTwoCornersSharesItBetweenThem) {
    // The left border is 6 and the right one 2, together 8 for a width of 4. They shrink in
    // proportion, to 4 x 6 / 8 = 3 and 4 x 2 / 8 = 1, which leaves no width for a middle.
    const SpriteSlice uneven{{6, 4, 2, 4}, SliceFill::TILE, SliceFill::TILE};
    auto pieces = Layout(uneven, 4, 5);
    ExpectCoveredOnce(pieces, 4, 5);
    EXPECT_EQ(InRegion(pieces, 0)[0].target.w, 3); // 6 : 2 of 4 pixels
    EXPECT_EQ(InRegion(pieces, 2)[0].target.w, 1);
    EXPECT_TRUE(InRegion(pieces, 4).empty());
}

TEST(NineSliceTest, BordersThatLeaveNoMiddleAreReducedAndNothingBreaks) {
    // Two borders of 8 ask for 16 pixels of a 12-pixel texture. The source pieces must still be at
    // least a pixel wide and end within the texture.
    const SpriteSlice greedy{{8, 8, 8, 8}, SliceFill::TILE, SliceFill::TILE};
    auto pieces = Layout(greedy, 50, 40);
    ExpectCoveredOnce(pieces, 50, 40);
    for (const SlicePiece& p : pieces) {
        EXPECT_GE(p.source.w, 1);
        EXPECT_LE(p.source.x + p.source.w, 12);
    }
    // A destination with no width, or a scale of zero in one direction, gives no pieces at all.
    EXPECT_TRUE(Layout(kFrame, 0, 10).empty());
    EXPECT_TRUE(Layout(kFrame, 10, 10, {0, 1}).empty());
}

} // namespace
