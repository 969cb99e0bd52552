// The kill streak: kills less than a second apart count up on the run's kill label, which hides a second
// after it was last shown; the best streak and the kill total are the slot's.
#include "MonsterFixture.h"
#include "persistence/EncryptedPlayerPrefs.h"
#include "persistence/SaveKeys.h"

namespace corvane::testing {
namespace {

class KillStreakTest : public MonsterFixture {
protected:
    void SetUp() override {
        MonsterFixture::SetUp();
        cv::Object* label = cv::Object::Create("KillLabel");
        SetRef(*gm, &RunRefs::labelKill, label->AddComponent<cv::UILabel>());
        label->SetActive(false);
    }

    // A monster of row 0 killed by one blow.
    void Kill() {
        MonsterManager* m = SpawnWith(0, 0, 10);
        m->Hitted(8, false, 0);
        ASSERT_EQ(m->GetState(), MonState::DEAD);
    }

    void Wait(double seconds) { cv::Engine::RunFrames(static_cast<int>(seconds / kStep + 0.5), kStep); }

    bool LabelShown() const { return gm->GetRefs().labelKill->gameObject->activeSelf(); }
};

TEST_F(KillStreakTest, KillsLessThanASecondApartCountUpOnTheRunsLabel) {
    using Prefs = EncryptedPlayerPrefs;
    Kill();
    EXPECT_EQ(FieldOf<int>(*gm, "killCount"), 1);
    EXPECT_FALSE(LabelShown()) << "a single kill is no streak";
    Wait(0.5);
    Kill();
    EXPECT_TRUE(LabelShown());
    EXPECT_EQ(gm->GetRefs().labelKill->text, "2KILL");
    Wait(0.9);
    Kill();
    EXPECT_EQ(gm->GetRefs().labelKill->text, "3KILL");
    EXPECT_EQ(gm->GetMaxKill(), 3);
    EXPECT_EQ(Prefs::GetInt(gm->GetSlot().Prefix() + SaveKeys::maxKill, -1), 3);
    EXPECT_EQ(gm->GetScores().Result().killTotal, 3);
    EXPECT_EQ(Prefs::GetInt(gm->GetSlot().Prefix() + SaveKeys::killTotal, -1), 3);

    // The third kill restarted the hide: 0.9 s later the label is still up, 1.1 s later it is gone, although
    // the monsters that showed it went back to their pool long ago.
    Wait(0.9);
    EXPECT_TRUE(LabelShown());
    Wait(0.2);
    EXPECT_FALSE(LabelShown());

    // A kill more than a second after the last starts again at 1 and keeps the best streak.
    Kill();
    EXPECT_EQ(FieldOf<int>(*gm, "killCount"), 1);
    EXPECT_FALSE(LabelShown());
    EXPECT_EQ(gm->GetMaxKill(), 3);
    EXPECT_EQ(gm->GetScores().Result().killTotal, 4);
}

TEST_F(KillStreakTest, TheStreakCountsGameTimeSoAPauseBetweenKillsDoesNotBreakIt) {
    Kill();
    cv::Time::SetTimeScale(0);
    Wait(3); // paused: no game time passes
    cv::Time::SetTimeScale(1);
    Wait(0.4);
    Kill();
    EXPECT_EQ(FieldOf<int>(*gm, "killCount"), 2);
    EXPECT_EQ(gm->GetRefs().labelKill->text, "2KILL");
}

} // namespace
} // namespace corvane::testing
