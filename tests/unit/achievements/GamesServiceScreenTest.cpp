// The desktop's games-service screens from the menu: what they list, that they cover the game until the
// player closes them, and that a signed-out player sees none.
#include <string>
#include <vector>

#include "platform/services/Services.h"
#include "services/GamesServiceScreen.h"
#include "services/SocialManager.h"
#include "tests/support/MenuSceneFixture.h"

namespace corvane::test {
namespace {

// Every report of the full-screen handler goes into covers in order, so a test can compare the
// whole history of covering and uncovering.
class GamesServiceScreenTest : public MenuSceneTest {
protected:
    void SetUp() override {
        MenuSceneTest::SetUp();
        cv::Services::SetFullScreenHandler([this](bool covered) { covers.push_back(covered); });
    }
    void TearDown() override {
        // The handler holds a pointer to this fixture, so it is replaced before the fixture goes
        // away.
        cv::Services::SetFullScreenHandler({});
        MenuSceneTest::TearDown();
    }
    cv::LocalGamesService& Games() {
        // A cast to a reference throws when the service is of another type, so a wrong setup fails
        // here.
        return dynamic_cast<cv::LocalGamesService&>(cv::Services::GetGamesService());
    }
    void Open(const std::string& button) {
        Tap("GamesServiceButton");
        Tap("GamesServicePanel/" + button);
        Frames(2);
    }
    static std::string Row(int i) {
        return TextOf("GamesServiceScreen/ServiceWindow/Row" + std::to_string(i));
    }
    std::vector<bool> covers;
};

TEST_F(GamesServiceScreenTest, TheAchievementsScreenListsEveryAchievementAndStaysUntilClosed) {
    StartMenu();
    Frames(2);
    Games().ReportAchievement("Death", 100);
    Games().ReportAchievement("MonsterHunter", 100);
    Frame();
    Open("Achievement");
    ASSERT_TRUE(Shown("GamesServiceScreen/ServiceWindow"));
    EXPECT_EQ(TextOf("GamesServiceScreen/ServiceWindow/Title"), cv::Localization::Get("Achievement"));
    const std::string earned = cv::Localization::Get("AchievementUnlocked");
    const std::string locked = cv::Localization::Get("AchievementLocked");
    EXPECT_EQ(Row(0), "Monster Hunter  " + earned);
    EXPECT_EQ(Row(1), "Monster Slayer  " + locked);
    // Death was reported first but stands in row 22, so rows follow neither the order of reporting
    // nor the earned state.
    EXPECT_EQ(Row(22), "Death  " + earned);
    EXPECT_EQ(Row(24), "Millionaire  " + locked);
    EXPECT_EQ(covers, std::vector<bool>{true});
    Frames(30);
    EXPECT_TRUE(Shown("GamesServiceScreen/ServiceWindow")) << "it waits for the player";
    Tap("GamesServiceScreen/ServiceWindow/CloseButton");
    Frame();
    EXPECT_FALSE(Shown("GamesServiceScreen/ServiceWindow"));
    // The whole vector is compared, so a repeated report would fail as well.
    EXPECT_EQ(covers, (std::vector<bool>{true, false}));
}

TEST_F(GamesServiceScreenTest, TheRankingButtonPostsTheHighScoreThenListsTheBestEntries) {
    // Stored before the menu starts and not reported by the test itself: its place below 900 shows
    // that the button posted it.
    EncryptedPlayerPrefs::SetInt("Slot0_highscore", 321);
    StartMenu();
    Frames(2);
    Games().ReportScore("Highscore", 900);
    Games().ReportScore("ClearTime", 83250);
    // Times are in milliseconds and the lowest ranks first: 61001 is 60000 + 1001, shown as
    // 1:01.001, ahead of 83250, shown as 1:23.250.
    Games().ReportScore("ClearTime", 61001);
    Frame();
    Open("Ranking");
    ASSERT_TRUE(Shown("GamesServiceScreen/ServiceWindow"));
    EXPECT_EQ(TextOf("GamesServiceScreen/ServiceWindow/Title"), cv::Localization::Get("Ranking"));
    EXPECT_EQ(Row(0), cv::Localization::Get("BestScore"));
    EXPECT_EQ(Row(1), "1.  900");
    EXPECT_EQ(Row(2), "2.  321");
    // Two scores fill only rows 1 and 2, yet the second heading stands at row 13.
    EXPECT_EQ(Row(13), cv::Localization::Get("ClearTime"));
    EXPECT_EQ(Row(14), "1.  1:01.001");
    EXPECT_EQ(Row(15), "2.  1:23.250");
}

TEST_F(GamesServiceScreenTest, SignedOutTheButtonsOpenNothing) {
    cv::Services::FindLocal("gamesService")->SetOutcome("Authenticate", "failure");
    StartMenu();
    Frames(2);
    Open("Ranking");
    // Open starts from the menu's own button, so the panel left by the first call is dismissed
    // before the second.
    Key(cv::Key::ESCAPE);
    Open("Achievement");
    EXPECT_FALSE(Shown("GamesServiceScreen/ServiceWindow"));
    // An empty history also rules out a screen that opened and closed again between the checks.
    EXPECT_TRUE(covers.empty());
}

} // namespace
} // namespace corvane::test
