#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "SdlTestSupport.h"
#include "platform/backend/sdl/SdlApp.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"

namespace {

using namespace cv;
using namespace cv::sdl;

// SDL's dummy video driver: real windows and a software renderer, no display.
class SdlAppTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        Input::Reset();
        Log::Clear();
        Log::SetEcho(false);
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    void TearDown() override {
        unsetenv("SDL_VIDEODRIVER");
        unsetenv("SDL_AUDIODRIVER");
    }
};

TEST_F(SdlAppTest, OpensPollsCapsTheFrameRateAndClosesCleanly) {
    SdlApp app;
    ASSERT_TRUE(app.Open(DesktopOptions{}));
    ASSERT_TRUE(app.IsOpen());
    EXPECT_TRUE(app.SdlRenderer().IsSoftware());
    // 1280 x 720, or 90 % of a display too small for it (the dummy display is 1024 x 768).
    SDL_Rect usable;
    ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0);
    const double fit = std::min(1.0, 0.9 * std::min(usable.w / 1280.0, usable.h / 720.0));
    const int expectedWidth = usable.w < 1280 || usable.h < 720 ? static_cast<int>(1280 * fit) : 1280;
    EXPECT_EQ(app.SdlRenderer().Box().outputWidth, expectedWidth);
    int w = 0, h = 0;
    SDL_GetWindowSize(app.Window(), &w, &h);
    EXPECT_EQ(w, expectedWidth);
    EXPECT_NEAR(h, expectedWidth * 720 / 1280, 1);
    EXPECT_NE(app.AudioOrNull(), nullptr);

    std::unique_ptr<RenderBackend> shared = app.ShareRenderer();
    std::unique_ptr<AudioBackend> sound = app.ShareAudio();
    ASSERT_TRUE(shared && sound);
    DrawList list;
    DrawQuad q;
    q.size = {1280, 720};
    q.tint = Color(0, 1, 0);
    list.AddQuad({}, q);

    // The dummy driver has no vsync: the loop is held to 60 frames a second.
    const Uint64 start = SDL_GetTicks64();
    for (int i = 0; i < 12; ++i) {
        ASSERT_TRUE(app.PollEvents());
        EXPECT_GT(app.FrameSeconds(), 0);
        shared->Draw(list);
        app.Present();
        app.FrameDelay();
    }
    const Uint64 elapsed = SDL_GetTicks64() - start;
    EXPECT_GE(elapsed, 180u);
    EXPECT_LT(elapsed, 600u);

    Image img;
    shared->Draw(list);
    ASSERT_TRUE(shared->Capture(img));
    EXPECT_TRUE(test::Near(test::PixelAt(img, 640, 360), {0, 255, 0}, 0));

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(app.PollEvents());

    // The engine may keep the shared backends past the window: they go quiet.
    app.Close();
    EXPECT_FALSE(app.IsOpen());
    shared->Draw(list);
    EXPECT_FALSE(shared->Capture(img));
    EXPECT_EQ(sound->CreateGroup(), -1);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
}

TEST_F(SdlAppTest, AQuitRequestEndsTheLoop) {
    SdlApp app;
    DesktopOptions options;
    options.audio = false;
    ASSERT_TRUE(app.Open(options));
    EXPECT_EQ(app.AudioOrNull(), nullptr);
    EXPECT_EQ(app.ShareAudio(), nullptr);
    EXPECT_TRUE(app.PollEvents());
    Engine::RequestQuit();
    EXPECT_FALSE(app.PollEvents());
}

TEST_F(SdlAppTest, NoDisplayFailsSoftly) {
    setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
    SdlApp app;
    EXPECT_FALSE(app.Open(DesktopOptions{}));
    EXPECT_FALSE(app.IsOpen());
    EXPECT_TRUE(Log::Contains("desktop:"));
    app.PollEvents(); // polling an app that never opened is harmless
}

// Without a display SDL would quietly draw to its offscreen driver: a game nobody can see.
TEST_F(SdlAppTest, WithoutADisplayTheWindowIsNotOpenedOnADriverThatShowsNothing) {
    unsetenv("SDL_VIDEODRIVER");
    std::vector<std::pair<const char*, std::string>> kept;
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* value = std::getenv(name)) {
            kept.emplace_back(name, value);
            unsetenv(name);
        }
    SdlApp app;
    const bool opened = app.Open(DesktopOptions{});
    const std::string driver = opened ? SDL_GetCurrentVideoDriver() : "";
    app.Close();
    for (const auto& [name, value] : kept)
        setenv(name, value.c_str(), 1);
    if (opened) // a machine with a console display (KMS) may still open one
        EXPECT_TRUE(driver != "offscreen" && driver != "dummy") << driver;
    else
        EXPECT_TRUE(Log::Contains("desktop: no display") || Log::Contains("desktop: no video"));
}

} // namespace
