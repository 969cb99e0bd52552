// Render layers: the layer decides the order before any depth does, a visual takes the nearest group's
// layer, and a layer's offset moves what it draws (and where its buttons are hit) while the interface stays.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/backend/null/NullBackends.h"
#include "platform/backend/null/NullRenderBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/input/Input.h"
#include "platform/render/LayerGroup.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/res/Texture.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIInput.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UISprite.h"

namespace {

using namespace cv;

class RenderLayerTest : public ::testing::Test {
protected:
    // Engine::Frame draws through Display::RenderFrame into the null backend, whose last frame the
    // tests read back. The texture is only a path and a size; no picture is loaded.
    void SetUp() override {
        Engine::Reset();
        Input::Reset();
        UIInput::Reset();
        Log::SetEcho(false);
        backends = NullBackends::Install();
        Engine::SetRenderer(&Display::RenderFrame);
        UIInput::Install();
        texture.path = "texture/test";
        texture.width = texture.height = 16;
    }
    // The camera offset and the picker outlive a test. The picker may also hold references to a
    // finished test's locals, so it must be cleared.
    void TearDown() override {
        Display::SetCameraOffset({});
        UIInput::SetWorldPicker({});
    }

    // The group sits on the object itself and gives its layer to what hangs below, unless a nearer
    // group steps in.
    Object* Group(const std::string& name, RenderLayer layer, Object* parent = nullptr) {
        Object* o = Object::Create(name, parent);
        o->AddComponent<LayerGroup>()->layer = layer;
        return o;
    }
    // The text is also the object's name, and the tests tell drawn labels apart by it.
    UILabel* Label(const std::string& text, Object* parent, int depth = 0) {
        auto* l = Object::Create(text, parent)->AddComponent<UILabel>();
        l->text = text;
        l->depth = depth;
        return l;
    }
    // Sprites point at the fixture's own texture, so they mustn't be drawn once the fixture is
    // gone.
    SpriteRenderer* Sprite(const std::string& name, Object* parent, int order, Vec3 at = {}) {
        Object* o = Object::Create(name, parent);
        o->localPosition = at;
        auto* r = o->AddComponent<SpriteRenderer>();
        r->texture = &texture;
        r->sortingOrder = order;
        return r;
    }
    // The items of the last frame in draw order, so an index in a test is a place in that order,
    // back to front.
    const std::vector<DrawItem>& Drawn() const { return backends.render->LastFrame().Items(); }

    NullBackends backends;
    Texture texture;
};

TEST_F(RenderLayerTest, TheLayerComesBeforeEveryDepth) {
    EXPECT_STREQ(LayerInfo(RenderLayer::WEATHER).name, "WEATHER");
    for (int i = 0; i < kRenderLayerCount; ++i)
        EXPECT_EQ(static_cast<int>(kRenderLayers[i].layer), i) << "the table is in draw order";

    // Created front to back, each with depths that alone would put it under the one before.
    Object* ui = Group("UI", RenderLayer::INTERFACE);
    // A panel at -5 and a label at -100 would lie under the world's 50 and 100 if depth were
    // compared first.
    ui->AddComponent<UIPanel>()->depth = -5;
    Label("interface", ui, -100);
    Object* weather = Group("Weather", RenderLayer::WEATHER);
    auto* snow = Object::Create("Snow", weather)->AddComponent<ParticleSystem>();
    // Without playing on its own the system holds just the one particle emitted here, which keeps
    // the frame at four items.
    snow->playOnAwake = false;
    snow->Emit(1);
    snow->Simulate(0.01f);
    Object* world = Group("World", RenderLayer::WORLD);
    world->AddComponent<UIPanel>()->depth = 50;
    Label("world", world, 100);
    Object* sky = Group("Sky", RenderLayer::BACKDROP);
    // The highest sorting order of the scene, yet the moon must be drawn first, as its layer is
    // the rearmost.
    Sprite("moon", sky, 1000, {0, 0, -100});
    Engine::Frame(1.0 / 60);
    ASSERT_EQ(Drawn().size(), 4u);
    EXPECT_EQ(Drawn()[0].key.layer, RenderLayer::BACKDROP);
    EXPECT_EQ(Drawn()[1].text.text, "world");
    EXPECT_EQ(Drawn()[2].key.layer, RenderLayer::WEATHER);
    EXPECT_EQ(Drawn()[3].text.text, "interface");
}

TEST_F(RenderLayerTest, TheNearestGroupWinsAndNoGroupIsTheWorld) {
    Object* ui = Group("UI", RenderLayer::INTERFACE);
    // Two groups lie above the "deep" label: the WEATHER one two steps up and, beyond a plain
    // object, the INTERFACE one. The nearer wins.
    Object* inner = Group("Inner", RenderLayer::WEATHER, Object::Create("Plain", ui));
    Label("deep", Object::Create("Holder", inner));
    Label("loose", nullptr);
    Label("under ui", ui);
    Engine::Frame(1.0 / 60);
    ASSERT_EQ(Drawn().size(), 3u);
    // The order comes from the layers, WORLD, WEATHER, INTERFACE, not from the order of creation.
    EXPECT_EQ(Drawn()[0].text.text, "loose");
    EXPECT_EQ(Drawn()[0].key.layer, RenderLayer::WORLD);
    EXPECT_EQ(Drawn()[1].text.text, "deep");
    EXPECT_EQ(Drawn()[1].key.layer, RenderLayer::WEATHER);
    EXPECT_EQ(Drawn()[2].key.layer, RenderLayer::INTERFACE);
    // The search starts at the object itself, so a group's own object has its layer.
    EXPECT_EQ(FindRenderLayer(inner), RenderLayer::WEATHER);
}

TEST_F(RenderLayerTest, TheCameraOffsetMovesTheWorldLayersOnly) {
    Sprite("sky", Group("Sky", RenderLayer::BACKDROP), 0, {10, 20, 0});
    Sprite("hero", Group("World", RenderLayer::WORLD), 0, {-100, -155, 0});
    Label("snow", Group("Weather", RenderLayer::WEATHER))->gameObject->localPosition = {5, 5, 0};
    Label("Paused", Group("UI", RenderLayer::INTERFACE))->gameObject->localPosition = {0, 300, 0};
    Display::SetCameraOffset({12, -7});
    Display::SetLayerOffset(RenderLayer::INTERFACE, {99, 99}); // the interface never moves
    EXPECT_EQ(Display::LayerOffset(RenderLayer::INTERFACE), (Vec2{0, 0}));
    // Given after the camera offset, a layer's own offset replaces it: the sky at 10 is drawn at
    // 10 + 3 = 13, not at 25.
    Display::SetLayerOffset(RenderLayer::BACKDROP, {3, 0}); // a slower backdrop
    Engine::Frame(1.0 / 60);
    ASSERT_EQ(Drawn().size(), 4u);
    EXPECT_EQ(Drawn()[0].quad.center, (Vec2{13, 20}));
    // The hero takes the camera's offset: -100 + 12 = -88 and -155 - 7 = -162. The snow moves
    // alike, from 5, 5 to 17, -2.
    EXPECT_EQ(Drawn()[1].quad.center, (Vec2{-88, -162}));
    EXPECT_EQ(Drawn()[2].text.position, (Vec2{17, -2}));
    EXPECT_EQ(Drawn()[3].text.position, (Vec2{0, 300}));
    // The objects themselves stay where they are.
    Display::SetCameraOffset({});
    Engine::Frame(1.0 / 60);
    // Once the offset is gone the hero is drawn at its own position again, so the shift was never
    // written into the object.
    EXPECT_EQ(Drawn()[1].quad.center, (Vec2{-100, -155}));
}

TEST_F(RenderLayerTest, ButtonsAndTheWorldPickerFollowWhatIsDrawn) {
    auto makeButton = [&](Object* parent, Vec2 at) {
        Object* o = Object::Create("Button", parent);
        o->localPosition = {at.x, at.y, 0};
        o->AddComponent<UISprite>()->size = {40, 40};
        return o->AddComponent<UIButton>();
    };
    UIButton* chest = makeButton(Group("World", RenderLayer::WORLD), {0, 0});
    UIButton* pause = makeButton(Group("UI", RenderLayer::INTERFACE), {300, 0});
    // A value no touch can give, so a picker that is never asked fails the check at the end.
    Vec2 picked{1e9f, 1e9f};
    UIInput::SetWorldPicker([&](Vec2 p) {
        picked = p;
        return nullptr;
    });
    Display::SetCameraOffset({100, 0});
    // Where the chest stands is empty on screen; it is hit where it is drawn. The pause button stays.
    EXPECT_EQ(UIInput::ButtonAt(Vec2{640, 360}), nullptr);
    // The world's origin is at 640, 360 on screen. The chest at 0 is drawn 100 further right, at
    // 740, and its 40-pixel box doesn't reach back to 640. The pause button at 300 stays at 940.
    EXPECT_EQ(UIInput::ButtonAt(Vec2{740, 360}), chest);
    EXPECT_EQ(UIInput::ButtonAt(Vec2{940, 360}), pause);
    // The picker is asked where the world stands under the touch.
    Input::BeginFrame();
    // The touch lands 200 left of the centre and 50 off it in y. Taking the camera's 100 back out
    // gives -200 - 100 = -300 in the world, which the picker must receive.
    Input::FeedTouch(0, TouchPhase::ENDED, Vec2{-200, 50} + Vec2{640, 360});
    Engine::Frame(1.0 / 60);
    EXPECT_EQ(picked, (Vec2{-300, 50}));
}

} // namespace
