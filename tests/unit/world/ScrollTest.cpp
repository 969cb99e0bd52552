// The ground, the backdrop and the texture scroll, without a run: their own arithmetic.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/res/Resources.h"
#include "run/LandManager.h"
#include "run/MapManager.h"
#include "run/UVScroll.h"

namespace {

using namespace corvane;

// Checks the arithmetic of endless scrolling: two ground strips or backdrop pictures that take
// turns going behind each other, objects carried along with the ground, and a texture offset that
// wraps. Most tests call the scroll step directly with a chosen time, so no frame rate enters the
// numbers; the last lets the engine do it. Speeds are in world units a second and positions in
// stage units, 360 to one world unit.
class ScrollTest : public ::testing::Test {
protected:
    void SetUp() override {
        cv::Engine::Reset();
        cv::Log::SetEcho(false);
        cv::SceneManager::Register("Empty", [](cv::Scene&) {});
        cv::SceneManager::LoadSceneImmediate("Empty");
    }
    // The strips are children of the manager's object, and the caller chooses only their x, so a
    // test can start them at any point around the edge.
    LandManager* MakeLand(float x1, float x2) {
        cv::Object* obj = cv::Object::Create("LandManager");
        auto* land = obj->AddComponent<LandManager>();
        land->SetRefs({cv::Object::Create("Land1", obj), cv::Object::Create("Land2", obj)});
        land->GetRefs().Land1->localPosition = {x1, -290, 0};
        land->GetRefs().Land2->localPosition = {x2, -290, 0};
        return land;
    }
};

TEST_F(ScrollTest, GroundMovesAtItsSpeedInWorldUnitsASecond) {
    LandManager* land = MakeLand(0, 1295);
    land->SetScrollSpeed(1.5f);
    land->Scroll(0.1f); // 1.5 world units a second = 540 stage units a second
    EXPECT_FLOAT_EQ(land->GetRefs().Land1->localPosition.x, -54);
    EXPECT_FLOAT_EQ(land->GetRefs().Land2->localPosition.x, 1241);
    EXPECT_FLOAT_EQ(land->GetRefs().Land1->localPosition.y, -290);
    // The speed set on the instance can also be read through the class, without holding the
    // instance.
    EXPECT_FLOAT_EQ(LandManager::Speed(), 1.5f);
}

TEST_F(ScrollTest, AStripPastTheLeftEdgeGoesBehindTheOtherAndStrip2SeesStrip1sNewPlace) {
    struct Case {
        float x1, x2, step, want1, want2;
    };
    // A strip is past the edge below -1295. In the first row strip 1 moves to -1300 and strip 2 to
    // -5, so strip 1 lands at -5 + 1295 = 1290. In the third, strip 1 goes to -1296 + 1295 = -1
    // first, and strip 2 then follows at -1 + 1295 = 1294.
    const Case cases[] = {
        {-1290, 5, 10, 1290, -5},     // strip 1 wraps behind strip 2
        {5, -1290, 10, -5, 1290},     // strip 2 wraps behind strip 1
        {-1290, -1286, 10, -1, 1294}, // both past: strip 2 goes behind strip 1's new place
        {-1295, 0, 0, -1295, 0},      // exactly at the edge is not past it
    };
    for (const Case& c : cases) {
        LandManager* land = MakeLand(c.x1, c.x2);
        // Dividing by 360 turns the wanted step into a speed that covers it in one second.
        land->SetScrollSpeed(c.step / 360.0f);
        land->Scroll(1);
        EXPECT_NEAR(land->GetRefs().Land1->localPosition.x, c.want1, 1e-3) << c.x1 << " " << c.x2;
        EXPECT_NEAR(land->GetRefs().Land2->localPosition.x, c.want2, 1e-3) << c.x1 << " " << c.x2;
        cv::Object::Destroy(land->gameObject);
    }
}

TEST_F(ScrollTest, ScrollingObjectsPassTheLeftEdgeBelowMinus700) {
    cv::Object* deco = cv::Object::Create("Deco(Clone)");
    deco->localPosition = {-690, -155, 0};
    EXPECT_FALSE(ScrollWithLand(*deco, 1.0f / 36, 1)); // 10 units: exactly -700
    EXPECT_FLOAT_EQ(deco->localPosition.x, -700);
    // One more unit gives -701, and the result becomes true: the edge itself still counts as
    // inside.
    EXPECT_TRUE(ScrollWithLand(*deco, 1.0f / 360, 1));
}

TEST_F(ScrollTest, BackdropLeadMovesAndTheFollowerStaysEdgeToEdge) {
    // The pictures' width comes from the real texture, so the asset folder must be set before it
    // is loaded.
    cv::Resources::SetRoot(CORVANE_ASSET_DIR);
    cv::Object* obj = cv::Object::Create("MapManager");
    auto* map = obj->AddComponent<MapManager>();
    map->SetRefs({cv::Object::Create("Map1", obj), cv::Object::Create("Map2", obj)});
    cv::Object* Map1 = map->GetRefs().Map1;
    cv::Object* Map2 = map->GetRefs().Map2;
    for (cv::Object* m : {Map1, Map2})
        m->AddComponent<cv::SpriteRenderer>()->SetTexture("texture/map/stage1");
    ASSERT_FLOAT_EQ(MapManager::Width(Map1), 1280);
    Map1->localPosition.x = 0;
    Map2->localPosition.x = 1000; // out of step: placed again at once
    map->SetScrollSpeed(0.5f);
    map->Scroll(0.1f); // 18 stage units
    EXPECT_FLOAT_EQ(Map1->localPosition.x, -18);
    EXPECT_FLOAT_EQ(Map2->localPosition.x, 1262);

    // The lead past minus its width goes behind the follower, which then leads.
    Map1->localPosition.x = -1270;
    // One call does both steps in order: the follower is placed from the lead's new x, then the
    // lead wraps behind the follower. Wrapping first would place it from the follower's old x.
    map->Scroll(0.1f);
    EXPECT_FLOAT_EQ(Map2->localPosition.x, -8);   // placed at -1288 + 1280
    EXPECT_FLOAT_EQ(Map1->localPosition.x, 1272); // -1288 is past -1280: behind map 2
}

TEST_F(ScrollTest, TextureOffsetWrapsInXOnlyAndTheDistanceCountsUnitSteps) {
    cv::Resources::SetRoot(CORVANE_ASSET_DIR);
    cv::Object* obj = cv::Object::Create("Sky");
    auto* sprite = obj->AddComponent<cv::SpriteRenderer>();
    sprite->SetTexture("texture/tile/tile1"); // 128 wide
    auto* uv = obj->AddComponent<UVScroll>();
    uv->uvAnimationRate = {0.6f, 0.25f};
    // Called by hand because no engine frame runs here. The texture and the rate must already be
    // set, since the unit distance is derived from both.
    uv->Start();
    EXPECT_FLOAT_EQ(uv->moveUnitDistance, 128 * 0.6f);
    EXPECT_FLOAT_EQ(uv->GetSpeed(), 128 * 0.6f);
    uv->Step(1);
    EXPECT_FLOAT_EQ(sprite->mainTextureOffset().x, 0.6f);
    uv->Step(1); // 1.2 > 1: back to 0
    uv->Step(1);
    EXPECT_FLOAT_EQ(uv->uvOffset.x, 0.6f);
    EXPECT_FLOAT_EQ(uv->uvOffset.y, 0.75f);
    uv->Step(4);
    EXPECT_FLOAT_EQ(uv->uvOffset.y, 1.75f); // y is never wrapped
    // Four steps make 4 × 76.8 = 307.2, cut to 307, although together they cover seven seconds.
    EXPECT_EQ(uv->GetDistance(), static_cast<int>(4 * 128 * 0.6f));
    sprite->SetEnabled(false);
    // With the renderer enabled, this step would have moved y on by 0.125.
    uv->Step(0.5f);
    EXPECT_FLOAT_EQ(sprite->mainTextureOffset().y, 1.75f); // a disabled renderer keeps its offset
}

TEST_F(ScrollTest, TextureScrollRunsAtTheEndOfEveryFrameWithoutARun) {
    cv::Object* obj = cv::Object::Create("Sky");
    obj->AddComponent<cv::SpriteRenderer>();
    auto* uv = obj->AddComponent<UVScroll>();
    uv->uvAnimationRate = {0.03f, 0};
    // Ten frames of 0.1 s make one second, so the offset equals the rate; the test itself calls
    // neither Start nor Step.
    cv::Engine::RunFrames(10, 0.1);
    EXPECT_NEAR(uv->uvOffset.x, 0.03f, 1e-5);
}

} // namespace
