// The toolkit's pieces together on the software renderer, as a headless screenshot would show them: a
// framed dialog with its title inside the frame, framed buttons, the boss banner in three languages fitted
// to its box, a world and falling weather under them, and a camera shake that moves the world only.
// CORVANE_SHOT_DIR, when set, keeps the pictures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "SdlTestSupport.h"
#include "platform/backend/sdl/SdlRenderBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Settings.h"
#include "platform/render/LayerGroup.h"
#include "platform/res/Resources.h"
#include "platform/ui/SkinSlices.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UISprite.h"

namespace {

using namespace cv;
using cv::test::PixelAt;
using cv::test::Rgb;

struct Box {
    int left, top, right, bottom; // canvas pixels, inclusive
};

Box CanvasBox(const WidgetRect& r) {
    return {static_cast<int>(640 + r.Left()), static_cast<int>(360 - r.Top()),
            static_cast<int>(640 + r.Right()) - 1, static_cast<int>(360 - r.Bottom()) - 1};
}

bool Same(Rgb a, Rgb b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

class SdlInterfaceShotTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        Log::Clear();
        Log::SetEcho(false);
        Settings::Clear();
        Resources::SetRoot(CORVANE_ASSET_DIR);
        SkinSlices::Clear();
        Display::SetBackend(CreateSoftwareRenderBackend());
        Engine::SetRenderer(&Display::RenderFrame);
    }
    void TearDown() override {
        Display::SetCameraOffset({});
        Display::SetBackend(nullptr);
        SkinSlices::Clear();
    }

    Object* Group(const std::string& name, RenderLayer layer) {
        Object* o = Object::Create(name);
        o->AddComponent<LayerGroup>()->layer = layer;
        return o;
    }
    UISprite* Sprite(Object* parent, const std::string& name, Vec2 at, Vec2 size, int depth,
                     SpriteType type = SpriteType::SLICED) {
        Object* o = Object::Create(name.empty() ? "Flat" : name, parent);
        o->localPosition = {at.x, at.y, 0};
        auto* s = o->AddComponent<UISprite>();
        s->spriteName = name;
        s->size = size;
        s->depth = depth;
        s->type = type;
        return s;
    }
    UILabel* Label(Object* parent, const std::string& text, const std::string& font, int size, Vec2 at,
                   Vec2 box, TextFit fit) {
        Object* o = Object::Create("Label", parent);
        o->localPosition = {at.x, at.y, 0};
        auto* l = o->AddComponent<UILabel>();
        l->text = text;
        l->font = font;
        l->fontSize = size;
        l->size = box;
        l->fit = fit;
        l->minFontSize = 14;
        l->depth = 9;
        return l;
    }
    Image Shot(const std::string& name) {
        Engine::Frame(1.0 / 60);
        Image img;
        EXPECT_TRUE(Display::Backend()->Capture(img));
        if (const char* shots = std::getenv("CORVANE_SHOT_DIR"))
            WritePng(img, std::string(shots) + "/" + name);
        return img;
    }
    // Pixels inside `outer` that differ between the two pictures and lie outside `inner`.
    static int InkOutside(const Image& with, const Image& without, const Box& outer, const Box& inner,
                          int* ink) {
        int outside = 0;
        for (int y = outer.top; y <= outer.bottom; ++y)
            for (int x = outer.left; x <= outer.right; ++x)
                if (!Same(PixelAt(with, x, y), PixelAt(without, x, y))) {
                    ++*ink;
                    outside += x < inner.left || x > inner.right || y < inner.top || y > inner.bottom;
                }
        return outside;
    }
};

TEST_F(SdlInterfaceShotTest, TitlesAndBannersStayInsideTheirFramesAndTheShakeLeavesTheInterface) {
    // The world: a night sky, the ground, a monster; snow over it; the interface over everything.
    Object* backdrop = Group("Backdrop", RenderLayer::BACKDROP);
    Sprite(backdrop, "", {0, 0}, {1400, 800}, 0, SpriteType::SIMPLE)->color = Color::FromBytes(24, 30, 60);
    Object* world = Group("World", RenderLayer::WORLD);
    Sprite(world, "", {0, -290}, {1400, 140}, 0, SpriteType::SIMPLE)->color = Color::FromBytes(70, 120, 50);
    UISprite* monster = Sprite(world, "", {-470, -160}, {100, 120}, 1, SpriteType::SIMPLE);
    monster->color = Color::FromBytes(200, 60, 60);
    Object* weather = Group("Weather", RenderLayer::WEATHER);
    for (int i = 0; i < 40; ++i)
        Sprite(weather, "", {-620.0f + (i * 137) % 1240, 340.0f - (i * 71) % 680}, {10, 10}, 0,
               SpriteType::SIMPLE);
    Object* ui = Group("UI", RenderLayer::INTERFACE);
    ui->AddComponent<UIPanel>()->depth = 4;

    UISprite* dialog = Sprite(ui, "dialog", {0, 130}, {560, 300}, 1);
    // The title sits in the frame's content area, at its top.
    const WidgetRect room = dialog->ContentRect();
    UILabel* title =
        Label(ui, "Paused", "enFont", 44, {0, room.Top() - 30}, {room.size.x, 60}, TextFit::SHRINK);
    std::vector<UISprite*> buttons;
    std::vector<UILabel*> captions;
    const char* words[] = {"Resume", "Options", "Quit to the main menu"};
    for (int i = 0; i < 3; ++i) {
        buttons.push_back(Sprite(ui, i == 2 ? "button_red" : "button", {0, 90.0f - i * 66}, {360, 56}, 2));
        // A button's caption is as wide as the room inside the frame and as tall as the button: a line of
        // text is taller than the middle of so slim a frame, and may cover its inner bands.
        const WidgetRect r = buttons.back()->ContentRect();
        captions.push_back(Label(ui, words[i], "enFont", 30, r.center,
                                 {r.size.x, buttons.back()->DrawnSize().y}, TextFit::SHRINK));
    }
    struct Banner {
        const char* text;
        const char* font;
    };
    const Banner banners[] = {{"Warning! A boss approaches!", "enFont"},
                              {"Внимание! Приближается босс!", "ruFont"},
                              {"警告！ボスが接近中！", "jaFont"}};
    std::vector<UISprite*> plates;
    std::vector<UILabel*> warnings;
    for (int i = 0; i < 3; ++i) {
        plates.push_back(Sprite(ui, "banner_warning", {-330.0f + i * 330, -120}, {300, 80}, 1));
        const WidgetRect r = plates.back()->ContentRect();
        warnings.push_back(Label(ui, banners[i].text, banners[i].font, 40, r.center, r.size, TextFit::WRAP));
    }

    Image still = Shot("interface_still.png");
    Display::SetCameraOffset({24, -12});
    Image shaken = Shot("interface_shaken.png");

    // The interface did not move; the world did.
    int interfaceMoved = 0;
    const Box dialogBox = CanvasBox({dialog->DrawnCenter(), dialog->DrawnSize()});
    for (int y = dialogBox.top; y <= dialogBox.bottom; ++y)
        for (int x = dialogBox.left; x <= dialogBox.right; ++x)
            interfaceMoved += !Same(PixelAt(still, x, y), PixelAt(shaken, x, y));
    EXPECT_EQ(interfaceMoved, 0);
    const Rgb red{200, 60, 60};
    EXPECT_TRUE(Same(PixelAt(still, 640 - 470 - 45, 360 + 160), red));
    EXPECT_FALSE(Same(PixelAt(shaken, 640 - 470 - 45, 360 + 160), red));
    EXPECT_TRUE(Same(PixelAt(shaken, 640 - 470 - 45 + 24, 360 + 160 + 12), red));

    // Every label fits, and its ink is inside its frame's content area.
    for (UILabel* l : captions)
        EXPECT_TRUE(l->Fitted().fits) << l->text;
    for (UILabel* l : warnings)
        EXPECT_TRUE(l->Fitted().fits) << l->text;
    EXPECT_TRUE(title->Fitted().fits);
    std::vector<std::string> texts;
    for (UILabel* l : {title, captions[0], captions[1], captions[2], warnings[0], warnings[1], warnings[2]}) {
        texts.push_back(l->text);
        l->text.clear();
    }
    Display::SetCameraOffset({});
    Image bare = Shot("interface_bare.png");
    std::vector<std::pair<UISprite*, const char*>> frames = {{dialog, "title"}};
    for (int i = 0; i < 3; ++i)
        frames.push_back({buttons[i], "caption"});
    for (int i = 0; i < 3; ++i)
        frames.push_back({plates[i], "banner"});
    for (std::size_t i = 0; i < frames.size(); ++i) {
        SCOPED_TRACE(texts[i]);
        UISprite* f = frames[i].first;
        const Box outer = CanvasBox({f->DrawnCenter(), f->DrawnSize()});
        Box inner = CanvasBox(f->ContentRect());
        if (std::string(frames[i].second) == "caption")
            inner.top = outer.top, inner.bottom = outer.bottom;
        int ink = 0;
        EXPECT_EQ(InkOutside(still, bare, outer, inner, &ink), 0);
        EXPECT_GT(ink, 100) << "the " << frames[i].second << " is drawn";
    }
}

} // namespace
