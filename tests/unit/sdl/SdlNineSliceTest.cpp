// Nine-slice frames through the software renderer: every pixel of the drawn frame is the texture pixel the
// cut says, at three sizes, at twice the output size, mirrored and filled; and the game's own skin keeps
// its corners unchanged whatever size a panel is drawn at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "SdlTestSupport.h"
#include "platform/backend/sdl/SdlRenderBackend.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/res/Resources.h"
#include "platform/res/Texture.h"
#include "platform/ui/SkinSlices.h"

namespace {

using namespace cv;
using namespace cv::sdl;
using cv::test::Flat;
using cv::test::PixelAt;
using cv::test::Rgb;

const Rgb kGrey{51, 51, 51};

// A 12 x 12 frame cut 4 pixels from each side. Corners are unlike anything else; the sides change along
// their length, so a stretched side would show; the top-left pixel is transparent.
test::Rgba FramePixel(int x, int y) {
    auto band = [](int v) { return v < 4 ? 0 : (v < 8 ? 1 : 2); };
    const int bx = band(x), by = band(y);
    if (x == 0 && y == 0)
        return {0, 0, 0, 0};
    if (bx != 1 && by != 1)
        return {static_cast<uint8_t>(x * 20), static_cast<uint8_t>(y * 20), 200, 255};
    if (bx == 1 && by != 1)
        return {255, static_cast<uint8_t>(60 * (x - 4)), static_cast<uint8_t>(y * 20), 255};
    if (by == 1 && bx != 1)
        return {static_cast<uint8_t>(60 * (y - 4)), 255, static_cast<uint8_t>(x * 20), 255};
    return {static_cast<uint8_t>(100 + 30 * (x - 4)), static_cast<uint8_t>(100 + 30 * (y - 4)), 0, 255};
}

// The texture coordinate that destination pixel u of a run of `length` shows: corners as they are, the
// middle repeated.
int TextureCoord(int u, int length) {
    if (u < 4)
        return u;
    if (u >= length - 4)
        return 12 - (length - u);
    return 4 + (u - 4) % 4;
}

Rgb Expected(int u, int v, int w, int h) {
    test::Rgba p = FramePixel(TextureCoord(u, w), TextureCoord(v, h));
    return p.a == 0 ? kGrey : Rgb{p.r, p.g, p.b};
}

class SdlNineSliceTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::Clear();
        Log::SetEcho(false);
        Settings::Clear();
        frame = test::MakePng(dir.File("frame.png"), 12, 12, FramePixel, 1);
    }

    DrawQuad Sliced(Vec2 centre, Vec2 size) const {
        DrawQuad q;
        q.texture = &frame;
        q.center = centre;
        q.size = size;
        q.slice = {{4, 4, 4, 4}, SliceFill::TILE, SliceFill::TILE};
        return q;
    }

    Image Draw(SdlRenderBackend& backend, const DrawQuad& q) {
        DrawList list;
        list.AddQuad({}, Flat({0, 0}, {1280, 720}, Color::FromBytes(51, 51, 51)));
        list.AddQuad({1, 0, 0}, q);
        backend.Draw(list);
        Image img;
        EXPECT_TRUE(backend.Capture(img));
        return img;
    }

    // Compares every pixel of the w x h frame whose top left is at canvas pixel (x0, y0).
    static int Mismatches(const Image& img, int x0, int y0, int w, int h, bool mirrored = false,
                          int visible = -1) {
        int bad = 0;
        for (int v = 0; v < h; ++v)
            for (int u = 0; u < w; ++u) {
                Rgb want = visible >= 0 && u >= visible ? kGrey : Expected(mirrored ? w - 1 - u : u, v, w, h);
                Rgb got = PixelAt(img, x0 + u, y0 + v);
                bad += !(got.r == want.r && got.g == want.g && got.b == want.b);
            }
        return bad;
    }

    test::TempDir dir;
    Texture frame;
};

TEST_F(SdlNineSliceTest, EveryPixelIsTheCutsAtThreeSizesAndTwiceTheOutput) {
    struct Case {
        int w, h;
    };
    auto normal = SdlRenderBackend::CreateOffscreen(1280, 720);
    auto doubled = SdlRenderBackend::CreateOffscreen(2560, 1440);
    ASSERT_TRUE(normal && doubled);
    for (Case c : {Case{40, 24}, Case{203, 61}, Case{900, 500}}) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        // Centred on a whole canvas pixel: the frame's top left is at (640 - w/2, 360 - h/2).
        const Vec2 centre{(c.w % 2) * 0.5f, -(c.h % 2) * 0.5f};
        const int x0 = 640 - c.w / 2, y0 = 360 - c.h / 2;
        EXPECT_EQ(Mismatches(Draw(*normal, Sliced(centre, {float(c.w), float(c.h)})), x0, y0, c.w, c.h), 0);
        // Each texture pixel is 2 x 2 output pixels; the capture at canvas size is the same picture.
        EXPECT_EQ(Mismatches(Draw(*doubled, Sliced(centre, {float(c.w), float(c.h)})), x0, y0, c.w, c.h), 0);
        EXPECT_EQ(PixelAt(Draw(*normal, Sliced(centre, {float(c.w), float(c.h)})), x0 - 1, y0).r, kGrey.r);
    }
}

TEST_F(SdlNineSliceTest, MirroredAndFilledFramesShowTheSamePieces) {
    auto backend = SdlRenderBackend::CreateOffscreen(1280, 720);
    ASSERT_NE(backend, nullptr);
    DrawQuad q = Sliced({0, 0}, {200, 60});
    q.flipX = true;
    EXPECT_EQ(Mismatches(Draw(*backend, q), 540, 330, 200, 60, true), 0);
    q.flipX = false;
    q.fillAmount = 0.5f;
    EXPECT_EQ(Mismatches(Draw(*backend, q), 540, 330, 200, 60, false, 100), 0);
}

// Turned, the pieces are cut from the texture itself and scaled by the renderer (as on a GPU): turned half
// round, the frame is the same frame upside down, pixel for pixel, at the canvas's size and at twice it.
TEST_F(SdlNineSliceTest, ATurnedFrameTurnsAsAWhole) {
    for (int output : {1, 2}) {
        SCOPED_TRACE(output);
        auto backend = SdlRenderBackend::CreateOffscreen(1280 * output, 720 * output);
        ASSERT_NE(backend, nullptr);
        DrawQuad q = Sliced({0, 0}, {200, 60});
        q.rotation = 180;
        Image img = Draw(*backend, q);
        int bad = 0;
        for (int v = 0; v < 60; ++v)
            for (int u = 0; u < 200; ++u) {
                Rgb want = Expected(199 - u, 59 - v, 200, 60);
                Rgb got = PixelAt(img, 540 + u, 330 + v);
                bad += !(got.r == want.r && got.g == want.g && got.b == want.b);
            }
        EXPECT_EQ(bad, 0);
    }
}

TEST_F(SdlNineSliceTest, AStretchedMiddleIsOneCopyInsideUnchangedCorners) {
    auto backend = SdlRenderBackend::CreateOffscreen(1280, 720);
    ASSERT_NE(backend, nullptr);
    DrawQuad q = Sliced({0, 0}, {200, 60});
    q.slice.center = SliceFill::STRETCH;
    Image img = Draw(*backend, q);
    int bad = 0;
    for (int v = 0; v < 60; ++v)
        for (int u = 0; u < 200; ++u) {
            Rgb got = PixelAt(img, 540 + u, 330 + v);
            if (u >= 4 && u < 196 && v >= 4 && v < 56) {
                // Some middle pixel, in order: the stretch keeps the middle's columns left to right.
                const int column = (got.r - 100) / 30;
                bad += got.b != 0 || column < 0 || column > 3 || column != (u - 4) * 4 / 192;
            } else {
                Rgb want = Expected(u, v, 200, 60);
                bad += !(got.r == want.r && got.g == want.g && got.b == want.b);
            }
        }
    EXPECT_EQ(bad, 0);
}

// The generated skin: panels of three sizes, a dialog with its title inside the frame, buttons. Corners
// come out pixel for pixel as the PNG has them.
TEST_F(SdlNineSliceTest, TheSkinsPanelsKeepTheirCornersAtEverySize) {
    Resources::SetRoot(CORVANE_ASSET_DIR);
    SkinSlices::Clear();
    const Texture* panel = Resources::LoadTexture("texture/ui/panel");
    const SpriteSlice* cut = SkinSlices::Find("texture/ui/panel");
    ASSERT_TRUE(panel && cut);
    ASSERT_GT(cut->border.left, 0);
    SDL_Surface* png = IMG_Load(panel->file.c_str());
    ASSERT_NE(png, nullptr);
    SDL_Surface* art = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(png);
    auto artPixel = [&](int x, int y) {
        const uint8_t* p = static_cast<uint8_t*>(art->pixels) + y * art->pitch + x * 4;
        return test::Rgba{p[0], p[1], p[2], p[3]};
    };

    auto backend = SdlRenderBackend::CreateOffscreen(1280, 720);
    ASSERT_NE(backend, nullptr);
    struct Placed {
        Vec2 centre, size;
    };
    const Placed panels[] = {{{-440, 150}, {300, 300}}, {{120, 200}, {640, 240}}, {{0, -200}, {1100, 260}}};
    DrawList list;
    list.AddQuad({}, Flat({0, 0}, {1280, 720}, Color::FromBytes(51, 51, 51)));
    for (const Placed& p : panels) {
        DrawQuad q;
        q.texture = panel;
        q.center = p.centre;
        q.size = p.size;
        q.slice = *cut;
        list.AddQuad({1, 0, 0}, q);
    }
    backend->Draw(list);
    Image img;
    ASSERT_TRUE(backend->Capture(img));
    if (const char* shots = std::getenv("CORVANE_SHOT_DIR"))
        WritePng(img, std::string(shots) + "/skin_panels.png");

    const int b = cut->border.left;
    for (const Placed& p : panels) {
        SCOPED_TRACE(testing::Message() << p.size.x << " x " << p.size.y);
        const int x0 = static_cast<int>(640 + p.centre.x - p.size.x / 2);
        const int y0 = static_cast<int>(360 - p.centre.y - p.size.y / 2);
        const int w = static_cast<int>(p.size.x), h = static_cast<int>(p.size.y);
        int bad = 0;
        for (int v = 0; v < b; ++v)
            for (int u = 0; u < b; ++u) {
                // The four corners against the PNG's, where the art is opaque.
                const int corners[4][4] = {
                    {u, v, u, v},
                    {w - b + u, v, panel->width - b + u, v},
                    {u, h - b + v, u, panel->height - b + v},
                    {w - b + u, h - b + v, panel->width - b + u, panel->height - b + v}};
                for (const auto& c : corners) {
                    test::Rgba want = artPixel(c[2], c[3]);
                    if (want.a != 255)
                        continue;
                    Rgb got = PixelAt(img, x0 + c[0], y0 + c[1]);
                    bad += !(got.r == want.r && got.g == want.g && got.b == want.b);
                }
            }
        EXPECT_EQ(bad, 0);
        // The side is as thick as the corner: the same column of the frame at a third of the way along.
        for (int v = 0; v < b; ++v) {
            test::Rgba want = artPixel(b + (panel->width - 2 * b) / 2, v);
            Rgb got = PixelAt(img, x0 + w / 3, y0 + v);
            EXPECT_TRUE(got.r == want.r && got.g == want.g && got.b == want.b) << "row " << v;
        }
    }
    SDL_FreeSurface(art);
    SkinSlices::Clear();
}

} // namespace
