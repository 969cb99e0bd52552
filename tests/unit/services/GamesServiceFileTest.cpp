// The games service's stand-in keeps the unlocked achievements and the best scores in a file, so a player
// on the desktop finds them again; what a hand edit leaves there is read with care.
#include <filesystem>
#include <unistd.h>

#include <fstream>

#include "tests/unit/services/ServiceTestSupport.h"

namespace cv::test {
namespace {

namespace fs = std::filesystem;

class GamesServiceFileTest : public ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        // The process id keeps test processes that run side by side apart. An id can come round
        // again, so leftovers under the same name are removed first.
        dir = fs::temp_directory_path() / ("corvane-games-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        Services::UseDataFolder(dir.string());
    }
    void TearDown() override {
        // The services let go of the folder before it is deleted, so that nothing is written there
        // afterwards.
        Services::UseDataFolder({});
        ServiceTest::TearDown();
        fs::remove_all(dir);
    }
    LocalGamesService& Games() { return dynamic_cast<LocalGamesService&>(Services::GetGamesService()); }
    // The sign-in is answered in a frame, not inside the call.
    void SignIn() {
        Games().Authenticate({});
        Frame();
    }
    fs::path dir;
};

TEST_F(GamesServiceFileTest, UnlockedAchievementsAndBestScoresAreThereAtTheNextLaunch) {
    SignIn();
    Games().ReportAchievement("Death", 100);
    Games().ReportAchievement("FairyBeginner", 40);
    Games().ReportScore("Highscore", 700);
    // Lower than the 700 before it, so it must not replace the best score in the file.
    Games().ReportScore("Highscore", 300);
    Games().ReportScore("ClearTime", 83250);
    Frame();
    ASSERT_TRUE(fs::exists(dir / "gamesservice" / "progress.txt"));
    // Once the progress is saved, no temporary file may remain beside it.
    EXPECT_FALSE(fs::exists(dir / "gamesservice" / "progress.txt.tmp"));

    Services::Reset(); // the next launch
    // There is no sign-in this time: what the file holds can be read without one.
    LocalGamesService& next = Games();
    EXPECT_TRUE(next.IsUnlocked("Death"));
    // Progress short of 100 percent is kept as well, not only finished achievements.
    EXPECT_DOUBLE_EQ(next.AchievementPercent("FairyBeginner"), 40);
    EXPECT_EQ(next.Scores("Highscore"), std::vector<int64_t>{700});
    EXPECT_EQ(next.Scores("ClearTime"), std::vector<int64_t>{83250});
}

TEST_F(GamesServiceFileTest, LinesAHandEditBrokeAreSkipped) {
    fs::create_directories(dir / "gamesservice");
    // The stream is a temporary, so it is closed at the end of the statement and the file is
    // complete before Reset. The broken lines hold a name with a path in it, a percentage above
    // 100, nan, a surplus field, a number too large for 64 bits and an unknown word.
    std::ofstream(dir / "gamesservice" / "progress.txt") << "achievement Death 100\n"
                                                         << "achievement ../x 100\n"
                                                         << "achievement Newbie 250\n"
                                                         << "achievement WellDone nan\n"
                                                         << "score Highscore 12 13\n"
                                                         << "score ClearTime 99999999999999999999\n"
                                                         << "score Savetime 5\n"
                                                         << "nonsense\n";
    Services::Reset();
    LocalGamesService& games = Games();
    EXPECT_TRUE(games.IsUnlocked("Death"));
    EXPECT_FALSE(games.IsUnlocked("../x"));
    EXPECT_DOUBLE_EQ(games.AchievementPercent("Newbie"), 0);
    EXPECT_DOUBLE_EQ(games.AchievementPercent("WellDone"), 0);
    EXPECT_TRUE(games.Scores("Highscore").empty());
    EXPECT_TRUE(games.Scores("ClearTime").empty());
    // This line stands after the broken ones, so it shows that reading goes on past them instead
    // of stopping at the first.
    EXPECT_EQ(games.Scores("Savetime"), std::vector<int64_t>{5});
}

} // namespace
} // namespace cv::test
