// What each stand-in holds and refuses beyond the plain outcome paths.
#include "tests/unit/services/ServiceTestSupport.h"

namespace cv {
namespace {

using StandInTest = test::ServiceTest;

TEST_F(StandInTest, GamesServiceIsSilentUntilSignedInAndKeepsOnlyAcceptedReports) {
    LocalGamesService games;
    std::vector<ServiceStatus> got;
    auto note = [&](ServiceStatus s) { got.push_back(s); };
    // Success is configured here, yet the four calls below are refused: being signed out outranks
    // the chosen outcome.
    games.SetOutcome("", "success");
    games.ReportAchievement("ach-1", 100, note);
    games.ReportScore("HighScore", 50, note);
    games.ShowAchievementsUI(note);
    games.ShowLeaderboardUI({}, note);
    Frame();
    EXPECT_EQ(got, std::vector<ServiceStatus>(4, ServiceStatus::NOT_SIGNED_IN));
    EXPECT_EQ(Answers(), "") << "no screen opened while signed out";
    EXPECT_FALSE(games.IsUnlocked("ach-1"));

    games.QueueOutcome("Authenticate", "failure");
    games.Authenticate(note);
    Frame();
    EXPECT_FALSE(games.IsAuthenticated());
    games.Authenticate(note);
    // The state changes together with the answer, so code that asks right after Authenticate still
    // sees a signed-out player.
    EXPECT_FALSE(games.IsAuthenticated()) << "signed in inside the call";
    Frame();
    EXPECT_TRUE(games.IsAuthenticated());

    games.ReportScore("HighScore", 50);
    // The queued failure is used up by the next ReportScore made, the one with 70. The 50 was
    // reported before it and the 60 after it, so the list ends as 50, 60 although all three are
    // answered in the same frame.
    games.QueueOutcome("ReportScore", "failure");
    games.ReportScore("HighScore", 70);
    games.ReportScore("HighScore", 60);
    games.ReportAchievement("ach-1", 40);
    games.ReportAchievement("ach-2", 100);
    games.SetDefaultLeaderboard("HighScore");
    // No board is named, so the default set just before is shown, and the journal line names it
    // too.
    games.ShowLeaderboardUI();
    Frame();
    EXPECT_EQ(games.Scores("HighScore"), (std::vector<int64_t>{50, 60}));
    EXPECT_EQ(games.AchievementPercent("ach-1"), 40.0);
    EXPECT_TRUE(games.IsUnlocked("ach-2"));
    EXPECT_EQ(games.LastLeaderboardShown(), "HighScore");
    EXPECT_EQ(games.Journal().back(), "GamesService.ShowLeaderboardUI HighScore");
}

TEST_F(StandInTest, InterstitialsAreUsedUpAndOnlyKnownUnitsAreServed) {
    LocalAds ads;
    std::vector<ServiceStatus> got;
    auto note = [&](ServiceStatus s) { got.push_back(s); };
    ads.RequestInterstitial("title-1", "", note); // before Initialize: no unit is known
    ads.Initialize("banner-1", {"title-1", "pause-1", "retry-1"});
    ads.RequestInterstitial("someone-else", "", note);
    // title-1 is a known unit by now, so this is FAILURE for having no advert, not the BAD_INPUT
    // given for an unknown unit.
    ads.ShowInterstitial("title-1", note); // nothing requested yet
    Frame();
    EXPECT_EQ(got, (std::vector<ServiceStatus>{ServiceStatus::BAD_INPUT, ServiceStatus::BAD_INPUT,
                                               ServiceStatus::FAILURE}));

    got.clear();
    ads.RequestInterstitial("title-1", "", note);
    EXPECT_FALSE(ads.IsInterstitialReady("title-1"));
    Frame();
    EXPECT_TRUE(ads.IsInterstitialReady("title-1"));
    // The advert is taken in the call itself and not when the answer arrives. The second show in
    // the same frame thus finds none, which gives success for the request, success for the first
    // show and failure for the second.
    ads.ShowInterstitial("title-1", note);
    EXPECT_FALSE(ads.IsInterstitialReady("title-1")) << "the shown advert is used up at once";
    ads.ShowInterstitial("title-1", note);
    Frame();
    EXPECT_EQ(got, (std::vector<ServiceStatus>{ServiceStatus::SUCCESS, ServiceStatus::SUCCESS,
                                               ServiceStatus::FAILURE}));
    EXPECT_EQ(ads.InterstitialsShown("title-1"), 1);
}

TEST_F(StandInTest, TheBannerShowsOnCreationAndFollowsShowHideAndDestroy) {
    LocalAds ads;
    ads.Initialize("banner-1", {"title-1"});
    ads.ShowBanner("banner-1"); // nothing to show yet
    EXPECT_FALSE(ads.IsBannerVisible("banner-1"));
    ads.CreateBanner("banner-1", BannerPosition::BOTTOM_CENTER, 320, 50);
    // Hiding has to outlast the load: after the frame the banner is loaded but still not visible,
    // so an advert that arrives late does not bring it back.
    ads.HideBanner("banner-1"); // hidden in the same frame, before its advert loaded
    Frame();
    ASSERT_NE(ads.FindBanner("banner-1"), nullptr);
    EXPECT_FALSE(ads.IsBannerVisible("banner-1"));
    EXPECT_TRUE(ads.FindBanner("banner-1")->loaded);
    EXPECT_EQ(ads.FindBanner("banner-1")->width, 320);
    // Showing and destroying act at once, without a Frame in between, unlike loading.
    ads.ShowBanner("banner-1");
    EXPECT_TRUE(ads.IsBannerVisible("banner-1"));
    ads.DestroyBanner("banner-1");
    EXPECT_EQ(ads.FindBanner("banner-1"), nullptr);

    std::vector<ServiceStatus> got;
    // Its id differs from the banner id given to Initialize, so the request is answered with
    // BAD_INPUT and leaves no banner behind.
    ads.CreateBanner("not-the-banner", BannerPosition::TOP_CENTER, 320, 50,
                     [&](ServiceStatus s) { got.push_back(s); });
    Frame();
    EXPECT_EQ(got, std::vector<ServiceStatus>{ServiceStatus::BAD_INPUT});
    EXPECT_EQ(ads.FindBanner("not-the-banner"), nullptr);
}

TEST_F(StandInTest, ARewardedVideoIsShownOncePerLoadAndTheFirstLoadCanFail) {
    LocalRewardedVideo video;
    std::vector<std::string> events;
    RewardedVideoListener l;
    l.loaded = [&] { events.push_back("loaded"); };
    l.failedToLoad = [&](ServiceStatus) { events.push_back("failedToLoad"); };
    l.rewarded = [&] { events.push_back("rewarded"); };
    l.failedToShow = [&](ServiceStatus) { events.push_back("failedToShow"); };
    video.AddListener(l);
    video.Initialize("app-1");
    video.QueueOutcome("Load", "failure");
    video.Load("video-1");
    Frame();
    EXPECT_FALSE(video.IsLoaded());
    // The failed load is followed by a second request from the caller; the queued failure covered
    // only the first one.
    video.Load("video-1");
    Frame();
    EXPECT_TRUE(video.IsLoaded());
    video.Show();
    EXPECT_FALSE(video.IsLoaded());
    // The first Show has already used up the video, so this one ends in failedToShow, and both
    // results arrive in the one frame below.
    video.Show();
    Frame();
    EXPECT_EQ(events, (std::vector<std::string>{"failedToLoad", "loaded", "rewarded", "failedToShow"}));
    EXPECT_EQ(video.AppId(), "app-1");
}

TEST_F(StandInTest, TheOfferwallRefusesEverythingBeforeItIsInitialised) {
    LocalOfferwall offerwall;
    std::vector<std::string> events;
    OfferwallListener l;
    l.publishState = [&](ServiceStatus s, bool) {
        events.push_back(std::string("state ") + ServiceStatusName(s));
    };
    l.interstitialFailed = [&](const std::string& p, ServiceStatus) { events.push_back("failed " + p); };
    offerwall.AddListener(l);
    offerwall.QueryPublishState();
    offerwall.PrepareInterstitial("exit_full_banner");
    // A direct query with no callback: before Initialize it has to be false straight away, while
    // the two requests above report through the listener after the frame.
    EXPECT_FALSE(offerwall.HasVideoAd("intro_video"));
    Frame();
    EXPECT_EQ(events, (std::vector<std::string>{"state failure", "failed exit_full_banner"}));

    offerwall.Initialize();
    offerwall.SetUserName("encrypted-device-id");
    EXPECT_TRUE(offerwall.HasVideoAd("intro_video"));
    // Outcomes steer this direct query too, so a test can take the advert away without undoing
    // Initialize.
    offerwall.SetOutcome("HasVideoAd", "failure");
    EXPECT_FALSE(offerwall.HasVideoAd("intro_video"));
    EXPECT_EQ(offerwall.UserName(), "encrypted-device-id");
    // The name is kept for UserName() but must not appear in a journal line, so the search covers
    // the whole journal and not just its last entry.
    for (const std::string& line : Services::Journal())
        EXPECT_EQ(line.find("encrypted-device-id"), std::string::npos) << line;
}

TEST_F(StandInTest, TheConsentHandlerSetAfterTheRequestStillHearsTheAnswer) {
    LocalConsent consent;
    std::vector<std::string> heard;
    consent.ShowIfNeeded(); // not initialised: an error, still never inside the call
    // Set after the request was made, yet it hears "error", because the answer waits for the
    // frame.
    consent.SetCompletedHandler([&](ConsentResult, const std::string& detail) { heard.push_back(detail); });
    Frame();
    consent.Initialize("", 0);
    consent.ShowIfNeeded();
    // Replaces the first handler while an answer is pending. The handler is therefore looked up on
    // delivery and not stored with the request: the second answer comes only as "late consented".
    consent.SetCompletedHandler(
        [&](ConsentResult, const std::string& detail) { heard.push_back("late " + detail); });
    Frame();
    EXPECT_EQ(heard, (std::vector<std::string>{"error", "late consented"}));
    EXPECT_EQ(consent.AdUnitId(), "");
    EXPECT_EQ(consent.Journal().front(), "Consent.ShowIfNeeded");
    // An empty argument is journaled as a pair of quotes, so it stays visible in the line. The
    // entry before it shows that a request made too early is journaled as well.
    EXPECT_EQ(consent.Journal()[1], "Consent.Initialize \"\" 0");
}

TEST_F(StandInTest, TheShareSheetSharesTextWithItsLinkAndOnlyRecordingsThatExist) {
    LocalShareSheet share;
    std::vector<ServiceStatus> got;
    auto note = [&](ServiceStatus s) { got.push_back(s); };
    share.Share({"Corvane", "Share via", "Come and play", "https://example.invalid/zor"}, note);
    share.ShareRecording("Boss", note); // nothing recorded yet
    // Recording begins with the answer, which is why IsRecording is checked only after the frame.
    share.StartRecording(note);
    Frame();
    EXPECT_TRUE(share.IsRecording());
    // Stopping takes no callback, and the recording can be shared right away, with no Frame before
    // the next line.
    share.StopRecording();
    share.ShareRecording("Boss", note);
    Frame();
    // In call order: the text, the recording that did not exist yet, the start of recording and
    // the recording that did.
    EXPECT_EQ(got, (std::vector<ServiceStatus>{ServiceStatus::SUCCESS, ServiceStatus::FAILURE,
                                               ServiceStatus::SUCCESS, ServiceStatus::SUCCESS}));
    // Text and link are joined by a single space, and the journal line has the same joined form.
    EXPECT_EQ(share.LastRequest().SharedText(), "Come and play https://example.invalid/zor");
    EXPECT_EQ(share.Journal().front(), "ShareSheet.Share Come and play https://example.invalid/zor");
    // Counts the text and the second recording; the refused share is left out, so 3 attempts give
    // 2.
    EXPECT_EQ(share.SharedCount(), 2);
}

} // namespace
} // namespace cv
