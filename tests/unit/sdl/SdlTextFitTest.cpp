// Text fitted with the real fonts: what the measure says fits is drawn inside the box, in every script,
// shrunk or wrapped; and the content checks' question (does this text fit this box) answers with it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "SdlTestSupport.h"
#include "platform/backend/sdl/SdlRenderBackend.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/render/TextFit.h"

namespace {

using namespace cv;
using namespace cv::sdl;
using cv::test::PixelAt;

class SdlTextFitTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::Clear();
        Log::SetEcho(false);
        Settings::Clear();
        backend = SdlRenderBackend::CreateOffscreen(1280, 720);
        ASSERT_NE(backend, nullptr);
    }

    // Draws the fitted text centred on the canvas in white on black; the ink's bounds in canvas pixels.
    struct Ink {
        int left = 1280, top = 720, right = -1, bottom = -1;
        bool Any() const { return right >= 0; }
    };
    Ink DrawFitted(const TextFitRequest& r, const FittedText& f, const std::string& shot) {
        DrawList list;
        DrawQuad box;
        box.size = r.box;
        box.tint = Color(0.15f, 0.15f, 0.2f, 1);
        list.AddQuad({}, box);
        DrawText t;
        t.text = r.text;
        t.font = r.font;
        t.size = f.fontSize;
        t.maxWidth = f.wrapWidth;
        t.color = Color(1, 1, 1, 1);
        list.AddText({0, 1, 0}, t);
        backend->Draw(list);
        Image img;
        EXPECT_TRUE(backend->Capture(img));
        if (const char* shots = std::getenv("CORVANE_SHOT_DIR"))
            WritePng(img, std::string(shots) + "/" + shot);
        Ink ink;
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x)
                if (PixelAt(img, x, y).r > 128) {
                    ink.left = std::min(ink.left, x), ink.right = std::max(ink.right, x);
                    ink.top = std::min(ink.top, y), ink.bottom = std::max(ink.bottom, y);
                }
        return ink;
    }

    std::unique_ptr<SdlRenderBackend> backend;
};

TEST_F(SdlTextFitTest, WhatTheMeasureFitsIsDrawnInsideTheBox) {
    struct Case {
        const char* name;
        const char* text;
        const char* font;
        TextFit fit;
        Vec2 box;
    };
    const Case cases[] = {
        {"english_shrink", "Warning! A boss approaches!", "enFont", TextFit::SHRINK, {460, 60}},
        {"russian_shrink", "Внимание! Приближается босс!", "ruFont", TextFit::SHRINK, {460, 60}},
        {"japanese_shrink", "警告！ボスが接近中！", "jaFont", TextFit::SHRINK, {300, 60}},
        {"turkish_wrap", "Dikkat! Bir patron yaklaşıyor!", "commonFont", TextFit::WRAP, {260, 110}},
        {"one_long_word_wrap", "Unbezwingbarkeitsgarantie", "enFont", TextFit::WRAP, {200, 140}},
        {"marked_up_shrink", "[ff4040]Warning![-] A boss approaches!", "enFont", TextFit::SHRINK, {460, 60}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextFitRequest r{c.text, c.font, 48, 14, c.box, c.fit, 0};
        FittedText f = FitText(*backend, r);
        ASSERT_TRUE(f.fits);
        EXPECT_TRUE(TextFits(*backend, r));
        EXPECT_LE(f.printed.width, c.box.x);
        EXPECT_LE(f.printed.height, c.box.y);
        // At 48 none of them fits: the fit is what keeps them in.
        EXPECT_FALSE(TextFits(*backend, {c.text, c.font, 48, 48, c.box, TextFit::NONE, 0}));
        Ink ink = DrawFitted(r, f, std::string("fit_") + c.name + ".png");
        ASSERT_TRUE(ink.Any());
        const float left = 640 - c.box.x / 2, right = 640 + c.box.x / 2;
        const float top = 360 - c.box.y / 2, bottom = 360 + c.box.y / 2;
        EXPECT_GE(ink.left, left);
        EXPECT_LE(ink.right, right);
        EXPECT_GE(ink.top, top);
        EXPECT_LE(ink.bottom, bottom);
    }
}

TEST_F(SdlTextFitTest, TheFloorIsKeptAndAnOverflowIsReported) {
    TextFitRequest r{"Warning! A boss approaches!", "enFont", 48, 20, {120, 40}, TextFit::SHRINK, 0};
    FittedText f = FitText(*backend, r);
    EXPECT_EQ(f.fontSize, 20);
    EXPECT_FALSE(f.fits);
    EXPECT_GT(f.printed.width, 120);
    // Wrapped, the same words take four lines of 20 and need more than 40 of height.
    r.fit = TextFit::WRAP;
    f = FitText(*backend, r);
    EXPECT_FALSE(f.fits);
    EXPECT_LE(f.printed.width, 120);
}

} // namespace
