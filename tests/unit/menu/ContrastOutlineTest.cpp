// The title's outline: dark behind a light colour, light behind a dark one, following the colour as it
// drifts, on the label itself rather than as copies of it.
#include <gtest/gtest.h>

#include "platform/backend/null/NullBackends.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/ui/UILabel.h"
#include "scenes/ContrastOutline.h"

namespace corvane {
namespace {

TEST(ContrastOutlineTest, TheOutlineIsDarkBehindALightTitleAndLightBehindADarkOne) {
    cv::Engine::Reset();
    cv::Log::SetEcho(false);
    cv::NullBackends::Install();
    cv::Object* title = cv::Object::Create("Title");
    auto* label = title->AddComponent<cv::UILabel>();
    label->text = "Corvane";
    label->color = cv::Color::FromBytes(250, 240, 120);
    title->AddComponent<ContrastOutline>()->Attach(*label, 3);
    EXPECT_FLOAT_EQ(label->outline, 3);
    EXPECT_EQ(label->outlineColor, cv::Color::FromBytes(16, 12, 28));
    EXPECT_TRUE(title->children().empty()); // no copies of the label to lay out and draw

    const struct {
        cv::Color title, outline;
    } cases[] = {{cv::Color::FromBytes(30, 20, 90), cv::Color::FromBytes(244, 238, 224)},
                 {cv::Color::FromBytes(255, 255, 255), cv::Color::FromBytes(16, 12, 28)},
                 {cv::Color::FromBytes(0, 0, 0), cv::Color::FromBytes(244, 238, 224)}};
    for (const auto& c : cases) {
        label->color = c.title;
        cv::Engine::Frame(0.02f);
        EXPECT_EQ(label->outlineColor, c.outline);
    }
}

} // namespace
} // namespace corvane
