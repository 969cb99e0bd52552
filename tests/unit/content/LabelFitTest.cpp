// Every fixed-size label of the run scene with a dictionary key keeps its text inside its box in all twelve
// languages, measured with the real fonts. The labels are found in the built scene, so a new one is checked
// without being listed here.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/sdl/SdlRenderBackend.h"
#include "platform/render/TextFit.h"
#include "platform/ui/UISprite.h"
#include "tests/support/RunSceneFixture.h"

namespace corvane::test {
namespace {

// The font the run's labels take in each language once the options apply it; until then they draw in
// their own font, whose missing letters come from the fallback fonts. Both are measured.
const std::map<std::string, std::string> kLanguageFont = {
    {"English", "enFont"},
    {"Korean", "krFont"},
    {"Japanese", "jaFont"},
    {"ChineseTraditional", "chFont"},
    {"ChineseSimplified", "chFont"},
    {"Portuguese", "enFont"},
    {"German", "enFont"},
    {"Russian", "ruFont"},
    {"Vietnamese", "commonFont"},
    {"Spanish", "enFont"},
    {"Italian", "enFont"},
    {"Turkish", "commonFont"},
};

struct BoxedLabel {
    std::string path; // "PausePanel/ResumeButton/Label"
    const cv::UILabel* label;
};

std::string PathOf(const cv::Object* obj) {
    std::string path = obj->name;
    for (const cv::Object* at = obj->parent(); at; at = at->parent())
        path = at->name + "/" + path;
    return path;
}

// Labels with a box and a key, hidden ones included (panels are built hidden).
void CollectBoxedLabels(const cv::Object* obj, std::vector<BoxedLabel>& out) {
    for (const auto& c : obj->components())
        if (auto* l = dynamic_cast<const cv::UILabel*>(c.get());
            l && !l->localizationKey().empty() && (l->size.x > 0 || l->size.y > 0))
            out.push_back({PathOf(obj), l});
    for (const cv::Object* child : obj->children())
        CollectBoxedLabels(child, out);
}

class LabelFitTest : public RunSceneTest {};

TEST_F(LabelFitTest, NoBoxedLabelOfTheRunOverflowsInAnyLanguage) {
    Build();
    std::vector<BoxedLabel> labels;
    cv::Object* camera = Find("Camera"); // everything the run draws is under it
    ASSERT_NE(camera, nullptr);
    CollectBoxedLabels(camera, labels);
    // The interface is built with boxes: the pause menu's buttons, the titles, the tips, the warning.
    ASSERT_GE(labels.size(), 20u);

    auto sdl = cv::sdl::SdlRenderBackend::CreateOffscreen(1280, 720);
    ASSERT_NE(sdl, nullptr);
    ASSERT_EQ(cv::Localization::Languages().size(), kLanguageFont.size());
    for (const std::string& language : cv::Localization::Languages()) {
        cv::Localization::SetLanguage(language);
        ASSERT_TRUE(kLanguageFont.count(language)) << language;
        for (const BoxedLabel& b : labels) {
            const cv::UILabel& l = *b.label;
            const std::string text = cv::Localization::Get(l.localizationKey());
            std::vector<std::string> fonts{l.font};
            if (kLanguageFont.at(language) != l.font)
                fonts.push_back(kLanguageFont.at(language));
            for (const std::string& font : fonts) {
                const cv::TextFitRequest request{text,   font,  l.fontSize, l.minFontSize,
                                                 l.size, l.fit, l.maxWidth};
                const cv::FittedText fitted = cv::FitText(*sdl, request);
                EXPECT_TRUE(fitted.fits)
                    << "key " << l.localizationKey() << " in " << language << " (" << font << ") overflows "
                    << b.path << ": " << fitted.printed.width << " x " << fitted.printed.height << " at size "
                    << fitted.fontSize << " in a box of " << l.size.x << " x " << l.size.y;
            }
        }
    }
}

// Every panel's frame is drawn nine-slice with the skin's cut, and its title's box lies inside the room
// the frame's border leaves, whatever the panel's size.
TEST_F(LabelFitTest, EveryPanelTitleSitsInsideItsFrame) {
    Build();
    int titled = 0;
    std::function<void(cv::Object*)> visit = [&](cv::Object* obj) {
        cv::Object* plate = obj->FindChild("Background");
        cv::Object* title = obj->FindChild("Title");
        if (plate && title) {
            SCOPED_TRACE(PathOf(obj));
            ++titled;
            auto* frame = plate->GetComponent<cv::UISprite>();
            ASSERT_NE(frame, nullptr);
            EXPECT_EQ(frame->type, cv::SpriteType::SLICED);
            EXPECT_TRUE(frame->Slice().IsSliced()) << frame->spriteName << " has no cut";
            const cv::WidgetRect room = frame->ContentRect();
            const auto* label = title->GetComponent<cv::UILabel>();
            const cv::Vec2 at = title->GetPosition().XY(), half = label->size * 0.5f;
            EXPECT_GE(at.x - half.x, room.Left());
            EXPECT_LE(at.x + half.x, room.Right());
            EXPECT_GE(at.y - half.y, room.Bottom());
            EXPECT_LE(at.y + half.y, room.Top());
        }
        for (cv::Object* child : obj->children())
            visit(child);
    };
    visit(Find("Camera"));
    EXPECT_GE(titled, 8); // shop, pause, options, artifacts, game over, rest, clear, rebirth, result
}

} // namespace
} // namespace corvane::test
