// The adverts of a run through the real scene: the rewarded video's grants and refusals, the banner as the
// run's screens come and go, the retry interstitial, and the editions without the services.
#include <algorithm>

#include "frontend/Edition.h"
#include "platform/anim/Animation.h"
#include "platform/services/Services.h"
#include "services/AdvertManager.h"
#include "tests/unit/adverts/AdvertSceneFixture.h"

namespace corvane::test {
namespace {

class AdvertRunTest : public AdvertSceneTest {
protected:
    static cv::LocalRewardedVideo& Video() {
        return dynamic_cast<cv::LocalRewardedVideo&>(cv::Services::GetRewardedVideo());
    }
    // Searching backwards from position 0 can match only at the start, so this counts lines that
    // begin with the prefix. The prefix may include an argument, as the interstitial tests do with
    // the advert's name.
    static int Calls(const std::string& prefix) {
        const auto& j = cv::Services::Journal();
        return static_cast<int>(std::count_if(
            j.begin(), j.end(), [&](const std::string& line) { return line.rfind(prefix, 0) == 0; }));
    }
    // Reduces the journal to the order of the banner calls, such as "show,hide"; lines of other
    // services are passed over.
    static std::string BannerJournal() {
        std::string out;
        for (const std::string& line : cv::Services::Journal()) {
            if (line.rfind("Ads.ShowBanner", 0) == 0)
                out += out.empty() ? "show" : ",show";
            else if (line.rfind("Ads.HideBanner", 0) == 0)
                out += out.empty() ? "hide" : ",hide";
        }
        return out;
    }
    // Call it only once the scene has started, because the lookup is dereferenced at once.
    static AdvertManager& Adverts() { return *cv::Object::Find("RunWiring")->GetComponent<AdvertManager>(); }
    // Gives -1 when nothing has been stored yet; callers turn that into 0 before they add a reward
    // to it.
    static int StoredGem() { return EncryptedPlayerPrefs::GetInt("Slot0_gem", -1); }
    static int LogCount(std::string_view text) {
        const auto& e = cv::Log::Entries();
        return static_cast<int>(std::count_if(e.begin(), e.end(), [&](const cv::LogEntry& l) {
            return l.text.find(text) != std::string::npos;
        }));
    }
    // The run at its game over, a video loaded.
    GameManager& AtGameOver() {
        GameManager& gm = StartPlaying();
        // The state is written straight into the field, so a test need not play a run to its end.
        SetField(gm, "gameState", GameState::GAMEOVER);
        return gm;
    }
    // The message the run shows last, if it is the notice with this key.
    static const cv::UILabel* ShownMessage(GameManager& gm, const std::string& key) {
        // Each step gives null when it fails: no message handed out, one already hidden, no label,
        // or the text of another notice. A non-null result therefore means that exactly this
        // notice is on show.
        cv::Object* message = gm.GetLastHandOut(PoolKind::Message);
        cv::Object* labelObj = message && message->activeSelf() ? message->FindChild("Label") : nullptr;
        auto* label = labelObj ? labelObj->GetComponent<cv::UILabel>() : nullptr;
        return label && label->text == cv::Localization::Get(key) ? label : nullptr;
    }
};

TEST_F(AdvertRunTest, AWatchedGemVideoGrantsSixGemsOnceAndAsksForTheNextVideo) {
    GameManager& gm = AtGameOver();
    ASSERT_TRUE(Adverts().IsRewardVideoLoaded());
    const int before = StoredGem() < 0 ? 0 : StoredGem();
    gm.ClickVideoForGem();
    Frames(3); // opened (the game goes to the background), then rewarded, closed and the foreground
    EXPECT_EQ(StoredGem(), before + 6);
    const cv::UILabel* label = ShownMessage(gm, "GetGems");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->font, gm.GetFonts().pickupFont);
    cv::Engine::SetApplicationPaused(true); // a second background and foreground
    cv::Engine::SetApplicationPaused(false);
    Frames(2);
    EXPECT_EQ(StoredGem(), before + 6);
    // The stored amount shows the result, while the log shows how often the grant itself ran.
    EXPECT_EQ(LogCount("Add Gem"), 1);
    EXPECT_EQ(Calls("RewardedVideo.Load"), 2); // at the start, and again after closed
    EXPECT_TRUE(Adverts().IsRewardVideoLoaded());
}

TEST_F(AdvertRunTest, AnswersThatComeAfterTheForegroundStillGrantOnce) {
    GameManager& gm = AtGameOver();
    const int before = StoredGem() < 0 ? 0 : StoredGem();
    // With no answers coming from the service, the test calls the handlers itself in the order
    // foreground, rewarded, closed.
    Video().SetOutcome("Show", "never"); // the service holds its answers back
    gm.ClickVideoForGem();
    Frames(2);
    AdvertManager& ads = Adverts();
    ads.DoShowMessageRewardVideoRewarded(); // the app is back first
    EXPECT_EQ(StoredGem(), before);
    ads.HandleRewardBasedVideoRewarded();
    // Once the foreground has passed without a reward, rewarded alone does not grant; closed has
    // to follow.
    EXPECT_EQ(StoredGem(), before);
    ads.HandleRewardBasedVideoClosed();
    EXPECT_EQ(StoredGem(), before + 6);
    ads.DoShowMessageRewardVideoRewarded();
    EXPECT_EQ(StoredGem(), before + 6);
}

TEST_F(AdvertRunTest, ASkippedVideoGrantsNothingAndTheNextIsRequested) {
    GameManager& gm = AtGameOver();
    Video().SetOutcome("Show", "cancel");
    const int64_t gold = gm.GetHaveGold();
    // The reward is worked out from tempLastGold, so without a gain here a wrong grant could be
    // zero and go unnoticed.
    SetField(gm, "tempLastGold", gold + 301);
    gm.ClickVideoForGold();
    Frames(4);
    EXPECT_EQ(gm.GetHaveGold(), gold);
    EXPECT_EQ(LogCount("Add Gold"), 0);
    // The second load shows that closing a video asks for the next one even when nothing was
    // earned.
    EXPECT_EQ(Calls("RewardedVideo.Load"), 2);
}

TEST_F(AdvertRunTest, TheGoldVideoGrantsHalfTheGainInSixtyFourBitsAndStoresIt) {
    GameManager& gm = AtGameOver();
    const int64_t start = GetField<int64_t>(gm, "startGold");
    // Half of 2^40 + 3 is 549755813889 after integer division, which is 2^39 + 1. A float keeps 24
    // significant bits and would lose that last 1.
    const int64_t gain = (int64_t{1} << 40) + 3; // beyond what a 32-bit float holds exactly
    SetField(gm, "tempLastGold", start + gain);
    const int64_t held = gm.GetHaveGold();
    gm.ClickVideoForGold();
    Frames(3);
    EXPECT_EQ(gm.GetHaveGold(), held + gain / 2);
    // The default of -1 makes a missing key fail the comparison instead of passing as an amount.
    EXPECT_EQ(EncryptedPlayerPrefs::GetLong("Slot0_gold", -1), held + gain / 2);
    EXPECT_EQ(EncryptedPlayerPrefs::GetLong("Slot0_goldAmount", -1),
              GetField<int64_t>(gm, "resultData.goldAmount"));
    EXPECT_NE(ShownMessage(gm, "GetGold"), nullptr);
}

TEST_F(AdvertRunTest, TheRewardGoldIsHalfTheGainAndNothingBelowTwo) {
    GameManager& gm = Start();
    const struct {
        int64_t gain;
        int64_t reward;
    } cases[] = {{301, 150}, {1, 0}, {-100, -50}};
    // The division drops the fraction toward zero, so 301 gives 150 and 1 gives 0. A loss is not
    // raised to zero: -100 gives -50.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gain);
        SetField(gm, "startGold", int64_t{1000});
        SetField(gm, "tempLastGold", 1000 + c.gain);
        EXPECT_EQ(gm.GetRewardGold(), c.reward);
    }
}

TEST_F(AdvertRunTest, AGrantIsStoredBeforeARetryCanLoseIt) {
    GameManager& gm = AtGameOver();
    const int before = StoredGem() < 0 ? 0 : StoredGem();
    gm.ClickVideoForGem();
    Frames(3);
    // From here on gm belongs to the run that was replaced, so only stored values and the service
    // are read.
    ASSERT_TRUE(cv::SceneManager::LoadSceneImmediate("MainScene")); // what a retry does
    Frame();
    EXPECT_EQ(StoredGem(), before + 6);
    EXPECT_EQ(Video().ListenerCount(), 1u); // the old run's listener left with its scene
}

TEST_F(AdvertRunTest, TheVideoIsRefusedInTheShopDuringTheGameOverClipAndUnderTheRebirthDialog) {
    const struct {
        const char* name;
        void (*arrange)(GameManager&);
    } cases[] = {
        {"shop", [](GameManager& gm) { SetField(gm, "gameState", GameState::SHOP); }},
        {"game-over clip",
         [](GameManager& gm) {
             cv::Object* panel = GetField<cv::Object*>(gm, "objGameover");
             // The panel is activated before its clip is played, because the clip of an inactive
             // object stands still.
             panel->SetActive(true);
             auto* anim = panel->GetComponent<cv::Animation>();
             // This assertion returns from the enclosing function, so it needs one that returns
             // void, and a failure leaves only the lambda.
             ASSERT_NE(anim, nullptr);
             anim->Play();
         }},
        {"rebirth dialog", [](GameManager& gm) { GetField<cv::Object*>(gm, "objRebirth")->SetActive(true); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own scene and an empty journal. This pair of calls comes on top of
        // the framework's SetUp before the body and TearDown after it.
        SetUp();
        GameManager& gm = AtGameOver();
        c.arrange(gm);
        gm.ClickVideoForGem();
        Frames(3);
        EXPECT_EQ(Calls("RewardedVideo.Show"), 0);
        // The refusal is silent here, unlike a click on a video that is still loading, which
        // brings up a notice.
        EXPECT_EQ(LogCount("LoadingVideo"), 0);
        TearDown();
    }
}

TEST_F(AdvertRunTest, AUsedUpVideoSaysItIsLoading) {
    GameManager& gm = AtGameOver();
    Video().SetOutcome("Show", "never");
    // Set after the run has loaded its first video, so the first click can still show one and only
    // the next load stays unanswered.
    Video().SetOutcome("Load", "never");
    gm.ClickVideoForGem();
    Frames(2);
    gm.ClickVideoForGold();
    // The second click never reaches the service: the count stays at the one show of the gem
    // video.
    EXPECT_EQ(Calls("RewardedVideo.Show"), 1);
    const cv::UILabel* label = ShownMessage(gm, "LoadingVideo");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->font, gm.GetFonts().pickupFont);
}

TEST_F(AdvertRunTest, WithoutTheAdServicesNoVideoIsEverLoaded) {
    for (const char* appId : {Edition::kAdFreeAppId, "org.example.other"}) {
        SCOPED_TRACE(appId);
        SetUp();
        // SetUp selects the ad-supported edition, so the edition under test has to be chosen after
        // it and before the scene starts.
        UseEdition(appId);
        GameManager& gm = AtGameOver();
        EXPECT_FALSE(Adverts().IsRewardVideoLoaded());
        EXPECT_EQ(Calls("RewardedVideo.Load"), 0);
        gm.ClickVideoForGem();
        Frames(2);
        EXPECT_EQ(Calls("RewardedVideo.Show"), 0);
        TearDown();
    }
}

TEST_F(AdvertRunTest, TheBannerFollowsTheRunsScreensInTheAdSupportedEditionOnly) {
    const struct {
        const char* appId;
        const char* journal;
    } cases[] = {{Edition::kAdSupportedAppId, "hide,show,hide,show,hide"}, {Edition::kAdFreeAppId, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.appId);
        SetUp();
        UseEdition(c.appId);
        GameManager& gm = StartPlaying();
        gm.ActivePause();
        gm.OpenArtifactInven();
        gm.CloseArtifactInven();
        gm.DisablePause();
        // The five entries match the five steps: play starts (hide), pause (show), artifact panel
        // opens (hide), it closes (show), pause ends (hide). The ad-free edition makes no banner
        // call at all, not even a hide.
        EXPECT_EQ(BannerJournal(), c.journal);
        TearDown();
    }
}

TEST_F(AdvertRunTest, TheBannerStaysOffWhenTheAppComesBackOverTheArtifactPanel) {
    GameManager& gm = StartPlaying();
    gm.OpenArtifactInven();
    // Clearing here leaves only what the trip to the background and back writes.
    cv::Services::ClearJournal();
    cv::Engine::SetApplicationPaused(true);
    cv::Engine::SetApplicationPaused(false);
    // Takes the last banner call, since only the final state matters. With a single entry there is
    // no comma: rfind gives npos, adding 1 wraps it to 0, and substr returns the whole string.
    EXPECT_EQ(BannerJournal().substr(BannerJournal().rfind(',') + 1), "hide");
    EXPECT_EQ(Calls("Offerwall.QueryPoints"), 1);
}

TEST_F(AdvertRunTest, TheRetryInterstitialIsShownAndTheNextOneRequested) {
    GameManager& gm = AtGameOver();
    cv::Services::ClearJournal();
    gm.ShowRetryInterstitialAd();
    const auto& j = cv::Services::Journal();
    // The exact size matters: a show followed by one request, and no other service call.
    ASSERT_EQ(j.size(), 2u);
    EXPECT_EQ(j[0], "Ads.ShowInterstitial dev-interstitial-retry");
    EXPECT_EQ(j[1], "Ads.RequestInterstitial dev-interstitial-retry");
}

TEST_F(AdvertRunTest, LeavingForTheMenuShowsTheTitleInterstitialAndDropsTheVideoEvents) {
    GameManager& gm = StartPlaying();
    ASSERT_TRUE(Adverts().IsSubscribed());
    const std::size_t listeners = Video().ListenerCount();
    cv::Services::ClearJournal();
    gm.GotoMainMenu();
    EXPECT_EQ(Calls("Ads.ShowInterstitial dev-interstitial-title"), 1);
    EXPECT_EQ(Calls("Ads.RequestInterstitial dev-interstitial-title"), 1);
    // Compared with the count taken before leaving, so the check holds whatever number of
    // listeners there was.
    EXPECT_EQ(Video().ListenerCount(), listeners - 1);
}

TEST_F(AdvertRunTest, TheLunarGiftIsGivenInsideItsWindowEachTimeItIsAsked) {
    const struct {
        int year, month, day, hour, minute;
        bool gives;
    } cases[] = {
        {2015, 2, 16, 14, 59, false}, // the day before the gift's hour
        {2015, 2, 16, 15, 0, true},   // its first hour
        {2015, 2, 23, 23, 59, true},  // its last minute
        {2015, 2, 24, 0, 0, false},   // over
        {2016, 2, 20, 12, 0, false},  // another year's festival
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.day) + " " + std::to_string(c.hour) + ":" + std::to_string(c.minute));
        SetUp();
        GameManager& gm = Start();
        std::tm at{};
        // std::tm counts years from 1900 and months from 0, so February 2015 is stored as 115 and
        // 1.
        at.tm_year = c.year - 1900;
        at.tm_mon = c.month - 1;
        at.tm_mday = c.day;
        at.tm_hour = c.hour;
        at.tm_min = c.minute;
        // The lambda holds its own copy of the time, so the clock stands still for the whole case.
        gm.SetLocalClock([at] { return at; });
        const int before = StoredGem() < 0 ? 0 : StoredGem();
        gm.ProceedLunarNewYearEvent();
        gm.ProceedLunarNewYearEvent();
        // Forty gems is the sum of both calls above; outside the window neither adds anything.
        EXPECT_EQ(StoredGem() < 0 ? 0 : StoredGem(), before + (c.gives ? 40 : 0));
        EXPECT_EQ(ShownMessage(gm, "LunarEventReward") != nullptr, c.gives);
        TearDown();
    }
}

} // namespace
} // namespace corvane::test
