// Score, the stage's high score, the kill streak's timing, play time, the clear-time formats, the result
// screen, the taps on the ending panels, and the grade titles.
#include <climits>
#include <cmath>
#include <string>

#include "persistence/SaveKeys.h"
#include "platform/ui/UILabel.h"
#include "tests/support/RunSceneFixture.h"

namespace corvane::test {
namespace {

using Prefs = EncryptedPlayerPrefs;

// Every test begins with a started run in gm. A test that starts a second run must point gm at it,
// because HighKey and ResultText read through gm.
class ScoreTest : public RunSceneTest {
protected:
    void SetUp() override {
        RunSceneTest::SetUp();
        gm = &Start();
    }
    // The stage number in the key counts from 1 while PosStage counts from 0, so the first stage
    // of slot 0 gives "Slot0_1highscore".
    std::string HighKey() const {
        return SaveKeys::StageHighscoreKey(gm->GetSlot().Prefix(), gm->GetSlot().PosStage() + 1);
    }
    std::string ResultText(const char* object) const {
        return gm->GetRefs().objResult->FindChild(object)->GetComponent<cv::UILabel>()->text;
    }

    GameManager* gm = nullptr;
};

TEST_F(ScoreTest, ANewBestIsStoredAtOnceAndALowerScoreLeavesIt) {
    ASSERT_EQ(gm->GetHighscore(), 0);
    gm->AddScore(100, {0, 0, 0});
    EXPECT_EQ(HighKey(), "Slot0_1highscore");
    EXPECT_EQ(Prefs::GetInt(HighKey(), -1), 100); // no frame, no autosave: stored by the score itself
    EXPECT_EQ(gm->GetRefs().labelScore->text, "100");
    EXPECT_EQ(gm->GetLastHandOut(PoolKind::Message)->FindChild("Label")->GetComponent<cv::UILabel>()->text,
              "100");

    // A new run of the stage reads the best back and starts its own score at 0.
    GameManager& next = Start();
    gm = &next;
    EXPECT_EQ(next.GetHighscore(), 100);
    EXPECT_EQ(next.GetCurScore(), 0);
    // 60 is below the stored 100 and leaves it alone. The second 60 brings the run to 120, which
    // beats 100 and is stored.
    next.AddScore(60, {});
    EXPECT_EQ(Prefs::GetInt(HighKey(), -1), 100);
    next.AddScore(60, {});
    EXPECT_EQ(Prefs::GetInt(HighKey(), -1), 120);
    EXPECT_EQ(next.GetHighscore(), 120);
}

TEST_F(ScoreTest, TheScoreSaturatesAtTheIntRangeInsteadOfWrapping) {
    struct Case {
        int start, add, want;
    };
    // The third case lands on INT_MAX without any clamping, and the fourth stops one short of it,
    // so a clamp that sets in too early would show.
    const Case cases[] = {
        {INT_MAX - 10, 100, INT_MAX},      {INT_MAX, INT_MAX, INT_MAX}, {INT_MAX - 100, 100, INT_MAX},
        {INT_MAX - 101, 100, INT_MAX - 1}, {INT_MIN + 5, -10, INT_MIN},
    };
    for (const Case& c : cases) {
        gm->SetCurScore(c.start);
        // With the high score back at 0, each case with a positive result counts as a new best and
        // is stored again.
        gm->SetHighscore(0);
        gm->AddScore(c.add, {});
        EXPECT_EQ(gm->GetCurScore(), c.want) << c.start << " + " << c.add;
        EXPECT_EQ(gm->GetRefs().labelScore->text, std::to_string(c.want));
    }
    // The value left is the fourth case's: the fifth ends at INT_MIN, which is no best and stores
    // nothing. It has also replaced the INT_MAX stored before it, since a best is judged against
    // the high score in memory and not against the stored one.
    EXPECT_EQ(Prefs::GetInt(HighKey(), -1), INT_MAX - 1);
}

TEST_F(ScoreTest, TheEndOfAnAirComboAddsItsPointsToTheScore) {
    // Below ten hits each is worth 100. From ten on the full tens multiply: 12 * 1 * 1000 = 12000
    // and 25 * 2 * 1000 = 50000.
    const std::pair<int, int> cases[] = {{1, 100}, {9, 900}, {12, 12'000}, {25, 50'000}};
    for (const auto& [hits, points] : cases) {
        gm->SetCurScore(1000);
        // The hits are written straight into the field, so no enemy is needed. Ending the combo
        // pays them out and must also clear the count, or the same hits would be paid twice.
        SetField(*gm, "hitCount", hits);
        gm->DisappearHitCount();
        EXPECT_EQ(gm->GetCurScore(), 1000 + points) << hits;
        EXPECT_EQ(GetField<int>(*gm, "hitCount"), 0);
    }
}

TEST_F(ScoreTest, KillsLessThanASecondApartCountUpAndExactlyOneSecondRestarts) {
    // Quarter-second frames keep game time exact, so the one-second border is hit exactly.
    struct Step {
        int quarters; // game time since the previous kill, in quarter seconds
        int combo;
    };
    // Half a second and three quarters keep the streak going: 2, 3, 4. Four quarters are exactly
    // one second and start again at 1, as do five.
    const Step steps[] = {{0, 1}, {2, 2}, {2, 3}, {3, 4}, {4, 1}, {2, 2}, {5, 1}};
    for (const Step& s : steps) {
        Frames(s.quarters, 0.25);
        // GetMonsterKillCount registers a kill as well as returning the streak: nothing else in
        // the loop does, yet the number rises. It must therefore be called exactly once per step.
        EXPECT_EQ(gm->GetMonsterKillCount(), s.combo) << "after " << s.quarters << " quarters";
    }
}

TEST_F(ScoreTest, PlayTimeKeepsCountingPastFloatPrecisionAndIsStoredAsAFloat) {
    // From 2^24 on, neighbouring floats are 2 apart, so adding a sixtieth of a second to a float
    // would change nothing and the clock would stand still. The running total has to be a double.
    const double start = 16'777'216.0; // 2^24 s: a float no longer moves by a frame's time
    SetField(*gm, "resultData.playTime", start);
    Frames(60);
    // Sixty frames come to about one second; the margin of a tenth allows for the summing of the
    // frame times.
    EXPECT_GT(gm->GetScores().Result().playTime, start + 0.9);
    EXPECT_LT(gm->GetScores().Result().playTime, start + 1.1);
    gm->SaveResultData();
    const std::string key = gm->GetSlot().Prefix() + SaveKeys::playTime;
    // The expected value is narrowed to float too, because the stored one has lost the same
    // digits. At this size it can differ from the double by up to a second.
    EXPECT_EQ(Prefs::GetFloat(key, -1), static_cast<float>(gm->GetScores().Result().playTime));
}

TEST_F(ScoreTest, ClearTimeShowsTotalHoursAndPostsWholeMillisecondsWithinTheIntRange) {
    struct Case {
        double seconds;
        const char* text;
        int ms;
    };
    // These cases go through GameManager's own functions; ScoreBoardTest checks the same rules on
    // ScoreBoard, so a change of format concerns both tables. 3,000,000 s is 833 h and 20 min, and
    // its 3,000,000,000 ms no longer fit an int, so the number is clamped while the text stays
    // exact.
    const Case cases[] = {
        {3725.5, "01:02:05", 3'725'500},
        {0, "00:00:00", 0},
        {59.9999, "00:00:59", 59'999},
        {26 * 3600.0, "26:00:00", 93'600'000},
        {25 * 3600.0 + 61, "25:01:01", 90'061'000},
        {100 * 3600.0, "100:00:00", 360'000'000},
        {3'000'000, "833:20:00", INT_MAX},
        {-5, "00:00:00", -5000},
        {-1e12, "00:00:00", INT_MIN},
        {std::nan(""), "00:00:00", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GameManager::GetSringClearTime(c.seconds), c.text) << c.seconds;
        EXPECT_EQ(GameManager::GetIntClearTime(c.seconds), c.ms) << c.seconds;
    }
}

TEST_F(ScoreTest, TheResultScreenShowsTheStatisticsAndStoresTheClearTime) {
    // Five billion is beyond an int, so the label shows it in full only if the gold stays 64 bits
    // wide all the way to the text.
    SetField(*gm, "resultData.goldAmount", int64_t{5'000'000'000});
    SetField(*gm, "resultData.playTime", 26 * 3600.0 + 65.25);
    SetField(*gm, "resultData.saveKingdom", 2);
    SetField(*gm, "resultData.deathCount", 7);
    SetField(*gm, "resultData.killTotal", 1234);
    SetField(*gm, "resultData.maxKill", 9);
    gm->UpdateResult();
    // Captions are looked up in the active language, so the checks hold whatever the language; the
    // space belongs between caption and value.
    const auto caption = [](const char* key) { return cv::Localization::Get(key) + " "; };
    EXPECT_EQ(ResultText("Acquired Gold"), caption("AcquiredGold") + "5000000000");
    EXPECT_EQ(ResultText("Clear Time"), caption("ClearTime") + "26:01:05");
    EXPECT_EQ(ResultText("Save Kingdom"), caption("SaveKingdom") + "2");
    EXPECT_EQ(ResultText("Death"), caption("Death") + "7");
    EXPECT_EQ(ResultText("Kill Monster"), caption("KillMonster") + "1234");
    EXPECT_EQ(ResultText("Max Kill"), caption("MaxKill") + "9");
    // UpdateResult also fixes the clear time: 93,665.25 s becomes 93,665,250 ms, kept in the
    // scores and written to the slot. The label shows whole seconds, so the quarter second
    // survives only here.
    EXPECT_EQ(gm->GetScores().ClearTime(), 93'665'250);
    EXPECT_EQ(Prefs::GetInt(gm->GetSlot().Prefix() + SaveKeys::clearTime, -1), 93'665'250);
}

TEST_F(ScoreTest, DeathsAndEndingsAreCountedAndStoredAtOnce) {
    SetField(*gm, "resultData.deathCount", 4);
    SetField(*gm, "resultData.saveKingdom", 0);
    // IsItBeginning follows the count of endings: false at 0, and true once AddSaveKingdom has
    // made it 1. The stored values are read without any save call in between.
    EXPECT_FALSE(gm->IsItBeginning());
    gm->AddDeath();
    gm->AddSaveKingdom();
    EXPECT_EQ(Prefs::GetInt(gm->GetSlot().Prefix() + SaveKeys::deathCount, -1), 5);
    EXPECT_EQ(Prefs::GetInt(gm->GetSlot().Prefix() + SaveKeys::saveKingdom, -1), 1);
    EXPECT_TRUE(gm->IsItBeginning());
}

TEST_F(ScoreTest, TapsLeadFromTheEndingOrResultToTheCreditsAndThenToTheMenu) {
    bool menuBuilt = false;
    // The menu is replaced by a builder that only sets a flag, so the scene change can be seen
    // without building the real menu.
    cv::SceneManager::Register("MenuScene", [&](cv::Scene&) { menuBuilt = true; });
    gm->GetRefs().objResult->SetActive(false);
    gm->GetRefs().objCredit->SetActive(false);
    gm->GetRefs().objEnding->SetActive(true);
    gm->OnClick(); // the ending does not take a tap before its touch is enabled
    EXPECT_TRUE(gm->GetRefs().objEnding->activeSelf());
    EXPECT_FALSE(gm->GetRefs().objCredit->activeSelf());
    gm->EnableEndingTouch();
    gm->OnClick();
    EXPECT_FALSE(gm->GetRefs().objEnding->activeSelf());
    EXPECT_TRUE(gm->GetRefs().objCredit->activeSelf());

    // The second way in starts here: credits closed again and the result panel open. It takes its
    // tap at once, and the tap must lead to the credits, not yet to the menu.
    gm->GetRefs().objCredit->SetActive(false);
    gm->GetRefs().objResult->SetActive(true);
    gm->OnClick();
    EXPECT_FALSE(gm->GetRefs().objResult->activeSelf());
    EXPECT_TRUE(gm->GetRefs().objCredit->activeSelf());
    EXPECT_FALSE(menuBuilt);

    // With the credits up, a tap leaves for the menu. Two frames are run so that the scene change
    // can take place before it is checked.
    gm->OnClick();
    Frames(2);
    EXPECT_TRUE(menuBuilt);
    EXPECT_EQ(cv::SceneManager::ActiveSceneName(), "MenuScene");
}

TEST_F(ScoreTest, GradeTitlesFollowTheCountsBands) {
    // Both ends of the bands are listed, so a border moved by one fails on one side or the other.
    const std::pair<int, const char*> cases[] = {
        {0, "Grade1"},  {9, "Grade1"},   {10, "Grade2"},  {19, "Grade2"},   {20, "Grade3"}, {29, "Grade3"},
        {30, "Grade4"}, {44, "Grade4"},  {45, "Grade5"},  {59, "Grade5"},   {60, "Grade6"}, {79, "Grade6"},
        {80, "Grade7"}, {102, "Grade7"}, {103, "Grade8"}, {5000, "Grade8"}, {-3, "Grade1"},
    };
    for (const auto& [count, key] : cases) {
        // The count is written straight into the field because AddGradeCount does not raise it.
        // GradeKey gives the text's key, GetGrade the translated title.
        SetField(*gm, "GradeCount", count);
        EXPECT_EQ(GameManager::GradeKey(count), key) << count;
        EXPECT_EQ(gm->GetGrade(), cv::Localization::Get(key)) << count;
    }
    // Dormant: raising does nothing.
    SetField(*gm, "GradeCount", 12);
    gm->AddGradeCount();
    EXPECT_EQ(gm->GetGradeCount(), 12);
}

} // namespace
} // namespace corvane::test
