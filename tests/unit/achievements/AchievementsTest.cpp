// The achievements on the real run scene, with the games service's stand-in: what is counted, what is
// reported and when, what a slot keeps while nobody is signed in, and the sign-in itself.
#include <string>
#include <vector>

#include "persistence/SaveKeys.h"
#include "platform/services/Services.h"
#include "progression/ArtifactCollection.h"
#include "services/AchievementsManager.h"
#include "services/SocialManager.h"
#include "tests/support/RunSceneFixture.h"

namespace corvane::test {
namespace {

using Prefs = EncryptedPlayerPrefs;

// The two pointers stay null until Play fills them; a test that builds the scene another way has
// to fetch the managers itself.
class AchievementsTest : public RunSceneTest {
protected:
    // The base set-up replaces the store, so the slot can be chosen only after it. It must also be
    // chosen before the scene is built, since the achievements manager reads its slot as it is
    // made.
    void SetUp() override {
        RunSceneTest::SetUp();
        cv::Services::Reset();
        Prefs::SetInt(SaveKeys::SlotPos, 1);
    }
    void TearDown() override {
        cv::Services::Reset();
        RunSceneTest::TearDown();
    }

    // Starts the run and lets the games service answer the sign-in.
    GameManager& Play() {
        GameManager& gm = Start();
        Frames(2);
        achievements = AchievementsManager::Instance();
        social = SocialManager::Existing();
        EXPECT_NE(achievements, nullptr);
        EXPECT_NE(social, nullptr);
        // The calls of the start and the sign-in are dropped, so that a test sees only what its
        // own steps cause.
        cv::Services::ClearJournal();
        return gm;
    }
    static cv::LocalService& Games() { return *cv::Services::FindLocal("gamesService"); }
    // The achievements reported, in order.
    static std::vector<std::string> Reports() {
        std::vector<std::string> names;
        // A report line is this prefix, the name and four more characters, which are cut off: 17
        // characters after the prefix leave the 13 of MonsterHunter.
        const std::string prefix = "GamesService.ReportAchievement ";
        for (const std::string& line : cv::Services::Journal())
            if (line.starts_with(prefix))
                names.push_back(line.substr(prefix.size(), line.size() - prefix.size() - 4));
        return names;
    }
    static std::string StoredFlags() {
        // The default differs from any flag text, so a slot never written is told apart from one
        // with nothing earned.
        return Prefs::GetString(std::string("Slot1_") + SaveKeys::achievements, "none");
    }
    static std::vector<std::string> None() { return {}; }

    AchievementsManager* achievements = nullptr;
    SocialManager* social = nullptr;
};

TEST_F(AchievementsTest, TheManagerReadsItsSlotAsItIsMadeSoAnEarlyReportIsTheSlots) {
    // The 1 at position 5 is MonsterHunter's flag.
    Prefs::SetString("Slot1_achievements", "0000010000000000000000000");
    Prefs::SetInt("Slot1_countKillDragon", 4);
    // No frame is run, so whatever the manager knows below it read while being created.
    Build();
    AchievementsManager* made = AchievementsManager::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetSaveTempString(), "Slot1_");
    EXPECT_TRUE(made->IsCompletedAchievement("MonsterHunter"));
    EXPECT_EQ(made->GetCountKillDragon(), 4);
    made->SetAchievements("Death");
    // Death adds position 6 and leaves position 5 as loaded. The key without the slot's prefix
    // must stay absent, or the report went past the slot.
    EXPECT_EQ(Prefs::GetString("Slot1_achievements", ""), "0000011000000000000000000");
    EXPECT_FALSE(Prefs::HasKey("achievements"));
}

TEST_F(AchievementsTest, UnknownIdsChangeNothingAndAreSaidToBeUnknown) {
    Play();
    achievements->SetAchievements("NoSuchThing");
    EXPECT_EQ(achievements->GetAchievements(), std::string(25, '0'));
    // Cleared so that the message found below comes from the query and not from the
    // SetAchievements call before it.
    cv::Log::Clear();
    EXPECT_FALSE(achievements->IsCompletedAchievement("NoSuchThing"));
    EXPECT_TRUE(cv::Log::Contains("There is no achievements."));
}

TEST_F(AchievementsTest, TheHundredthKillReportsMonsterHunterOnceAndSetsItsFlag) {
    GameManager& gm = Play();
    // The four kills bring the total to 99, 100, 101 and 102; only the second may report.
    SetField(gm, "resultData.killTotal", 98);
    for (int i = 0; i < 4; ++i)
        gm.AddKillMonster();
    EXPECT_EQ(Reports(), std::vector<std::string>{"MonsterHunter"});
    EXPECT_TRUE(achievements->IsCompletedAchievement("MonsterHunter"));
    EXPECT_EQ(StoredFlags(), "0000010000000000000000000");
}

TEST_F(AchievementsTest, AFreshLaunchFarPastTheKillsReportsAllThreeOnTheFirstKillHardestFirst) {
    GameManager& gm = Play();
    // The first kill is past all three thresholds at once. The second is past them too, yet adds
    // nothing, because each one is reported only once.
    SetField(gm, "resultData.killTotal", 1500);
    gm.AddKillMonster();
    gm.AddKillMonster();
    EXPECT_EQ(Reports(), (std::vector<std::string>{"MonsterDestroyer", "MonsterSlayer", "MonsterHunter"}));
}

TEST_F(AchievementsTest, DragonsReportEachThresholdOnceAndTheCountIsTheSlots) {
    Play();
    std::vector<std::vector<std::string>> perKill;
    for (int i = 1; i <= 6; ++i) {
        // Cleared for each kill, so perKill[i] holds only what dragon i + 1 reported; the fifth
        // dragon is perKill[4].
        cv::Services::ClearJournal();
        achievements->AddKillDragon();
        perKill.push_back(Reports());
    }
    EXPECT_EQ(perKill[0], std::vector<std::string>{"DragonHunter"});
    for (int i : {1, 2, 3, 5})
        EXPECT_EQ(perKill[i], None()) << "dragon " << i + 1;
    EXPECT_EQ(perKill[4], std::vector<std::string>{"DragonSlayer"});
    EXPECT_EQ(Prefs::GetInt("Slot1_countKillDragon", 0), 6);
    EXPECT_TRUE(cv::Log::Contains("Kill Dragon =6"));
}

TEST_F(AchievementsTest, RunCountersReportWhenTheyEqualAThresholdAndStartAgainWithTheRunScene) {
    Play();
    std::vector<std::string> angel;
    for (int i = 1; i <= 7; ++i) {
        cv::Services::ClearJournal();
        achievements->AddTouchAngel();
        const std::vector<std::string> r = Reports();
        // A dash stands for a touch without a report, which keeps each entry at the place of its
        // touch: reports at 5 and 7 only.
        angel.push_back(r.empty() ? "-" : r.front());
    }
    EXPECT_EQ(angel, (std::vector<std::string>{"-", "-", "-", "-", "FairyBeginner", "-", "FairyExpert"}));

    cv::Services::ClearJournal();
    // The combo's length is handed in whole and not counted up here, so only the call with 5 meets
    // a threshold. The danger heals are counted by the manager and report at the third.
    achievements->ReportAirCombo(4);
    achievements->ReportAirCombo(5);
    achievements->ReportAirCombo(6);
    for (int i = 0; i < 3; ++i)
        achievements->AddDangerHeal();
    EXPECT_EQ(Reports(), (std::vector<std::string>{"AirComboBeginner", "CandleInTheWind"}));
    for (int i = 0; i < 10; ++i)
        achievements->AddEnchantCount(i != 9); // the last one a weapon's

    // Cleared after the ten enchants, so the report that follows comes from the Unlock call. The
    // tenth enchant, passed as false, still counts toward the 10 but leaves the stored count at 9.
    cv::Services::ClearJournal();
    achievements->UnlockProgressOptionAchievements();
    EXPECT_EQ(Reports(), std::vector<std::string>{"EnchantBeginner"});
    EXPECT_EQ(Prefs::GetInt("Slot1_countAddOption", 0), 9) << "a weapon's enchant is counted, not stored";

    // Loads the run scene a second time. The counters are then read through Instance(), since the
    // member was taken before this load.
    Start();
    Frame();
    EXPECT_EQ(AchievementsManager::Instance()->GetCountTouchAngel(), 0);
    EXPECT_EQ(AchievementsManager::Instance()->GetCountDangerHeal(), 0);
    EXPECT_EQ(AchievementsManager::Instance()->GetCountAddOption(), 0)
        << "the enchant count is the run scene's";
}

TEST_F(AchievementsTest, DeathIsReportedAtAHundredDeathsAndAfter) {
    GameManager& gm = Play();
    // The deaths become 99, 100 and 101. Unlike the kills, no report is remembered, so each death
    // from the hundredth on reports again.
    SetField(gm, "resultData.deathCount", 98);
    gm.AddDeath();
    EXPECT_EQ(Reports(), None());
    gm.AddDeath();
    gm.AddDeath();
    EXPECT_EQ(Reports(), (std::vector<std::string>{"Death", "Death"}));
}

TEST_F(AchievementsTest, MillionaireIsReportedOncePerRun) {
    GameManager& gm = Play();
    // One short of a million, then exactly a million, then past it: only the call that reaches it
    // reports.
    gm.AddAcquiredGold(999'999);
    gm.AddAcquiredGold(1);
    gm.AddAcquiredGold(5);
    EXPECT_EQ(Reports(), std::vector<std::string>{"Millionaire"});
}

TEST_F(AchievementsTest, SignedOutNothingIsReportedButTheFlagsAreKeptAndSentAtTheNextSignIn) {
    // Set before the run starts, because the sign-in is made during the start.
    Games().SetOutcome("Authenticate", "failure");
    GameManager& gm = Play();
    EXPECT_FALSE(social->Authenticated());
    SetField(gm, "resultData.killTotal", 99);
    gm.AddKillMonster();
    for (int i = 0; i < 5; ++i)
        achievements->AddTouchAngel();
    EXPECT_EQ(cv::Services::Journal().size(), 0u) << "a failed sign-in makes every later call silent";
    // Position 5 is the hundredth kill and position 3 the fifth angel: the flags are stored
    // although no report went out.
    EXPECT_EQ(StoredFlags(), "0001010000000000000000000");

    Games().SetOutcome("Authenticate", "success");
    social->Authenticate();
    Frame();
    EXPECT_TRUE(social->Authenticated());
    // The order is not that of the flag positions, where 3 would come before 5.
    EXPECT_EQ(Reports(), (std::vector<std::string>{"MonsterHunter", "FairyBeginner"}));
    // The kill not sent before is sent now, and only once.
    cv::Services::ClearJournal();
    // Sending the stored flags does not count as the kills' own report, so kill 101 reports
    // MonsterHunter once more and kill 102 is silent.
    gm.AddKillMonster();
    gm.AddKillMonster();
    EXPECT_EQ(Reports(), std::vector<std::string>{"MonsterHunter"});
}

TEST_F(AchievementsTest, SignInStartsTheServiceInOrderAndIgnoresARepeatedCall) {
    // The answer is held back, so the sign-in is still pending after the start. Start is used in
    // place of Play, which would clear the journal compared below.
    Games().SetOutcome("Authenticate", "delay:1");
    Start();
    social = SocialManager::Existing();
    ASSERT_NE(social, nullptr);
    EXPECT_TRUE(social->IsAuthenticating());
    cv::Log::Clear();
    social->Authenticate();
    EXPECT_TRUE(cv::Log::Contains("Ignoring repeated call to Authenticate()."));
    const std::vector<std::string> order = {"GamesService.Initialize savedGames=1 debugLog=1",
                                            "GamesService.SetDefaultLeaderboard Highscore",
                                            "GamesService.Authenticate"};
    // The repeated call must leave no second Authenticate line here.
    EXPECT_EQ(Games().Journal(), order);
    // The second is given to the services directly instead of by running sixty frames.
    cv::Services::Tick(1.0);
    Frame();
    EXPECT_TRUE(social->Authenticated());
    EXPECT_FALSE(social->IsAuthenticating());
    EXPECT_TRUE(cv::Log::Contains("Login successful!"));
    cv::Log::Clear();
    social->Authenticate();
    EXPECT_TRUE(cv::Log::Contains("Ignoring repeated call to Authenticate()."));
    EXPECT_EQ(Games().CountCalls("GamesService.Authenticate"), 1u);
}

TEST_F(AchievementsTest, AFailedOrCancelledSignInLeavesEveryCallSilent) {
    for (const char* outcome : {"failure", "cancel"}) {
        SCOPED_TRACE(outcome);
        // Each round needs a fresh service, and its outcome set before Play loads the scene and
        // signs in again.
        cv::Services::Reset();
        Games().SetOutcome("Authenticate", outcome);
        Play();
        EXPECT_FALSE(social->IsAuthenticating());
        social->PostToLeaderboardHighscore(500, 0);
        social->ShowRanking();
        social->ShowAchievementsUI();
        social->PostClearTime(83.25);
        social->UnlockAchievement("Death");
        EXPECT_EQ(cv::Services::Journal().size(), 0u);
        EXPECT_TRUE(cv::Log::Contains("games service: sign-in failed"));
    }
}

TEST_F(AchievementsTest, ClearTimesArePostedAsTheNearestMillisecond) {
    GameManager& gm = Play();
    // 1.0006 seconds is 1000.6 milliseconds and gives 1001, where cutting off would give 1000.
    // 1e12 seconds is far beyond a 32-bit integer and stops at its largest value.
    EXPECT_EQ(SocialManager::ToMilliseconds(83.25), 83250);
    EXPECT_EQ(SocialManager::ToMilliseconds(1.0006), 1001);
    EXPECT_EQ(SocialManager::ToMilliseconds(1e12), 2147483647);
    SetField(gm, "resultData.playTime", 83.25);
    gm.UpdateResult();
    EXPECT_EQ(cv::Services::Journal(), std::vector<std::string>{"GamesService.ReportScore ClearTime 83250"});
}

// The artifacts report what the slot owns at each run's start and at each find; the master feat waits for
// every artifact at level 10.
TEST_F(AchievementsTest, ArtifactsReportTheOwnedCountAndTheMasterOnlyWithEveryOneAtTen) {
    // Twenty owned artifacts, enough for both the collector's and the expert's threshold.
    Prefs::SetString("Slot1_" + std::string(SaveKeys::artifact), std::string(20, '1'));
    for (const char* key : SaveKeys::ArtifactLevelKeys)
        Prefs::SetInt(std::string("Slot1_") + key, 10);
    // Must follow the loop, which sets this level to 10 as well. One artifact at 9 is enough to
    // hold the master feat back.
    Prefs::SetInt(std::string("Slot1_") + SaveKeys::LampMagicLevel, 9);
    Play();
    EXPECT_TRUE(achievements->IsCompletedAchievement("ArtifactCollector"));
    EXPECT_TRUE(achievements->IsCompletedAchievement("ArtifactExper"));
    EXPECT_FALSE(achievements->IsCompletedAchievement("ArtifactMaster"));

    // A stage's find: every other artifact is at 10, so the lamp takes the level.
    ArtifactCollection::Instance()->GetArtifactForEndless(0);
    EXPECT_EQ(Prefs::GetInt(std::string("Slot1_") + SaveKeys::LampMagicLevel, 0), 10);
    EXPECT_TRUE(achievements->IsCompletedAchievement("ArtifactMaster"));
}

} // namespace
} // namespace corvane::test
