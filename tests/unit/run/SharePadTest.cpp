// The boss-kill snapshot's share panel by keys alone: up from the clear panel's Next reaches the share
// button, confirm opens the panel with its cursor on Share, the directions walk its buttons and its
// recording row, back is
// its Cancel and leaves the clear panel as it was, Next framed again.
#include "platform/input/Input.h"
#include "tests/support/RunSceneFixture.h"

namespace corvane::test {
namespace {

class SharePadTest : public RunSceneTest {
protected:
    static void Key(cv::Key key) {
        cv::Input::BeginFrame();
        cv::Input::FeedKey(key, true);
        cv::Engine::Frame(1.0 / 60.0);
        cv::Input::BeginFrame();
        cv::Input::FeedKey(key, false);
        cv::Engine::Frame(1.0 / 60.0);
    }
    static bool Framed(cv::Object* button) {
        cv::Object* cursor = button ? button->FindChild("Cursor") : nullptr;
        return cursor && cursor->activeSelf();
    }
};

TEST_F(SharePadTest, TheClearPanelsShareButtonAndThePanelByKeys) {
    GameManager& gm = StartPlaying();
    gm.ClearStage();
    cv::Object* opener = Find("OpenShareButton");
    ASSERT_NE(opener, nullptr);
    cv::Object* panel = gm.GetRefs().objShare;
    cv::Object* next = gm.GetRefs().objClearPanel->FindChild("NextButton");
    auto share = [panel](const char* name) { return panel->FindChild(name); };

    // No snapshot: up keeps Next framed.
    Key(cv::Key::UP);
    EXPECT_TRUE(Framed(next));
    EXPECT_FALSE(Framed(opener));

    opener->SetActive(true); // what a snapshot of the boss kill leaves
    Key(cv::Key::UP);
    EXPECT_TRUE(Framed(opener));
    EXPECT_FALSE(Framed(next));

    Key(cv::Key::RETURN);
    ASSERT_TRUE(panel->activeSelf());
    EXPECT_EQ(gm.GetState(), GameState::PAUSE);
    EXPECT_TRUE(Framed(share("ShareButton")));
    EXPECT_TRUE(Framed(next)); // where the clear panel's cursor will be

    Key(cv::Key::RIGHT);
    EXPECT_TRUE(Framed(share("FacebookButton")));
    EXPECT_FALSE(Framed(share("ShareButton")));
    Key(cv::Key::DOWN);
    Key(cv::Key::DOWN);
    EXPECT_TRUE(Framed(share("CancelButton")));
    // On to the recording row: Record starts it, and the frame stays on Recording in its place.
    Key(cv::Key::DOWN);
    EXPECT_TRUE(Framed(share("RecordPanel/RecordStart")));
    Key(cv::Key::DOWN); // Replay is not shown yet: nothing further
    EXPECT_TRUE(Framed(share("RecordPanel/RecordStart")));
    Key(cv::Key::RETURN);
    ASSERT_TRUE(share("RecordPanel/Recording")->activeSelf());
    EXPECT_TRUE(Framed(share("RecordPanel/Recording")));
    Key(cv::Key::RETURN); // stops it: Replay comes
    ASSERT_TRUE(share("RecordPanel/RecordReplay")->activeSelf());
    Key(cv::Key::RIGHT);
    EXPECT_TRUE(Framed(share("RecordPanel/RecordReplay")));
    for (int i = 0; i < 2; ++i)
        Key(cv::Key::UP);
    EXPECT_TRUE(Framed(share("CancelButton")));

    Key(cv::Key::ESCAPE);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(gm.GetState(), GameState::CLEAR);
    EXPECT_TRUE(gm.GetRefs().objClearPanel->activeSelf());

    // Opened again by the mouse, the cursor starts on Share; confirm on Cancel closes it.
    gm.ActiveShare();
    Key(cv::Key::LEFT); // already at the first: nothing
    EXPECT_TRUE(Framed(share("ShareButton")));
    for (int i = 0; i < 3; ++i)
        Key(cv::Key::RIGHT);
    Key(cv::Key::RETURN);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(gm.GetState(), GameState::CLEAR);

    Key(cv::Key::RETURN); // Next
    EXPECT_EQ(gm.GetState(), GameState::PLAY);
}

} // namespace
} // namespace corvane::test
