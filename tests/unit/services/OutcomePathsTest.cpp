// Every call of every stand-in, down each outcome path: the answer never comes inside the call, comes whole
// at the next drained frame, and a delayed one only once its real time has passed.
#include <functional>
#include <string>

#include "tests/unit/services/ServiceTestSupport.h"

namespace cv {
namespace {

struct Harness {
    LocalGamesService games;
    LocalSavedGames saved;
    LocalAds ads;
    LocalRewardedVideo video;
    LocalOfferwall offerwall;
    LocalConsent consent;
    LocalShareSheet share;
    SavedGameMetadata openGame;
};

using Note = std::function<void(std::string)>;

// One call with its three expected results. The texts list the notes in the order they come, so
// they check the order as well as the content. A delayed answer is compared with the success text.
struct CallCase {
    const char* call;                                   // <settings name>.<Call>, as in the settings key
    std::function<void(Harness&, const Note&)> prepare; // runs with default outcomes, answers discarded
    std::function<void(Harness&, const Note&)> run;
    const char* onSuccess;
    const char* onFailure;
    const char* onCancel;
};

// The note is captured by value: the answer comes in a later frame, when the caller's reference
// may be gone.
StatusCallback Status(const Note& note) {
    return [note](ServiceStatus s) { note(ServiceStatusName(s)); };
}

void Nothing(Harness&, const Note&) {}
void SignIn(Harness& h, const Note&) { h.games.Authenticate({}); }
void InitAds(Harness& h, const Note&) { h.ads.Initialize("banner-1", {"title-1", "pause-1", "retry-1"}); }
// The answer writes into the harness through a reference, so the harness must outlive it, and the
// opened game is filled in only by the frame after this call.
void OpenGame(Harness& h, const Note&) {
    h.saved.Open("CorvaneSav", SavedGameDataSource::READ_CACHE_OR_NETWORK,
                 SavedGameConflict::LONGEST_PLAYTIME,
                 [&h](ServiceStatus, const SavedGameMetadata& m) { h.openGame = m; });
}
// Each event is noted under its own name, and a failure with its status, so that a failed load, a
// failed showing and a cancel can be told apart.
void ListenToVideo(Harness& h, const Note& note) {
    RewardedVideoListener l;
    l.loaded = [note] { note("loaded"); };
    l.failedToLoad = [note](ServiceStatus s) { note(std::string("failedToLoad ") + ServiceStatusName(s)); };
    l.opened = [note] { note("opened"); };
    l.rewarded = [note] { note("rewarded"); };
    l.closed = [note] { note("closed"); };
    l.failedToShow = [note](ServiceStatus s) { note(std::string("failedToShow ") + ServiceStatusName(s)); };
    h.video.AddListener(l);
}
// Adds the listener first and then initializes the offerwall, which the offerwall cases below rely
// on.
void ListenToOfferwall(Harness& h, const Note& note) {
    OfferwallListener l;
    l.interstitialLoaded = [note](const std::string& p) { note("loaded " + p); };
    l.interstitialFailed = [note](const std::string& p, ServiceStatus s) {
        note("failed " + p + " " + ServiceStatusName(s));
    };
    l.interstitialShown = [note](const std::string& p) { note("shown " + p); };
    l.interstitialClosed = [note](const std::string& p, OfferwallCloseType t) {
        // The close type is noted as its number: the exit advert closes with 2 on success and 1 on
        // cancel.
        note("closed " + p + " " + std::to_string(static_cast<int>(t)));
    };
    l.videoCompleted = [note](const std::string& p) { note("completed " + p); };
    l.publishState = [note](ServiceStatus s, bool published) {
        note(std::string("publishState ") + ServiceStatusName(s) + (published ? " published" : ""));
    };
    l.points = [note](ServiceStatus s, int32_t points) {
        note(std::string("points ") + ServiceStatusName(s) + " " + std::to_string(points));
    };
    l.offerListClosed = [note](ServiceStatus s) { note(std::string("offerList ") + ServiceStatusName(s)); };
    h.offerwall.AddListener(l);
    h.offerwall.Initialize();
}

// Calls that put something over the screen note covered and uncovered around their events on
// success and on cancel. On failure nothing was shown, so their failure texts have neither.
const CallCase CASES[] = {
    {"gamesService.Authenticate", Nothing, [](Harness& h, const Note& n) { h.games.Authenticate(Status(n)); },
     "success", "failure", "canceled"},
    {"gamesService.ReportAchievement", SignIn,
     [](Harness& h, const Note& n) { h.games.ReportAchievement("ach-newbie", 100, Status(n)); }, "success",
     "failure", "canceled"},
    {"gamesService.ReportScore", SignIn,
     [](Harness& h, const Note& n) { h.games.ReportScore("HighScore", 1234, Status(n)); }, "success",
     "failure", "canceled"},
    {"gamesService.ShowAchievementsUI", SignIn,
     [](Harness& h, const Note& n) { h.games.ShowAchievementsUI(Status(n)); }, "covered,uncovered,success",
     "failure", "covered,uncovered,canceled"},
    {"gamesService.ShowLeaderboardUI", SignIn,
     [](Harness& h, const Note& n) { h.games.ShowLeaderboardUI("HighScore", Status(n)); },
     "covered,uncovered,success", "failure", "covered,uncovered,canceled"},
    {"savedGames.ShowSelectUI", Nothing,
     [](Harness& h, const Note& n) {
         h.saved.ShowSelectUI("Save game progress", 1, true, true,
                              [n](ServiceStatus s, const SavedGameMetadata& m) {
                                  // The quotes make an empty name visible. Nothing has been saved
                                  // in this case, so even success brings no name.
                                  n(std::string(ServiceStatusName(s)) + " '" + m.name + "'");
                              });
     },
     "covered,uncovered,success ''", "failure ''", "covered,uncovered,canceled ''"},
    {"savedGames.Open", Nothing,
     [](Harness& h, const Note& n) {
         h.saved.Open("CorvaneSav", SavedGameDataSource::READ_CACHE_OR_NETWORK,
                      SavedGameConflict::LONGEST_PLAYTIME, [n](ServiceStatus s, const SavedGameMetadata& m) {
                          // Only a successful Open may hand out a game marked as open.
                          n(std::string(ServiceStatusName(s)) + (m.isOpen ? " open" : ""));
                      });
     },
     "success open", "failure", "canceled"},
    {"savedGames.Read", OpenGame,
     [](Harness& h, const Note& n) {
         // The size is enough here: the opened game is new, so even success brings 0 bytes.
         h.saved.Read(h.openGame, [n](ServiceStatus s, const Bytes& data) {
             n(std::string(ServiceStatusName(s)) + " " + std::to_string(data.size()));
         });
     },
     "success 0", "failure 0", "canceled 0"},
    {"savedGames.Commit", OpenGame,
     [](Harness& h, const Note& n) {
         // On success the returned description is the one just committed. Otherwise it is empty,
         // which is why those two expected texts end in a blank.
         h.saved.Commit(h.openGame, {"Saved Game at noon", 0, {0x89, 'P', 'N', 'G'}}, {'G', 'P', 'v', '2'},
                        [n](ServiceStatus s, const SavedGameMetadata& m) {
                            n(std::string(ServiceStatusName(s)) + " " + m.description);
                        });
     },
     "success Saved Game at noon", "failure ", "canceled "},
    {"banner.CreateBanner", InitAds,
     [](Harness& h, const Note& n) {
         h.ads.CreateBanner("banner-1", BannerPosition::BOTTOM_CENTER, 320, 50, Status(n));
     },
     "success", "failure", "canceled"},
    {"interstitial.RequestInterstitial", InitAds,
     [](Harness& h, const Note& n) { h.ads.RequestInterstitial("title-1", "", Status(n)); }, "success",
     "failure", "canceled"},
    {"interstitial.ShowInterstitial",
     [](Harness& h, const Note& n) {
         // The order counts: the adverts are initialized, then the request is made, and the frame
         // the test runs after the preparation answers it, so there is something to show.
         InitAds(h, n);
         h.ads.RequestInterstitial("retry-1", "", {});
     },
     [](Harness& h, const Note& n) { h.ads.ShowInterstitial("retry-1", Status(n)); },
     "covered,uncovered,success", "failure", "covered,uncovered,canceled"},
    {"rewardedVideo.Load", ListenToVideo, [](Harness& h, const Note&) { h.video.Load("video-1"); }, "loaded",
     "failedToLoad failure", "failedToLoad canceled"},
    {"rewardedVideo.Show",
     [](Harness& h, const Note& n) {
         ListenToVideo(h, n);
         // The loaded note of this call arrives in the frame after the preparation and is cleared
         // with it. On cancel the reward is missing, but closed still comes.
         h.video.Load("video-1");
     },
     [](Harness& h, const Note&) { h.video.Show(); }, "covered,opened,rewarded,closed,uncovered",
     "failedToShow failure", "covered,opened,closed,uncovered"},
    {"offerwall.QueryPublishState", ListenToOfferwall,
     [](Harness& h, const Note&) { h.offerwall.QueryPublishState(); }, "publishState success published",
     "publishState failure", "publishState canceled"},
    {"offerwall.QueryPoints",
     [](Harness& h, const Note& n) {
         ListenToOfferwall(h, n);
         // Gives success a number of its own. Failure and cancel report 0 points, so the 25 can
         // only come from an answer that succeeded.
         Settings::Set("offerwall.points", "25");
     },
     [](Harness& h, const Note&) { h.offerwall.QueryPoints(); }, "points success 25", "points failure 0",
     "points canceled 0"},
    {"offerwall.ShowOfferList", ListenToOfferwall,
     [](Harness& h, const Note&) { h.offerwall.ShowOfferList(); }, "covered,uncovered,offerList success",
     "offerList failure", "covered,uncovered,offerList canceled"},
    {"offerwall.PrepareInterstitial", ListenToOfferwall,
     [](Harness& h, const Note&) { h.offerwall.PrepareInterstitial("exit_full_banner"); },
     "loaded exit_full_banner", "failed exit_full_banner failure", "failed exit_full_banner canceled"},
    {"offerwall.ShowInterstitial",
     [](Harness& h, const Note& n) {
         ListenToOfferwall(h, n);
         // Prepared beforehand because ShowInterstitial names no placement; the one given here
         // turns up again in the expected notes.
         h.offerwall.PrepareInterstitial("exit_full_banner");
     },
     [](Harness& h, const Note&) { h.offerwall.ShowInterstitial(); },
     "covered,shown exit_full_banner,closed exit_full_banner 2,uncovered", "failed exit_full_banner failure",
     "covered,shown exit_full_banner,closed exit_full_banner 1,uncovered"},
    {"offerwall.ShowVideoAd", ListenToOfferwall,
     [](Harness& h, const Note&) { h.offerwall.ShowVideoAd("intro_video"); },
     "covered,shown intro_video,completed intro_video,closed intro_video 1,uncovered",
     "failed intro_video failure", "covered,shown intro_video,closed intro_video 1,uncovered"},
    {"consent.ShowIfNeeded",
     [](Harness& h, const Note& n) {
         h.consent.Initialize("banner-1", 0);
         // ShowIfNeeded takes no callback, so the handler set here is the only way its answer gets
         // out. The number is the result: 0 for consent, 1 for declining, which is what a cancel
         // means here, and 2 for an error.
         h.consent.SetCompletedHandler([n](ConsentResult r, const std::string& detail) {
             n(std::to_string(static_cast<int>(r)) + " " + detail);
         });
     },
     [](Harness& h, const Note&) { h.consent.ShowIfNeeded(); }, "0 consented", "2 error", "1 declined"},
    {"share.Share", Nothing,
     [](Harness& h, const Note& n) {
         h.share.Share({"Corvane", "Share with", "Come and play", "https://example.invalid/c"}, Status(n));
     },
     "success", "failure", "canceled"},
    {"share.StartRecording", Nothing, [](Harness& h, const Note& n) { h.share.StartRecording(Status(n)); },
     "success", "failure", "canceled"},
    {"share.ShareRecording",
     [](Harness& h, const Note&) {
         // A recording has to be started and stopped before it can be shared. The queue is drained
         // by hand in between so that the start is answered before the stop; the test's own frame
         // would come only after both.
         h.share.StartRecording({});
         MainThreadQueue::Drain();
         h.share.StopRecording();
     },
     [](Harness& h, const Note& n) { h.share.ShareRecording("Boss fight", Status(n)); }, "success", "failure",
     "canceled"},
};

// The parameter pairs one row of the table with one outcome name, so each pairing is a test of its
// own and can be run by itself.
class OutcomePathsTest : public test::ServiceTest,
                         public ::testing::WithParamInterface<std::tuple<CallCase, const char*>> {};

// Test names may hold only letters, digits and underscores, so savedGames.Open with delay becomes
// savedGames_Open_delay.
std::string CaseName(const ::testing::TestParamInfo<OutcomePathsTest::ParamType>& info) {
    std::string name = std::string(std::get<0>(info.param).call) + "_" + std::get<1>(info.param);
    for (char& c : name)
        if (c == '.' || c == ':')
            c = '_';
    return name;
}

// Each of the 24 rows meets each of the 4 outcomes, which makes 96 tests.
INSTANTIATE_TEST_SUITE_P(Calls, OutcomePathsTest,
                         ::testing::Combine(::testing::ValuesIn(CASES),
                                            ::testing::Values("success", "failure", "cancel", "delay")),
                         CaseName);

TEST_P(OutcomePathsTest, AnswersOnlyAfterTheCallAndAsTheOutcomeSays) {
    const CallCase& c = std::get<0>(GetParam());
    const std::string outcome = std::get<1>(GetParam());
    Harness h;
    const Note note = [this](std::string s) { answers.push_back(std::move(s)); };
    c.prepare(h, note);
    // Delivers the answers of the preparation, such as a finished load or an opened game. They are
    // then cleared, so that only the call under test is judged.
    Frame();
    answers.clear();

    // Set only now, so the preparation still ran with the default success. The key is that of a
    // single call, such as services.savedGames.Read. The plain word delay is no valid outcome and
    // becomes delay:1, a success one second late.
    Settings::Set(std::string("services.") + c.call, outcome == "delay" ? "delay:1" : outcome);
    c.run(h, note);
    EXPECT_EQ(Answers(), "") << "answered inside the call";

    if (outcome == "delay") {
        // Three frames of 0.3 make 0.9 seconds, just short of the delay, so the complete answer
        // may not be there yet. The next 0.2 bring it to 1.1 and the answer is due.
        for (int i = 0; i < 3; ++i)
            Frame(0.3);
        EXPECT_NE(Answers(), c.onSuccess) << "answered before its delay";
        Frame(0.2);
        EXPECT_EQ(Answers(), c.onSuccess);
    } else {
        // One frame is enough for an answer without a delay, however many notes it has.
        Frame();
        const char* expected = outcome == "success"   ? c.onSuccess
                               : outcome == "failure" ? c.onFailure
                                                      : c.onCancel;
        EXPECT_EQ(Answers(), expected);
    }
    // Five more seconds must add nothing, so an answer given twice or an event that trails behind
    // is caught here.
    const std::string settled = Answers();
    for (int i = 0; i < 5; ++i)
        Frame(1.0);
    EXPECT_EQ(Answers(), settled) << "answered again later";
}

} // namespace
} // namespace cv
