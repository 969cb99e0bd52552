// The registry: stand-ins by default, replaceable, reachable by settings name, wired to each other.
#include <filesystem>

#include "tests/unit/prefs/TempFolder.h"
#include "tests/unit/services/ServiceTestSupport.h"

namespace cv {
namespace {

using ServicesRegistryTest = test::ServiceTest;

class RecordingShareSheet : public ShareSheet {
public:
    void Share(const ShareRequest& request, StatusCallback) override { shared.push_back(request.text); }
    void StartRecording(StatusCallback) override {}
    void StopRecording() override {}
    bool IsRecording() const override { return false; }
    bool HasRecording() const override { return false; }
    void ShareRecording(const std::string&, StatusCallback) override {}
    std::vector<std::string> shared;
};

TEST_F(ServicesRegistryTest, EveryServiceStartsAsItsStandInAndIsFoundBySettingsName) {
    const std::pair<const char*, void*> services[] = {
        {"gamesService", &Services::GetGamesService()},
        {"savedGames", &Services::GetSavedGames()},
        {"ads", &Services::GetAds()},
        {"rewardedVideo", &Services::GetRewardedVideo()},
        {"offerwall", &Services::GetOfferwall()},
        {"consent", &Services::GetConsent()},
        {"share", &Services::GetShareSheet()},
    };
    for (const auto& [name, service] : services) {
        LocalService* local = Services::FindLocal(name);
        ASSERT_NE(local, nullptr) << name;
        EXPECT_EQ(local->SettingsName(), name);
    }
    EXPECT_EQ(Services::FindLocal("banner"), Services::FindLocal("ads"));
    EXPECT_EQ(Services::FindLocal("interstitial"), Services::FindLocal("ads"));
    EXPECT_EQ(Services::FindLocal("nothing"), nullptr);
    EXPECT_NE(dynamic_cast<AesStringEncryptor*>(&Services::GetStringEncryptor()), nullptr);
}

TEST_F(ServicesRegistryTest, AReplacementIsUsedUntilTheStandInIsPutBack) {
    auto real = std::make_unique<RecordingShareSheet>();
    RecordingShareSheet* installed = real.get();
    Services::SetShareSheet(std::move(real));
    Services::GetShareSheet().Share({"t", "c", "hello", ""});
    EXPECT_EQ(installed->shared, std::vector<std::string>{"hello"});
    EXPECT_EQ(Services::FindLocal("share"), nullptr);
    Services::SetShareSheet(nullptr);
    EXPECT_NE(Services::FindLocal("share"), nullptr);
}

TEST_F(ServicesRegistryTest, ASceneRunnerCanSteerAStandInByNameAtRunTime) {
    RewardedVideo& video = Services::GetRewardedVideo();
    bool loaded = false;
    RewardedVideoListener l;
    l.loaded = [&] { loaded = true; };
    video.AddListener(l);
    // The delay is counted on the clock that Frame moves: after 1.0 the video is still pending,
    // and at 1.0 + 1.0 = 2.0 it is due, the exact moment included.
    ASSERT_TRUE(Services::FindLocal("rewardedVideo")->SetOutcome("Load", "delay:2"));
    video.Load("video-1");
    Frame(1.0);
    EXPECT_FALSE(loaded);
    Frame(1.0);
    EXPECT_TRUE(loaded);
    EXPECT_EQ(Services::Journal(), std::vector<std::string>{"RewardedVideo.Load video-1"});
}

TEST_F(ServicesRegistryTest, SavedGamesOfTheRegistryNeedTheRegistrysSignIn) {
    test::TempFolder dir;
    Services::UseDataFolder(dir.path);
    std::vector<ServiceStatus> got;
    auto open = [&] {
        Services::GetSavedGames().Open("CorvaneSav", SavedGameDataSource::READ_CACHE_OR_NETWORK,
                                       SavedGameConflict::LONGEST_PLAYTIME,
                                       [&](ServiceStatus s, const SavedGameMetadata&) { got.push_back(s); });
        Frame();
    };
    open();
    // Signing in takes effect with the answer, so the Frame has to come before the second open, or
    // that one would be refused as well.
    Services::GetGamesService().Authenticate({});
    Frame();
    open();
    EXPECT_EQ(got, (std::vector<ServiceStatus>{ServiceStatus::NOT_SIGNED_IN, ServiceStatus::SUCCESS}));
    auto* local = dynamic_cast<LocalSavedGames*>(&Services::GetSavedGames());
    ASSERT_NE(local, nullptr);
    EXPECT_EQ(local->Folder(), (std::filesystem::path(dir.path) / "savedgames").string());
}

TEST_F(ServicesRegistryTest, ResetDropsPendingAnswersAndStartsFresh) {
    // Valid only up to Reset; afterwards the service is fetched anew instead of going through this
    // pointer.
    GamesService* before = &Services::GetGamesService();
    bool answered = false;
    Services::FindLocal("gamesService")->SetOutcome("Authenticate", "delay:1");
    before->Authenticate([&](ServiceStatus) { answered = true; });
    Services::Reset();
    // Four steps of 0.5 make 2 seconds, well past the delay of 1, so an answer that had survived
    // the reset would have arrived by now.
    for (int i = 0; i < 4; ++i)
        Frame(0.5);
    EXPECT_FALSE(answered);
    EXPECT_FALSE(Services::GetGamesService().IsAuthenticated());
    EXPECT_TRUE(Services::Journal().empty());
}

} // namespace
} // namespace cv
