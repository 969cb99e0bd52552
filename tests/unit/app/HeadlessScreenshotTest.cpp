// Headless screenshots: one frame through the software renderer, whose fonts fit the labels, and the
// headless display back in place for the frames after it.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "app/GameHost.h"
#include "app/ScenarioRunner.h"
#include "platform/backend/null/NullBackends.h"
#include "platform/backend/null/NullRenderBackend.h"
#include "platform/backend/sdl/SdlRenderBackend.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Settings.h"
#include "platform/render/TextFit.h"
#include "platform/ui/Localization.h"
#include "platform/ui/UILabel.h"
#include "tests/unit/app/HeadlessHostConfig.h"
#include "tests/unit/prefs/TempFolder.h"

namespace corvane {
namespace {

TEST(HeadlessScreenshotTest, AScreenshotDrawsWithTheRealFontsAndGivesTheHeadlessDisplayBack) {
    cv::test::TempFolder data;
    GameHost host(test::HeadlessHostConfig(data.path));
    ASSERT_TRUE(host.Start());
    cv::Log::SetEcho(false);
    cv::NullRenderBackend* headless = cv::NullBackends::Current().render;
    ASSERT_NE(headless, nullptr);
    std::ostringstream out;
    ScenarioRunner runner(host.ScenarioHooksForRunner(), out);
    const std::string shot = data.path + "/shot.png";
    // The boss warning in Russian: the headless measure would fit it at a larger size than the real font.
    // The run takes the device's language, which the settings choose here.
    cv::Settings::Set("app.language", "Russian");
    ASSERT_EQ(runner.Run("scene MainScene\nframes 2\n"), 0) << out.str();
    cv::Object* warning = cv::Object::Find("Warning");
    ASSERT_NE(warning, nullptr);
    warning->SetActive(true);
    ASSERT_EQ(runner.Run("frames 30\nscreenshot " + shot + "\n"), 0) << out.str();
    EXPECT_TRUE(std::filesystem::is_regular_file(shot));
    const cv::UILabel* label = warning->FindChild("Label")->GetComponent<cv::UILabel>();
    const cv::TextFitRequest request{label->text, label->font, label->fontSize, label->minFontSize,
                                     label->size, label->fit,  label->maxWidth};
    auto fonts = cv::sdl::SdlRenderBackend::CreateOffscreen(1280, 720);
    ASSERT_NE(fonts, nullptr);
    const int real = cv::FitText(*fonts, request).fontSize,
              measured = cv::FitText(*headless, request).fontSize;
    ASSERT_NE(real, measured) << "the two measures must differ for this check to mean anything";
    int drawn = 0;
    for (const cv::DrawItem& item : cv::Display::FrameList().Items()) // the screenshot's frame
        if (item.text.text == label->text)
            drawn = item.text.size;
    EXPECT_EQ(drawn, real);
    EXPECT_EQ(cv::NullBackends::Current().render, headless);
    cv::Localization::SetLanguage("English");
    cv::Settings::Set("app.language", "English");
    const uint64_t frames = headless->FrameCount();
    ASSERT_EQ(runner.Run("frames 3\n"), 0);
    EXPECT_EQ(headless->FrameCount(), frames + 3);
    host.Stop();
}

} // namespace
} // namespace corvane
