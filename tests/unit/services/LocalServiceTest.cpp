// How a stand-in picks its outcome, keeps its journal and drops answers nobody can receive any more.
#include <optional>

#include "tests/unit/services/ServiceTestSupport.h"

namespace cv {
namespace {

// Makes the choice of an outcome visible without a real service: Pick passes a call name to the
// base class's Begin and returns the chosen outcome as text. Its settings are services.probe for
// the whole service and services.probe.<call> for a single call. A queued outcome is used up by
// the Pick that returns it, so the order of the Picks matters.
class OutcomeProbe : public LocalService {
public:
    OutcomeProbe() : LocalService("probe", "Probe") {}
    std::string Pick(std::string_view call) { return Begin(call).ToString(); }
};

using LocalServiceTest = test::ServiceTest;

TEST(ServiceOutcomeTest, ParsesTheOutcomeGrammarAndRefusesEverythingElse) {
    // The second column is the parsed outcome written out again. Blanks around the parts are
    // dropped, and a delay of 0 is no delay at all, so it comes back as plain success.
    const std::pair<const char*, const char*> valid[] = {
        {"success", "success"},
        {"failure", "failure"},
        {"cancel", "cancel"},
        {"never", "never"},
        {"delay:2", "delay:2"},
        {"delay:0.25", "delay:0.25"},
        {" delay: 1.5 : cancel ", "delay:1.5:cancel"},
        {"delay:3:failure", "delay:3:failure"},
        {"delay:0", "success"},
    };
    for (const auto& [text, shown] : valid) {
        auto outcome = ServiceOutcome::Parse(text);
        ASSERT_TRUE(outcome) << text;
        EXPECT_EQ(outcome->ToString(), shown);
    }
    // Refused are other spellings and capitals, a delay that is missing, negative or not finite,
    // an unknown or empty part after the delay, and a number after an outcome that takes none.
    for (const char* text : {"", "ok", "Success", "delay", "delay:", "delay:-1", "delay:x", "delay:1:later",
                             "delay:inf", "delay:nan", "delay:1:", "failure:2"})
        EXPECT_FALSE(ServiceOutcome::Parse(text)) << text;
}

TEST_F(LocalServiceTest, TheMostSpecificOutcomeWins) {
    OutcomeProbe probe;
    EXPECT_EQ(probe.Pick("Show"), "success");
    Settings::Set("services.probe", "failure");
    EXPECT_EQ(probe.Pick("Show"), "failure");
    Settings::Set("services.probe.Show", "cancel");
    EXPECT_EQ(probe.Pick("Show"), "cancel");
    // The setting for Show does not reach Load, which still follows the one for the whole service.
    EXPECT_EQ(probe.Pick("Load"), "failure");
    // An empty call name stands for any call, and an outcome set in code beats the service's
    // setting.
    probe.SetOutcome("", "delay:4");
    EXPECT_EQ(probe.Pick("Load"), "delay:4");
    probe.SetOutcome("Show", "never");
    EXPECT_EQ(probe.Pick("Show"), "never");
    probe.QueueOutcome("Show", "failure");
    // Two queues now wait: Show's own and the one for any call. Show takes from its own first,
    // then from the general one, and falls back to its set outcome when both are empty.
    probe.QueueOutcome("", "delay:1");
    EXPECT_EQ(probe.Pick("Show"), "failure"); // the call's own queue first
    EXPECT_EQ(probe.Pick("Show"), "delay:1");
    EXPECT_EQ(probe.Pick("Show"), "never"); // queues used up
    // Drops what was set in code but leaves the settings alone, so Show is back at cancel.
    probe.ClearOutcomes();
    EXPECT_EQ(probe.Pick("Show"), "cancel");
    // Text that does not parse is refused through the return value.
    EXPECT_FALSE(probe.SetOutcome("Show", "sometimes"));
}

TEST_F(LocalServiceTest, AnUnreadableSettingIsLoggedAndCountsAsSuccess) {
    OutcomeProbe probe;
    // Settings are free text and can hold a typing error, so the service carries on as if nothing
    // were set and the log names the key and the value.
    Settings::Set("services.probe.Show", "sometimes");
    EXPECT_EQ(probe.Pick("Show"), "success");
    EXPECT_TRUE(Log::Contains("services.probe.Show = sometimes is not an outcome"));
}

TEST_F(LocalServiceTest, JournalsEveryCallWithItsDetailsInOrder) {
    LocalGamesService games;
    LocalRewardedVideo video;
    games.ReportScore("HighScore", 1234); // before sign-in: journaled all the same
    games.Authenticate({});
    Frame();
    video.Load("video-1");
    games.ReportAchievement("ach-newbie", 100);
    games.ReportScore("ClearTime", 83250);
    video.Show();
    const std::vector<std::string> expected = {"GamesService.ReportScore HighScore 1234",
                                               "GamesService.Authenticate",
                                               "RewardedVideo.Load video-1",
                                               "GamesService.ReportAchievement ach-newbie 100",
                                               "GamesService.ReportScore ClearTime 83250",
                                               "RewardedVideo.Show"};
    EXPECT_EQ(Services::Journal(), expected);
    EXPECT_EQ(games.CountCalls("GamesService.ReportScore"), 2u);
    EXPECT_EQ(video.Journal(),
              (std::vector<std::string>{"RewardedVideo.Load video-1", "RewardedVideo.Show"}));
}

TEST_F(LocalServiceTest, OutsideInputIsJournaledWithoutControlBytes) {
    LocalGamesService games;
    // The length 5 keeps the zero byte in the string, which would otherwise end after b. In the
    // journal the line feed becomes \x0a and the zero \x00, so one call stays one readable line.
    games.ReportScore(std::string("a\nb\0c", 5), 1);
    EXPECT_EQ(games.Journal().back(), "GamesService.ReportScore a\\x0ab\\x00c 1");
}

TEST_F(LocalServiceTest, AnswersOfAStandInThatIsGoneAreDropped) {
    int calls = 0;
    {
        LocalShareSheet share;
        share.SetOutcome("Share", "delay:1");
        share.Share({"t", "c", "x", ""}, [&](ServiceStatus) { ++calls; });
        share.SetOutcome("Share", "success");
        share.Share({"t", "c", "x", ""}, [&](ServiceStatus) { ++calls; });
    }
    // 5 * 0.5 = 2.5 seconds, past the delay of one second, so neither answer is merely still
    // waiting.
    for (int i = 0; i < 5; ++i)
        Frame(0.5);
    EXPECT_EQ(calls, 0);
}

TEST_F(LocalServiceTest, ANeverOutcomeNeverAnswers) {
    LocalGamesService games;
    games.SetOutcome("Authenticate", "never");
    bool answered = false;
    games.Authenticate([&](ServiceStatus) { answered = true; });
    for (int i = 0; i < 100; ++i)
        Frame(0.3);
    EXPECT_FALSE(answered);
    EXPECT_FALSE(games.IsAuthenticated());
    // Nothing is left waiting on the clock either, so a call that never answers does not pile up
    // work.
    EXPECT_EQ(ServiceClock::Pending(), 0u);
}

TEST_F(LocalServiceTest, DelayedAnswersComeInTheOrderTheyFallDue) {
    LocalShareSheet share;
    for (const char* delay : {"delay:0.9", "delay:0.3", "delay:0.6", "delay:0.3"}) {
        // Queued for one call at a time, so each share gets its own delay. The calls are made out
        // of due order and two delays are equal, so neither may be lost.
        share.QueueOutcome("Share", delay);
        share.Share({"t", "c", delay, ""}, [this, delay](ServiceStatus) { answers.push_back(delay); });
    }
    Frame(2.0); // one long frame: all due at once, still in due order
    EXPECT_EQ(Answers(), "delay:0.3,delay:0.3,delay:0.6,delay:0.9");
}

TEST_F(LocalServiceTest, AListenerRemovedBeforeDeliveryIsNotCalled) {
    LocalRewardedVideo video;
    int first = 0, second = 0;
    RewardedVideoListener a, b;
    int idB = 0;
    // The id is captured by reference because the second listener is added only after this
    // callback is written; by the time it runs, idB holds the real id.
    a.loaded = [&] {
        ++first;
        video.RemoveListener(idB); // gone before its turn in the same answer
    };
    b.loaded = [&] { ++second; };
    video.AddListener(a);
    idB = video.AddListener(b);
    video.Load("video-1");
    Frame();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);

    RewardedVideoListener c;
    c.loaded = [&] { ++second; };
    const int idC = video.AddListener(c);
    video.Load("video-1");
    // Removing the listener between the call and its answer must be enough. The first listener is
    // still there and counts to 2, which shows that the answer itself did come.
    video.RemoveListener(idC); // the run scene leaves before the answer comes
    Frame();
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 0);
}

} // namespace
} // namespace cv
