// A finger on a monster, fed through the input the way a backend feeds it, at the point of the screen
// where the monster is drawn: it reaches the monster through the interface's world picker.
#include "MonsterScene.h"
#include "platform/backend/null/NullRenderBackend.h"
#include "platform/res/Texture.h"

namespace corvane::testing {
namespace {

class MonsterTapTest : public MonsterSceneTest {
protected:
    // The canvas point at the middle of the monster's picture as the display last drew it.
    static cv::Vec2 WhereDrawn(const MonsterManager* m) {
        cv::Display::RenderFrame();
        const auto* sprite = m->gameObject->FindChild("Body")->GetComponent<cv::SpriteRenderer>();
        for (const cv::DrawItem& item : cv::NullBackends::Current().render->LastFrame().Items())
            if (item.quad.texture && item.quad.texture == sprite->texture)
                return item.quad.center + cv::Vec2{cv::kCanvasWidth / 2, cv::kCanvasHeight / 2};
        ADD_FAILURE() << "the monster is not drawn";
        return {};
    }
};

TEST_F(MonsterTapTest, ATapOnAMonsterInTheAirStrikesItAndCountsTheHit) {
    MonsterManager* m = SpawnWith(0, 0, 100000);
    m->gameObject->localPosition.y = 60; // thrown up, held there for the tap
    BodyOf(m)->useGravity = false;
    m->SetState(MonState::AIR);
    Frame();
    Touch(WhereDrawn(m));
    EXPECT_LT(GetField<int>(*m, "hp"), 100000);
    cv::UILabel* hits = gm->GetRefs().hitLabel;
    EXPECT_TRUE(hits->gameObject->activeSelf());
    EXPECT_EQ(hits->text, "1HIT");
}

TEST_F(MonsterTapTest, ATapOnAMonsterOnTheGroundShowsItsHealthBar) {
    MonsterManager* m = SpawnWith(0, 0, 1000);
    m->DisableHpBar();
    Frame();
    Touch(WhereDrawn(m));
    EXPECT_TRUE(GetField<cv::Object*>(*m, "objMiniHpBar")->activeSelf());
    EXPECT_EQ(GetField<int>(*m, "hp"), 1000);
}

} // namespace
} // namespace corvane::testing
