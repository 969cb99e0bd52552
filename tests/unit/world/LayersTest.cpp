// The run scene's draw order as the display gets it: the backdrop, the world, the weather and the
// interface, in that order whatever their depths; the hero in front of a chest it stands beside; and a
// shake that moves the world's layers and leaves the interface where the finger expects it.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/backend/null/NullRenderBackend.h"
#include "platform/render/Backend.h"
#include "platform/res/Texture.h"
#include "tests/unit/world/WorldTest.h"

namespace corvane::test {
namespace {

class LayersTest : public WorldTest {
protected:
    const std::vector<cv::DrawItem>& Render() {
        cv::Display::RenderFrame();
        return cv::NullBackends::Current().render->LastFrame().Items();
    }
    // The first drawn quad whose texture path contains `part`; -1 when none is drawn.
    static int QuadIndex(const std::vector<cv::DrawItem>& items, const std::string& part) {
        for (std::size_t i = 0; i < items.size(); ++i)
            if (const cv::Texture* t = items[i].quad.texture; t && t->path.find(part) != std::string::npos)
                return static_cast<int>(i);
        return -1;
    }
    static int TextIndex(const std::vector<cv::DrawItem>& items, const std::string& text) {
        for (std::size_t i = 0; i < items.size(); ++i)
            if (items[i].text.text == text)
                return static_cast<int>(i);
        return -1;
    }
};

TEST_F(LayersTest, TheBackdropTheWorldTheWeatherAndTheInterfaceDrawInThatOrder) {
    GameManager& gm = StartRun(0);
    SetField(gm, "weatherState", 2);
    gm.OnWeather();
    Seconds(3); // the snow has fallen into the picture
    const std::vector<cv::DrawItem>& items = Render();
    ASSERT_FALSE(items.empty());
    for (std::size_t i = 1; i < items.size(); ++i)
        ASSERT_LE(items[i - 1].key.layer, items[i].key.layer) << "item " << i;

    struct Case {
        const char* texture;
        cv::RenderLayer layer;
    };
    const Case cases[] = {
        {"texture/map/", cv::RenderLayer::BACKDROP},
        {"texture/tile/", cv::RenderLayer::WORLD},
        {"texture/character/", cv::RenderLayer::WORLD},
        {"texture/weather/snowflake", cv::RenderLayer::WEATHER},
        {"texture/ui/bar_frame", cv::RenderLayer::INTERFACE},
        {"texture/ui/icon_gold", cv::RenderLayer::INTERFACE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.texture);
        const int at = QuadIndex(items, c.texture);
        ASSERT_GE(at, 0) << "not drawn";
        EXPECT_EQ(items[static_cast<std::size_t>(at)].key.layer, c.layer);
    }
    // A notice is read over the panels it answers.
    gm.DisplayError("NoGold", 1, 0);
    const std::vector<cv::DrawItem>& withNotice = Render();
    const int notice = TextIndex(withNotice, "NoGold");
    ASSERT_GE(notice, 0);
    EXPECT_EQ(withNotice[static_cast<std::size_t>(notice)].key.layer, cv::RenderLayer::INTERFACE);
}

TEST_F(LayersTest, TheHeroStandsInFrontOfTheChestBesideIt) {
    GameManager& gm = StartRun(0);
    cv::Object* hero = Find("Character");
    ASSERT_NE(hero, nullptr);
    cv::Object* chest = gm.GetPool(PoolKind::Treasure).pop();
    chest->localPosition = {hero->localPosition.x + 20, -155, 0};
    chest->SetActive(true); // the newest visual, which a tie would draw last
    const std::vector<cv::DrawItem>& items = Render();
    const int chestAt = QuadIndex(items, "texture/chest/"), heroAt = QuadIndex(items, "texture/character/");
    ASSERT_GE(chestAt, 0);
    ASSERT_GE(heroAt, 0);
    EXPECT_LT(chestAt, heroAt);
}

TEST_F(LayersTest, AShakeMovesTheWorldAndTheWeatherButNeverTheInterfaceOrTheFarBackdrop) {
    GameManager& gm = StartRun(0);
    gm.SetScroll(false); // the backdrop drifts while the world scrolls
    const std::vector<cv::DrawItem> still = Render();
    gm.Shake(0.5f, 0);
    Frame();
    const cv::Vec2 offset = cv::Display::LayerOffset(cv::RenderLayer::WORLD);
    ASSERT_GT(std::max(std::abs(offset.x), std::abs(offset.y)), 0.0f);
    EXPECT_EQ(cv::Display::LayerOffset(cv::RenderLayer::WEATHER), offset);
    EXPECT_EQ(cv::Display::LayerOffset(cv::RenderLayer::INTERFACE), (cv::Vec2{}));
    EXPECT_EQ(cv::Display::LayerOffset(cv::RenderLayer::BACKDROP), (cv::Vec2{}));
    EXPECT_EQ(gm.GetRefs().mainCameraTransform->localPosition, (cv::Vec3{}));
    const std::vector<cv::DrawItem>& shaken = Render();
    struct Case {
        const char* texture;
        cv::Vec2 moved;
    };
    const Case cases[] = {{"texture/character/", offset}, {"texture/map/", {}}, {"texture/ui/bar_frame", {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.texture);
        const int before = QuadIndex(still, c.texture), after = QuadIndex(shaken, c.texture);
        ASSERT_GE(before, 0);
        ASSERT_GE(after, 0);
        const cv::Vec2 moved = shaken[static_cast<std::size_t>(after)].quad.center -
                               still[static_cast<std::size_t>(before)].quad.center;
        EXPECT_NEAR(moved.x, c.moved.x, 1e-3f);
        EXPECT_NEAR(moved.y, c.moved.y, 1e-3f);
    }
    // Once the run is gone the next scene is drawn where it stands.
    cv::Engine::Reset();
    EXPECT_EQ(cv::Display::LayerOffset(cv::RenderLayer::WORLD), (cv::Vec2{}));
}

} // namespace
} // namespace corvane::test
