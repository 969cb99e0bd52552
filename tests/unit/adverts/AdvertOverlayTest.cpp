// The desktop's advert overlays through the real run scene: the banner strip follows the banner stand-in,
// a rewarded video waits for its countdown before it can be finished, a skip grants nothing, and the
// interstitial over the run closes with its button.
#include "scenes/AdvertOverlay.h"
#include "tests/unit/adverts/AdvertSceneFixture.h"

namespace corvane::test {
namespace {

class AdvertOverlayTest : public AdvertSceneTest {
protected:
    static AdvertOverlay& Overlay() {
        return *cv::Object::Find("AdvertOverlay")->GetComponent<AdvertOverlay>();
    }
    static int StoredGem() { return std::max(0, EncryptedPlayerPrefs::GetInt("Slot0_gem", 0)); }
    // A press on a button of the overlay, where a person would click it.
    void Click(const std::string& path) {
        cv::Object* button = cv::Object::Find("AdvertOverlay")->FindChild("AdvertScreen")->FindChild(path);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->activeInHierarchy()) << path;
        const cv::Vec3 at = button->GetPosition();
        Touch({640 + at.x, 360 + at.y});
    }
    GameManager& AtGameOverWithOverlay() {
        GameManager& gm = StartPlaying();
        AdvertOverlay::Install();
        SetField(gm, "gameState", GameState::GAMEOVER);
        return gm;
    }
};

TEST_F(AdvertOverlayTest, TheBannerStripShowsWhileTheBannerIsShown) {
    GameManager& gm = StartPlaying();
    AdvertOverlay::Install();
    Frame();
    EXPECT_FALSE(Overlay().IsBannerShown());
    gm.ActivePause();
    Frame();
    EXPECT_TRUE(Overlay().IsBannerShown());
    gm.DisablePause();
    Frame();
    EXPECT_FALSE(Overlay().IsBannerShown());
}

TEST_F(AdvertOverlayTest, TheVideoCanBeFinishedOnlyAfterItsCountdownAndThenGrants) {
    GameManager& gm = AtGameOverWithOverlay();
    const int before = StoredGem();
    gm.ClickVideoForGem();
    Frames(2);
    ASSERT_TRUE(Overlay().IsScreenShown());
    EXPECT_EQ(Overlay().SecondsLeft(), 5);
    Overlay().Finish(); // too early: refused
    Frames(2);
    EXPECT_TRUE(Overlay().IsScreenShown());
    Seconds(5.1);
    EXPECT_EQ(Overlay().SecondsLeft(), 0);
    Click("Finish");
    Frames(2);
    EXPECT_FALSE(Overlay().IsScreenShown());
    EXPECT_EQ(StoredGem(), before + 6);
}

TEST_F(AdvertOverlayTest, ASkippedVideoGrantsNothing) {
    GameManager& gm = AtGameOverWithOverlay();
    const int before = StoredGem();
    gm.ClickVideoForGem();
    Frames(2);
    Click("Skip");
    Frames(2);
    EXPECT_FALSE(Overlay().IsScreenShown());
    EXPECT_EQ(StoredGem(), before);
}

TEST_F(AdvertOverlayTest, TheInterstitialPausesTheRunAndClosesWithItsButton) {
    GameManager& gm = StartPlaying();
    AdvertOverlay::Install();
    gm.ShowRetryInterstitialAd();
    Frames(2);
    ASSERT_TRUE(Overlay().IsScreenShown());
    EXPECT_EQ(GetField<GameState>(gm, "gameState"), GameState::PAUSE); // sent to the background
    EXPECT_FALSE(Overlay().IsBannerShown()); // the pause shows the banner, the advert covers it
    Click("Close");
    Frames(2);
    EXPECT_FALSE(Overlay().IsScreenShown());
}

} // namespace
} // namespace corvane::test
