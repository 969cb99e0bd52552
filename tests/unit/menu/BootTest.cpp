// The boot: its steps in order for each edition, the offerwall's user name, the menu at the end of the
// boot's frame, a second boot, a late consent answer, and the version label.
#include <algorithm>

#include "frontend/SoundManager.h"
#include "platform/services/DeviceIdentifier.h"
#include "platform/services/StringEncryptor.h"
#include "tests/support/MenuSceneFixture.h"

namespace corvane::test {
namespace {

class BootTest : public MenuSceneTest {
protected:
    // The journal lines of the stand-ins the boot and the consent answer reach, in the order made.
    static std::vector<std::string> BootCalls() {
        std::vector<std::string> calls;
        for (const std::string& line : cv::Services::Journal())
            for (const char* service : {"Consent.", "Offerwall.", "Ads.", "RewardedVideo."})
                if (line.rfind(service, 0) == 0)
                    calls.push_back(line);
        return calls;
    }
};

TEST_F(BootTest, TheServicesAreCalledInTheBootsOrderForEachEdition) {
    const struct {
        const char* appId;
        std::vector<std::string> calls;
    } cases[] = {
        {"com.quellfen.zorfree",
         {"Consent.Initialize dev-banner 0", "Consent.ShowIfNeeded", "Offerwall.Initialize",
          "Offerwall.SetUserName",
          "Ads.Initialize dev-banner dev-interstitial-title dev-interstitial-pause dev-interstitial-retry",
          "Ads.CreateBanner dev-banner bottom 320x50", "Ads.RequestInterstitial dev-interstitial-title",
          "Ads.RequestInterstitial dev-interstitial-pause", "Ads.RequestInterstitial dev-interstitial-retry",
          "Ads.HideBanner dev-banner", "RewardedVideo.Initialize dev-rewarded-app",
          "Ads.HideBanner dev-banner"}}, // the menu starts without the banner
        {"com.quellfen.zor",
         {"Consent.Initialize \"\" 0", "Consent.ShowIfNeeded", "Offerwall.Initialize",
          "Offerwall.SetUserName"}},
        {"org.example.other",
         {"Consent.Initialize \"\" 0", "Consent.ShowIfNeeded", "Offerwall.Initialize",
          "Offerwall.SetUserName", "Ads.HideBanner dev-banner"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.appId);
        SetUp();
        cv::Settings::Set("app.id", c.appId);
        Boot();
        Frames(3); // the consent answer comes in a later frame
        EXPECT_EQ(BootCalls(), c.calls);
    }
}

// The secrets are loaded before any service is asked: a consent dialog that reads the store finds them.
TEST_F(BootTest, TheStoreIsKeyedBeforeAnyOtherStep) {
    class StoreReadingConsent : public cv::Consent {
    public:
        bool keyedAtInitialize = false;
        void Initialize(const std::string&, int32_t) override {
            keyedAtInitialize = EncryptedPlayerPrefs::HasKeys();
        }
        void ShowIfNeeded() override {}
        void SetCompletedHandler(cv::ConsentHandler) override {}
    };
    auto consent = std::make_unique<StoreReadingConsent>();
    StoreReadingConsent* seen = consent.get();
    cv::Services::SetConsent(std::move(consent));
    const std::string key = cv::Settings::GetString("store.key0");
    cv::Settings::Set("store.key0", "");
    EXPECT_FALSE(EncryptedPlayerPrefs::InitKeys()); // unkeyed now
    cv::Settings::Set("store.key0", key);
    Boot();
    EXPECT_TRUE(seen->keyedAtInitialize);
}

TEST_F(BootTest, TheUserNameIsTheEncryptedDeviceIdAndTheSameAtTheNextLaunch) {
    Boot();
    auto* offerwall = dynamic_cast<cv::LocalOfferwall*>(&cv::Services::GetOfferwall());
    ASSERT_NE(offerwall, nullptr);
    const std::string first = offerwall->UserName();
    ASSERT_FALSE(first.empty());
    EXPECT_NE(first, cv::DeviceIdentifier::Get());
    EXPECT_EQ(cv::Services::GetStringEncryptor().Decrypt(first), cv::DeviceIdentifier::Get());

    SetUp(); // a fresh engine and fresh stand-ins: the next launch
    Boot();
    offerwall = dynamic_cast<cv::LocalOfferwall*>(&cv::Services::GetOfferwall());
    EXPECT_EQ(offerwall->UserName(), first);
}

TEST_F(BootTest, TheMenuIsUpAtTheEndOfTheBootsFrameAndASecondBootLoadsNoSoundAgain) {
    ASSERT_TRUE(cv::SceneManager::LoadSceneImmediate("BootScene"));
    EXPECT_EQ(cv::SceneManager::ActiveSceneName(), "BootScene");
    Frame();
    EXPECT_EQ(cv::SceneManager::ActiveSceneName(), "MenuScene");
    EXPECT_NE(MainMenuManager::Instance(), nullptr);
    ASSERT_NE(SoundManager::Existing(), nullptr);
    const std::size_t clips = SoundManager::Existing()->soundLocalRes.size();
    EXPECT_GT(clips, 0u);
    EXPECT_FALSE(cv::Log::Contains("Sound source is already loaded"));

    Boot();
    EXPECT_TRUE(cv::Log::Contains("Sound source is already loaded"));
    EXPECT_EQ(SoundManager::Existing()->soundLocalRes.size(), clips);
    EXPECT_EQ(cv::SceneManager::ActiveSceneName(), "MenuScene");
}

// The boot scene is long gone when the answer comes; the handler is not its controller's.
TEST_F(BootTest, AConsentAnswerAfterTheMenuIsUpStillStartsTheAds) {
    auto* consent = dynamic_cast<cv::LocalConsent*>(&cv::Services::GetConsent());
    ASSERT_NE(consent, nullptr);
    consent->SetOutcome("ShowIfNeeded", "delay:3");
    Boot();
    Seconds(1);
    ASSERT_EQ(cv::SceneManager::ActiveSceneName(), "MenuScene");
    EXPECT_EQ(cv::Object::Find("BootManager"), nullptr);
    auto* ads = dynamic_cast<cv::LocalAds*>(&cv::Services::GetAds());
    ASSERT_NE(ads, nullptr);
    EXPECT_FALSE(ads->IsInitialized());
    Seconds(3);
    EXPECT_TRUE(ads->IsInitialized());
    EXPECT_NE(ads->FindBanner("dev-banner"), nullptr);
    EXPECT_FALSE(ads->IsBannerVisible("dev-banner"));
    EXPECT_EQ(ads->CountCalls("Ads.RequestInterstitial"), 3u);
}

// A consent the service already knows, answered at once inside ShowIfNeeded, as some services do.
class KnownConsent : public cv::Consent {
public:
    void Initialize(const std::string&, int32_t) override {}
    void ShowIfNeeded() override {
        if (handler)
            handler(cv::ConsentResult::CONSENTED, "known");
    }
    void SetCompletedHandler(cv::ConsentHandler h) override { handler = std::move(h); }

private:
    cv::ConsentHandler handler;
};

TEST_F(BootTest, AConsentAlreadyKnownStillStartsTheAds) {
    cv::Services::SetConsent(std::make_unique<KnownConsent>());
    Boot();
    auto* ads = dynamic_cast<cv::LocalAds*>(&cv::Services::GetAds());
    ASSERT_NE(ads, nullptr);
    EXPECT_TRUE(ads->IsInitialized());
    EXPECT_NE(ads->FindBanner("dev-banner"), nullptr);
}

TEST_F(BootTest, TheVersionLabelNamesVersionAndBuildWithTheEditionsMark) {
    const std::pair<const char*, const char*> cases[] = {{"com.quellfen.zorfree", "Ver 1.4.2 (37)!"},
                                                         {"com.quellfen.zor", "Ver 1.4.2 (37)"},
                                                         {"org.example.other", "Ver 1.4.2 (37)!"}};
    for (const auto& [appId, text] : cases) {
        SCOPED_TRACE(appId);
        SetUp();
        cv::Settings::Set("app.id", appId);
        cv::Settings::Set("app.version", "1.4.2");
        cv::Settings::Set("app.versionCode", "37");
        StartMenu();
        EXPECT_EQ(TextOf("VersionLabel"), text);
    }
}

} // namespace
} // namespace corvane::test
