#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "SdlTestSupport.h"
#include "platform/backend/sdl/SdlRenderBackend.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"

namespace {

using namespace cv;
using namespace cv::sdl;
using cv::test::Flat;
using cv::test::Near;
using cv::test::PixelAt;
using cv::test::Rgb;

const Rgb kRed{255, 0, 0}, kBlue{0, 0, 255}, kGrey{51, 51, 51}, kBlack{0, 0, 0};

// Canvas pixel (origin top left) of a stage-local point.
int Px(float x) { return static_cast<int>(x + 640); }
int Py(float y) { return static_cast<int>(360 - y); }

class SdlRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::Clear();
        Log::SetEcho(false);
        Settings::Clear();
        backend = SdlRenderBackend::CreateOffscreen();
        ASSERT_NE(backend, nullptr);
        // 16 x 16: the left half red, the right half blue.
        halves = test::MakePng(
            dir.File("halves.png"), 16, 16,
            [](int x, int) {
                return x < 8 ? test::Rgba{255, 0, 0, 255} : test::Rgba{0, 0, 255, 255};
            },
            1);
        white = test::MakePng(
            dir.File("white.png"), 8, 8,
            [](int, int) {
                return test::Rgba{255, 255, 255, 255};
            },
            2);
    }

    Image Frame(const DrawList& list) {
        backend->Draw(list);
        Image img;
        EXPECT_TRUE(backend->Capture(img));
        EXPECT_EQ(img.width, 1280);
        EXPECT_EQ(img.height, 720);
        return img;
    }

    void SaveForViewing(const Image& img, const std::string& name) {
        if (const char* shots = std::getenv("CORVANE_SHOT_DIR"))
            WritePng(img, std::string(shots) + "/" + name);
    }

    test::TempDir dir;
    std::unique_ptr<SdlRenderBackend> backend;
    Texture halves, white;
};

TEST_F(SdlRenderTest, HeadlessFrameWritesAPngWithTheSpriteAndTheLabel) {
    DrawList list;
    list.AddQuad({0, 0, 0}, Flat({0, 0}, {1280, 720}, Color::FromBytes(51, 51, 51)));
    DrawQuad sprite;
    sprite.texture = &halves;
    sprite.center = {-300, 100};
    sprite.size = {64, 64}; // four times the art: nearest neighbour keeps the edge sharp
    list.AddQuad({1, 0, 0}, sprite);
    DrawText label;
    label.text = "HELLO";
    label.font = "enFont";
    label.size = 48;
    label.color = Color(1, 1, 1, 1);
    label.position = {300, -100};
    list.AddText({1, 1, 0}, label);
    Image img = Frame(list);

    const std::string png = dir.File("frame.png");
    ASSERT_TRUE(WritePng(img, png));
    SaveForViewing(img, "headless_frame.png");
    SDL_Surface* loaded = IMG_Load(png.c_str());
    ASSERT_NE(loaded, nullptr);
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(rgb, nullptr);
    Image back{rgb->w, rgb->h, {}};
    for (int y = 0; y < rgb->h; ++y) {
        auto* row = static_cast<uint8_t*>(rgb->pixels) + y * rgb->pitch;
        back.rgb.insert(back.rgb.end(), row, row + rgb->w * 3);
    }
    SDL_FreeSurface(rgb);

    // The sprite covers x 308..371, y 228..291; its colour edge falls exactly at x 340.
    EXPECT_TRUE(Near(PixelAt(back, 310, 260), kRed, 0));
    EXPECT_TRUE(Near(PixelAt(back, 339, 260), kRed, 0));
    EXPECT_TRUE(Near(PixelAt(back, 340, 260), kBlue, 0));
    EXPECT_TRUE(Near(PixelAt(back, 371, 291), kBlue, 0));
    EXPECT_TRUE(Near(PixelAt(back, 307, 260), kGrey, 0));
    EXPECT_TRUE(Near(PixelAt(back, 372, 260), kGrey, 0));

    // The label: white ink around (940, 460), nothing of it far away.
    int ink = 0, stray = 0;
    for (int y = 420; y < 500; ++y)
        for (int x = 860; x < 1020; ++x)
            ink += Near(PixelAt(back, x, y), {255, 255, 255}, 10);
    for (int y = 520; y < 720; ++y)
        for (int x = 800; x < 1280; ++x)
            stray += !Near(PixelAt(back, x, y), kGrey, 0);
    EXPECT_GT(ink, 300);
    EXPECT_EQ(stray, 0);
}

TEST_F(SdlRenderTest, QuadsFollowOrderFillFlipOffsetRotationAndTint) {
    struct Check {
        int x, y;
        Rgb colour;
        int tolerance;
    };
    struct Case {
        const char* name;
        std::function<void(DrawList&)> build;
        std::vector<Check> checks;
    };
    auto sprite = [this](Vec2 size) {
        DrawQuad q;
        q.texture = &halves;
        q.size = size;
        return q;
    };
    const Case cases[] = {
        {"a higher panel is drawn later",
         [&](DrawList& l) {
             l.AddQuad({1, 0, 0}, Flat({0, 0}, {100, 100}, Color(1, 0, 0)));
             l.AddQuad({0, 9, 0}, Flat({0, 0}, {100, 100}, Color(0, 0, 1)));
         },
         {{640, 360, kRed, 0}}},
        {"a higher widget depth is drawn later",
         [&](DrawList& l) {
             l.AddQuad({0, 2, 0}, Flat({0, 0}, {100, 100}, Color(1, 0, 0)));
             l.AddQuad({0, 1, 0}, Flat({0, 0}, {100, 100}, Color(0, 0, 1)));
         },
         {{640, 360, kRed, 0}}},
        {"a larger z is further back",
         [&](DrawList& l) {
             l.AddQuad({0, 0, 0}, Flat({0, 0}, {100, 100}, Color(1, 0, 0)));
             l.AddQuad({0, 0, 5}, Flat({0, 0}, {100, 100}, Color(0, 0, 1)));
         },
         {{640, 360, kRed, 0}}},
        {"fill draws the left part only",
         [&](DrawList& l) {
             DrawQuad q = sprite({160, 32});
             q.fillAmount = 0.25f;
             l.AddQuad({}, q);
         },
         {{Px(-79), 360, kRed, 0},
          {Px(-41), 360, kRed, 0},
          {Px(-39), 360, kBlack, 0},
          {Px(60), 360, kBlack, 0}}},
        {"flipX mirrors",
         [&](DrawList& l) {
             DrawQuad q = sprite({64, 64});
             q.flipX = true;
             l.AddQuad({}, q);
         },
         {{Px(-20), 360, kBlue, 0}, {Px(20), 360, kRed, 0}}},
        {"a half offset swaps the halves",
         [&](DrawList& l) {
             DrawQuad q = sprite({64, 64});
             q.uvOffset = {0.5f, 0};
             l.AddQuad({}, q);
         },
         {{Px(-20), 360, kBlue, 0}, {Px(20), 360, kRed, 0}}},
        {"a scale of two repeats the texture",
         [&](DrawList& l) {
             DrawQuad q = sprite({128, 64});
             q.uvScale = {2, 1};
             l.AddQuad({}, q);
         },
         {{Px(-60), 360, kRed, 0},
          {Px(-10), 360, kBlue, 0},
          {Px(10), 360, kRed, 0},
          {Px(60), 360, kBlue, 0}}},
        {"rotation is counter-clockwise",
         [&](DrawList& l) {
             DrawQuad q = sprite({64, 64});
             q.rotation = 90;
             l.AddQuad({}, q);
         },
         {{640, Py(-20), kRed, 0}, {640, Py(20), kBlue, 0}}},
        {"tint multiplies and alpha blends",
         [&](DrawList& l) {
             l.AddQuad({}, Flat({0, 0}, {1280, 720}, Color(0, 1, 0)));
             DrawQuad q;
             q.texture = &white;
             q.size = {64, 64};
             q.tint = Color(1, 0, 0, 0.5f);
             l.AddQuad({1, 0, 0}, q);
         },
         {{640, 360, {128, 127, 0}, 2}, {Px(100), 360, {0, 255, 0}, 0}}},
        {"a texture offset scrolls a full-screen backdrop",
         [&](DrawList& l) {
             DrawQuad q = sprite({1280, 720});
             q.uvOffset = {0.25f, 0.5f};
             l.AddQuad({}, q);
         },
         // Sampling starts a quarter in (still red), turns blue at 320 and red again at 960.
         {{0, 100, kRed, 0},
          {319, 100, kRed, 0},
          {320, 100, kBlue, 0},
          {959, 600, kBlue, 0},
          {960, 600, kRed, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawList list;
        c.build(list);
        Image img = Frame(list);
        for (const Check& k : c.checks) {
            Rgb got = PixelAt(img, k.x, k.y);
            EXPECT_TRUE(Near(got, k.colour, k.tolerance))
                << "at " << k.x << "," << k.y << " got " << got.r << "," << got.g << "," << got.b;
        }
    }
}

// A picture clear at the top, ragged in the middle and solid at the bottom (a backdrop's far scenery) is
// drawn as it is, at its size and scaled, opaque and faded: the clear rows leave what is under them, the
// solid rows cover it.
TEST_F(SdlRenderTest, APictureClearAboveAndSolidBelowDrawsEveryRowAsItIs) {
    // 16 x 16: rows 0..5 clear, rows 6..9 red with a clear notch on the left, rows 10..15 solid blue.
    const Texture hills = test::MakePng(
        dir.File("hills.png"), 16, 16,
        [](int x, int y) {
            if (y < 6 || (y < 10 && x < 4))
                return test::Rgba{0, 0, 0, 0};
            return y < 10 ? test::Rgba{255, 0, 0, 255} : test::Rgba{0, 0, 255, 255};
        },
        7);
    struct Case {
        const char* name;
        float scale; // output pixels per art pixel
        float alpha;
        bool tiled;
    };
    // Repeated: two tiles side by side, scrolled half a tile up, so that art row y shows at row y + 8
    // (wrapping) of each, and a tile's bands are cut where the scroll cuts it.
    const Case cases[] = {{"at its size", 1, 1, false},      {"scaled", 4, 1, false},
                          {"scaled, faded", 4, 0.5f, false}, {"repeated", 1, 1, true},
                          {"repeated, scaled", 4, 1, true},  {"repeated, faded", 4, 0.5f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawList list;
        list.AddQuad({0, 0, 0}, Flat({0, 0}, {1280, 720}, Color::FromBytes(51, 51, 51)));
        DrawQuad q;
        q.texture = &hills;
        q.size = {16 * c.scale * (c.tiled ? 2 : 1), 16 * c.scale};
        q.center = {0, 0};
        q.tint = Color(1, 1, 1, c.alpha);
        if (c.tiled) {
            q.uvScale = {2, 1};
            q.uvOffset = {0, 0.5f};
        }
        list.AddQuad({1, 0, 0}, q);
        const Image img = Frame(list);
        const int left = 640 - static_cast<int>(8 * c.scale * (c.tiled ? 2 : 1)),
                  top = 360 - static_cast<int>(8 * c.scale);
        auto at = [&](int artX, int artY) {
            const int row = c.tiled ? (artY + 8) % 16 : artY;
            const int tile = c.tiled ? 16 : 0; // the second tile's column
            return PixelAt(img, left + static_cast<int>((artX + tile + 0.5f) * c.scale),
                           top + static_cast<int>((row + 0.5f) * c.scale));
        };
        auto mixed = [&](Rgb over) {
            auto ch = [&](int a, int b) {
                return static_cast<uint8_t>(std::lround(a * c.alpha + b * (1 - c.alpha)));
            };
            return Rgb{ch(over.r, kGrey.r), ch(over.g, kGrey.g), ch(over.b, kGrey.b)};
        };
        for (int y = 0; y < 16; ++y)
            for (int x : {0, 3, 4, 15}) {
                SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
                const Rgb want = y < 6 || (y < 10 && x < 4) ? kGrey : mixed(y < 10 ? kRed : kBlue);
                EXPECT_TRUE(Near(at(x, y), want, 2));
            }
    }
}

TEST_F(SdlRenderTest, AnUnchangedFrameRasterisesNothingAgain) {
    DrawList list;
    DrawQuad q;
    q.texture = &halves;
    q.size = {48, 48};
    list.AddQuad({}, q);
    DrawText t;
    t.text = "[ffcc00]1,234[-] G";
    t.size = 30;
    list.AddText({}, t);
    backend->Draw(list);
    EXPECT_EQ(backend->Stats().textRenders, 1);
    EXPECT_EQ(backend->Stats().scaledBuilds, 1);
    for (int i = 0; i < 3; ++i) {
        backend->Draw(list);
        EXPECT_EQ(backend->Stats().textRenders, 0);
        EXPECT_EQ(backend->Stats().scaledBuilds, 0);
        EXPECT_EQ(backend->Stats().slowCopies, 0);
        EXPECT_EQ(backend->Stats().texts, 1);
    }
    // A colour change of a label without markup is a colour mod, not a new rendering.
    DrawList fading;
    DrawText plain;
    plain.text = "Stage 3";
    fading.AddText({}, plain);
    backend->Draw(fading);
    plain.color = Color(1, 0.5f, 0, 0.5f);
    DrawList faded;
    faded.AddText({}, plain);
    backend->Draw(faded);
    EXPECT_EQ(backend->Stats().textRenders, 0);
}

// Only a label's ink is kept and drawn, at its place in the laid-out box: leading spaces still push the
// ink right, and the left, centred and right placements still hold the whole box.
TEST_F(SdlRenderTest, ALabelsInkLandsWhereItsBoxPutsIt) {
    auto inkLeft = [&](const std::string& text, TextAlign align, float x) {
        DrawList list;
        DrawText t;
        t.text = text;
        t.size = 40;
        t.align = align;
        t.position = {x, 0};
        list.AddText({}, t);
        const Image img = Frame(list);
        for (int px = 0; px < 1280; ++px)
            for (int py = 330; py < 390; ++py)
                if (!Near(PixelAt(img, px, py), kBlack, 40))
                    return px;
        return -1;
    };
    const int plain = inkLeft("I", TextAlign::LEFT, 0);
    ASSERT_GE(plain, 640);
    EXPECT_LT(plain, 650);
    const int spaced = inkLeft("   I", TextAlign::LEFT, 0);
    EXPECT_GT(spaced, plain + 10); // three spaces' room before the ink
    // Right-aligned at x, the box ends at x: its ink starts left of it by about the box's width.
    const TextSize box = backend->MeasureText("I   ", "enFont", 40, 0);
    const int right = inkLeft("I   ", TextAlign::RIGHT, 200);
    EXPECT_NEAR(right, 840 - box.width + (plain - 640), 1.5);
    const int centred = inkLeft("I   ", TextAlign::CENTER, 0);
    EXPECT_NEAR(centred, 640 - box.width / 2 + (plain - 640), 1.5);
    // Words far apart are kept as separate boxes: each lands, whole, where the box puts it.
    auto inked = [&](const std::string& text) {
        DrawList list;
        DrawText t;
        t.text = text;
        t.size = 40;
        t.align = TextAlign::LEFT;
        list.AddText({}, t);
        const Image img = Frame(list);
        int n = 0, lastX = -1;
        for (int px = 0; px < 1280; ++px)
            for (int py = 300; py < 420; ++py)
                if (!Near(PixelAt(img, px, py), kBlack, 0)) {
                    ++n;
                    lastX = px;
                }
        return std::make_pair(n, lastX);
    };
    const auto one = inked("I");
    const auto two = inked("I                    I");
    EXPECT_EQ(two.first, 2 * one.first);
    const float apart = backend->MeasureText("I                    I", "enFont", 40, 0).width -
                        backend->MeasureText("I", "enFont", 40, 0).width;
    EXPECT_GT(apart, 150);
    EXPECT_NEAR(two.second, one.second + apart, 1.5);
}

// An outlined label draws as its eight copies a step away in each direction, in the outline's colour, and
// the text over them did, on a backdrop that is not flat: the same pixels, but for the eight blends'
// rounding. The outline is made once, not each frame, and follows the text's colour and its own without being
// made again.
TEST_F(SdlRenderTest, AnOutlinedLabelDrawsAsItsEightCopiesUnderIt) {
    const Color outline = Color::FromBytes(16, 12, 28), text = Color::FromBytes(250, 200, 40);
    DrawQuad backdrop;
    backdrop.texture = &halves;
    backdrop.size = {400, 200};
    DrawText t;
    t.text = "Corvane";
    t.size = 64;
    t.color = text;
    DrawList copies;
    copies.AddQuad({}, backdrop);
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (dx != 0 || dy != 0) {
                DrawText copy = t;
                copy.color = outline;
                copy.position = {3.0f * dx, 3.0f * dy};
                copies.AddText({}, copy);
            }
    copies.AddText({}, t);
    const Image apart = Frame(copies);

    DrawList one;
    one.AddQuad({}, backdrop);
    DrawText outlined = t;
    outlined.outline = 3;
    outlined.outlineColor = outline;
    one.AddText({}, outlined);
    const Image together = Frame(one);
    EXPECT_EQ(backend->Stats().textRenders, 1);
    int largest = 0;
    for (std::size_t i = 0; i < apart.rgb.size(); ++i)
        largest = std::max(largest, std::abs(int(apart.rgb[i]) - int(together.rgb[i])));
    // Each of the eight blends one after another rounds down by less than a level.
    EXPECT_LE(largest, 8);
    // The outline is there: dark around the text, over the red and the blue.
    int dark = 0;
    for (int px = 440; px < 840; ++px)
        for (int py = 320; py < 400; ++py)
            dark += Near(PixelAt(together, px, py), Rgb{16, 12, 28}, 2) ? 1 : 0;
    EXPECT_GT(dark, 200);

    outlined.color = Color::FromBytes(20, 200, 250);
    outlined.outlineColor = Color::FromBytes(244, 238, 224);
    DrawList recoloured;
    recoloured.AddText({}, outlined);
    backend->Draw(recoloured);
    EXPECT_EQ(backend->Stats().textRenders, 0);
    // Without an outline the same text is drawn without one.
    DrawList plain;
    plain.AddText({}, t);
    const Image bare = Frame(plain);
    int light = 0;
    for (int px = 440; px < 840; ++px)
        for (int py = 320; py < 400; ++py)
            light += Near(PixelAt(bare, px, py), Rgb{16, 12, 28}, 2) ? 1 : 0;
    EXPECT_EQ(light, 0);
}

// What lies under a picture that covers the whole canvas opaquely is not drawn at all; a picture that
// leaves a pixel of the canvas, has a clear pixel, or is faded, rotated or cut by its fill covers nothing.
TEST_F(SdlRenderTest, WhatAnOpaquePictureCoversWholeIsNotDrawn) {
    const Texture holed = test::MakePng(
        dir.File("holed.png"), 16, 16,
        [](int x, int y) {
            return x == 3 && y == 3 ? test::Rgba{0, 0, 0, 0} : test::Rgba{0, 0, 255, 255};
        },
        3);
    struct Case {
        const char* what;
        Vec2 size;
        bool holedPicture;
        float alpha, rotation, fill;
        bool covers;
    };
    const Case cases[] = {
        {"the whole canvas", {1280, 720}, false, 1, 0, 1, true},
        {"more than the canvas", {1400, 800}, false, 1, 0, 1, true},
        {"a pixel short", {1278, 720}, false, 1, 0, 1, false},
        {"a clear pixel", {1280, 720}, true, 1, 0, 1, false},
        {"faded", {1280, 720}, false, 0.9f, 0, 1, false},
        {"turned", {1280, 720}, false, 1, 180, 1, false},
        {"cut by its fill", {1280, 720}, false, 1, 0, 0.99f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DrawList list;
        DrawQuad under;
        under.tint = Color(1, 0, 0, 1);
        under.size = {200, 200};
        list.AddQuad({}, under);
        DrawText label;
        label.text = "under";
        list.AddText({}, label);
        DrawQuad top;
        top.texture = c.holedPicture ? &holed : &halves;
        top.size = c.size;
        top.tint.a = c.alpha;
        top.rotation = c.rotation;
        top.fillAmount = c.fill;
        list.AddQuad({}, top);
        DrawQuad over;
        over.tint = Color(0, 1, 0, 1);
        over.size = {10, 10};
        list.AddQuad({}, over);
        const Image img = Frame(list);
        EXPECT_EQ(backend->Stats().quads, c.covers ? 2 : 3);
        EXPECT_EQ(backend->Stats().texts, c.covers ? 0 : 1);
        EXPECT_TRUE(Near(PixelAt(img, 640, 360), Rgb{0, 255, 0}, 0)); // what is drawn over it still is
        if (c.covers) {
            // Every pixel is the picture's or the square's over it, none the clear's or the one under.
            EXPECT_TRUE(Near(PixelAt(img, 0, 0), kRed, 0));
            EXPECT_TRUE(Near(PixelAt(img, 1279, 719), kBlue, 0));
            EXPECT_TRUE(Near(PixelAt(img, 560, 300), kRed, 0));
        }
    }
    // A picture that covers draws the same as it did over what it covers: the frame is the same pixels.
    DrawList alone, over;
    DrawQuad cover;
    cover.texture = &halves;
    cover.size = {1280, 720};
    DrawQuad red;
    red.tint = Color(1, 0, 0, 1);
    red.size = {1280, 720};
    over.AddQuad({}, red);
    over.AddQuad({}, cover);
    alone.AddQuad({}, cover);
    EXPECT_EQ(Frame(over).rgb, Frame(alone).rgb);
}

TEST_F(SdlRenderTest, APictureNotDrawnForAWhileIsFreedAndReadAgainWhenDrawn) {
    DrawList list;
    DrawQuad q;
    q.texture = &halves;
    q.size = {48, 48}; // a scaled copy beside the texture
    list.AddQuad({}, q);
    const Image first = Frame(list);
    EXPECT_EQ(backend->CachedPictureBytes(), std::size_t{16 * 16 * 4 + 48 * 48 * 4});
    const DrawList nothing;
    for (int i = 0; i < 60; ++i)
        backend->Draw(nothing);
    EXPECT_GT(backend->CachedPictureBytes(), 0u); // a second off screen is not a while
    for (int i = 0; i < 600; ++i)
        backend->Draw(nothing);
    EXPECT_EQ(backend->CachedPictureBytes(), 0u);
    const Image again = Frame(list);
    EXPECT_EQ(again.rgb, first.rgb);
    EXPECT_EQ(backend->CachedPictureBytes(), std::size_t{16 * 16 * 4 + 48 * 48 * 4});
}

TEST_F(SdlRenderTest, AMissingTextureDrawsNothingAndSaysSo) {
    Texture ghost;
    ghost.path = "texture/ghost";
    ghost.file = dir.File("ghost.png");
    ghost.id = 77;
    DrawList list;
    DrawQuad q;
    q.texture = &ghost;
    q.size = {100, 100};
    list.AddQuad({}, q);
    Image img = Frame(list);
    EXPECT_TRUE(Near(PixelAt(img, 640, 360), kBlack, 0));
    EXPECT_TRUE(Log::Contains("texture/ghost"));
    Frame(list); // the failure is remembered: one line, not one a frame
    for (int i = 0; i < 600; ++i)
        backend->Draw(DrawList{}); // also past the time a drawn picture is kept
    Frame(list);
    int lines = 0;
    for (const LogEntry& e : Log::Entries())
        lines += e.text.find("texture/ghost") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

TEST_F(SdlRenderTest, ALargerOutputIsLetterboxedAndCapturedAtCanvasSize) {
    auto wide = SdlRenderBackend::CreateOffscreen(1920, 720); // pillarbox: 320-pixel bars
    ASSERT_NE(wide, nullptr);
    EXPECT_FLOAT_EQ(wide->Box().scale, 1.0f);
    EXPECT_FLOAT_EQ(wide->Box().offsetX, 320.0f);
    DrawList list;
    list.AddQuad({}, Flat({0, 0}, {2000, 2000}, Color(1, 0, 0))); // larger than the canvas: clipped to it
    DrawQuad q;
    q.texture = &halves;
    q.size = {64, 64};
    q.center = {-608, 0}; // touches the canvas's left edge
    list.AddQuad({1, 0, 0}, q);
    wide->Draw(list);
    Image img;
    ASSERT_TRUE(wide->Capture(img));
    ASSERT_EQ(img.width, 1280);
    EXPECT_TRUE(Near(PixelAt(img, 0, 360), kRed, 0));
    EXPECT_TRUE(Near(PixelAt(img, 40, 360), kBlue, 0));
    EXPECT_TRUE(Near(PixelAt(img, 1279, 0), kRed, 0));

    auto doubled = SdlRenderBackend::CreateOffscreen(2560, 1440);
    ASSERT_NE(doubled, nullptr);
    doubled->Draw(list);
    ASSERT_TRUE(doubled->Capture(img));
    EXPECT_EQ(img.width, 1280);
    EXPECT_TRUE(Near(PixelAt(img, 20, 360), kRed, 0));
    EXPECT_TRUE(Near(PixelAt(img, 40, 360), kBlue, 0));
}

TEST_F(SdlRenderTest, SoftwareBackendFactoryNeedsNoVideo) {
    std::unique_ptr<RenderBackend> sw = cv::CreateSoftwareRenderBackend();
    ASSERT_NE(sw, nullptr);
    DrawList list;
    list.AddQuad({}, Flat({0, 0}, {1280, 720}, Color(0, 0, 1)));
    sw->Draw(list);
    Image img;
    ASSERT_TRUE(sw->Capture(img));
    EXPECT_TRUE(Near(PixelAt(img, 5, 5), kBlue, 0));
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
}

} // namespace
