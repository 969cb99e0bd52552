// The princess of the good ending: her jump, a heart at once and every 1.4 s, and the ending panel after 5 s,
// ready for the closing tap a second later.
#include "combat/PrincessManager.h"
#include "tests/unit/boss/BossScene.h"

namespace corvane::testing {
namespace {

class PrincessTest : public BossSceneTest {};

TEST_F(PrincessTest, HerJumpRaisesHeartsAndEndsInTheEndingPanelReadyForATapASecondLater) {
    PrincessManager* princess = PrincessManager::Instance();
    ASSERT_NE(princess, nullptr);
    EXPECT_EQ(gm->GetRefs().objPrincess, princess->gameObject);
    EXPECT_FALSE(princess->gameObject->activeSelf());
    gm->GetRefs().objRealEnding->SetActive(true);
    princess->gameObject->SetActive(true);
    cv::Object* heart = Find("Heart");
    ASSERT_NE(heart, nullptr);

    princess->Jump();
    EXPECT_TRUE(heart->activeSelf());
    Steps(65); // 1.3 s: the heart's clip has ended and hidden it
    EXPECT_FALSE(heart->activeSelf());
    Steps(10); // 1.5 s: the second heart
    EXPECT_TRUE(heart->activeSelf());
    EXPECT_FALSE(gm->GetRefs().objEnding->activeSelf());
    Steps(180); // 5.1 s
    EXPECT_TRUE(gm->GetRefs().objEnding->activeSelf());
    EXPECT_FALSE(GetField<bool>(*gm, "isCanEndingTouch"));
    Steps(50);
    EXPECT_TRUE(GetField<bool>(*gm, "isCanEndingTouch"));
    // The hearts stop with the celebration.
    Steps(200);
    EXPECT_FALSE(heart->activeSelf());
}

} // namespace
} // namespace corvane::testing
