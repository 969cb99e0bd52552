// The desktop's advert overlays: a covering advert of a stand-in waits for the person's choice, which
// decides its answer; failures and held-back answers still follow the outcome chosen.
#include <memory>

#include "ServiceTestSupport.h"
#include "platform/services/AdvertPresenter.h"

namespace cv::test {
namespace {

// Plays the person in front of the overlay. The presenter set here records each screen it is asked
// to show and keeps the answer callback, and Choose later calls that callback with the person's
// choice. A test therefore shows an advert, runs a frame so that the screen arrives, chooses, and
// runs another frame so that the listeners' notes reach the answers list.
class AdvertPresenterTest : public ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        shown.clear();
        answers.clear();
        // Some tests call SetUp again for each choice, so a callback left from the pass before
        // must not remain.
        pending = {};
        AdvertPresenter::Set([this](const AdvertScreen& screen, AdvertPresenter::Answer answer) {
            shown.push_back(screen);
            pending = std::move(answer);
        });
    }
    // The presenter captures this fixture, so it is taken out before the fixture goes away.
    void TearDown() override {
        AdvertPresenter::Set({});
        ServiceTest::TearDown();
    }
    // A failed ASSERT leaves only this helper, not the test that called it.
    void Choose(AdvertChoice choice) {
        ASSERT_TRUE(pending);
        // The callback is moved out and the member emptied before the call, so each answer is used
        // once, and a screen shown from inside the answer could store its own callback without
        // losing it afterwards.
        auto answer = std::move(pending);
        pending = {};
        answer(choice);
    }

    std::vector<AdvertScreen> shown;
    AdvertPresenter::Answer pending;
};

TEST_F(AdvertPresenterTest, TheVideoIsRewardedOnlyWhenThePersonFinishesIt) {
    // Both choices run in one test, each between its own SetUp and TearDown, so the screens and
    // answers of the first pass cannot count in the second.
    for (AdvertChoice choice : {AdvertChoice::DONE, AdvertChoice::SKIPPED}) {
        SCOPED_TRACE(choice == AdvertChoice::DONE ? "finished" : "skipped");
        SetUp();
        RewardedVideo& video = Services::GetRewardedVideo();
        RewardedVideoListener l;
        l.rewarded = [this] { answers.push_back("rewarded"); };
        l.closed = [this] { answers.push_back("closed"); };
        video.AddListener(std::move(l));
        video.Load("unit");
        Frame();
        video.Show();
        Frame();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].kind, AdvertScreen::VIDEO);
        EXPECT_GT(shown[0].seconds, 0);
        EXPECT_TRUE(shown[0].rewarded);
        Frame(10); // nothing comes while the overlay is up
        // Ten seconds have passed without a choice, and still neither the reward nor the close has
        // come: time alone does not finish the video.
        EXPECT_EQ(Answers(), "covered");
        Choose(choice);
        Frame();
        // Skipping leaves out the reward and nothing else. The close still comes, before the
        // screen is uncovered, so a listener that waits for it is not left hanging.
        EXPECT_EQ(Answers(), choice == AdvertChoice::DONE ? "covered,rewarded,closed,uncovered"
                                                          : "covered,closed,uncovered");
        TearDown();
    }
}

TEST_F(AdvertPresenterTest, TheInterstitialClosesWhenThePersonClosesIt) {
    Ads& ads = Services::GetAds();
    ads.Initialize("banner", {"retry"});
    ads.RequestInterstitial("retry", "");
    // The request is answered in a frame, so the interstitial is ready only after this one.
    Frame();
    ads.ShowInterstitial("retry", [this](ServiceStatus s) { answers.push_back(ServiceStatusName(s)); });
    Frame();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].kind, AdvertScreen::INTERSTITIAL);
    Choose(AdvertChoice::DONE);
    Frame();
    // The status comes last, once the screen is uncovered again.
    EXPECT_EQ(Answers(), "covered,uncovered,success");
}

// The same two choices mean something else here: DONE answers EXIT, the wish to leave the game,
// and SKIPPED answers with the other close type, the wish to stay.
TEST_F(AdvertPresenterTest, TheExitAdvertLeavesOrStaysAsThePersonChooses) {
    for (AdvertChoice choice : {AdvertChoice::DONE, AdvertChoice::SKIPPED}) {
        SetUp();
        Offerwall& offerwall = Services::GetOfferwall();
        OfferwallListener l;
        l.interstitialClosed = [this](const std::string&, OfferwallCloseType how) {
            answers.push_back(how == OfferwallCloseType::EXIT ? "exit" : "close");
        };
        offerwall.AddListener(std::move(l));
        offerwall.Initialize();
        offerwall.PrepareInterstitial("exit_full_banner");
        Frame();
        offerwall.ShowInterstitial();
        Frame();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].kind, AdvertScreen::EXIT);
        Choose(choice);
        Frame();
        EXPECT_EQ(Answers(),
                  choice == AdvertChoice::DONE ? "covered,exit,uncovered" : "covered,close,uncovered");
        TearDown();
    }
}

TEST_F(AdvertPresenterTest, AFailureOrAHeldBackAnswerNeverAsksThePerson) {
    auto* video = dynamic_cast<LocalRewardedVideo*>(&Services::GetRewardedVideo());
    ASSERT_NE(video, nullptr);
    for (const char* outcome : {"failure", "never", "delay:1"}) {
        SCOPED_TRACE(outcome);
        video->Load("unit");
        Frame();
        // The outcome is set for Show alone and after the load has had its frame, so the video is
        // loaded in each pass and only the showing goes wrong.
        video->SetOutcome("Show", outcome);
        video->Show();
        // Two seconds are more than the one of delay:1, so even the held-back answer has fallen
        // due without a screen being shown.
        Frame(2);
        EXPECT_TRUE(shown.empty());
    }
}

TEST_F(AdvertPresenterTest, AChoiceAfterTheStandInIsGoneReachesNothing) {
    RewardedVideo& video = Services::GetRewardedVideo();
    video.Load("unit");
    Frame();
    video.Show();
    Frame();
    Services::Reset();
    Choose(AdvertChoice::DONE);
    Frame(); // must not touch the stand-in that was replaced
    SUCCEED();
}

} // namespace
} // namespace cv::test
