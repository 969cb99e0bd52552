// Death and revive: the death pose and the stopped world, the game-over step on game time, and the revive
// that runs the pose backwards.
#include "HeroFixture.h"
#include "platform/anim/Animation.h"

namespace corvane::test {
namespace {

class HeroDeathTest : public HeroTest {
protected:
    void SetUp() override {
        HeroTest::SetUp();
        Load();
        hero->OnPressGo();
        Frames(2);
    }
    cv::Object* Body() const { return hero->gameObject->FindChild("Body"); }
};

TEST_F(HeroDeathTest, DeathStopsTheWorldAndPlaysTheDeathPose) {
    hero->objChargeEffect->SetActive(true);
    hero->Hitted(10, false, 0);
    ASSERT_TRUE(hero->objMiniHpBar->activeSelf());
    hero->DeathProcess();
    EXPECT_EQ(hero->GetState(), CharState::DEAD);
    EXPECT_FALSE(gm->IsScroll());
    EXPECT_TRUE(gm->IsPlayerDeath());
    EXPECT_FALSE(hero->aniCharacter->IsPlaying("hero_move"));
    EXPECT_TRUE(hero->aniCharacter->IsPlaying("hero_die"));
    EXPECT_FALSE(hero->objChargeEffect->activeSelf());
    EXPECT_FALSE(hero->objMiniHpBar->activeSelf());
    Seconds(1);
    EXPECT_FLOAT_EQ(Body()->localEulerAngles.z, 90);

    const int hp = hero->curHp;
    hero->Hitted(5000, false, 0);
    EXPECT_EQ(hero->curHp, hp);
}

TEST_F(HeroDeathTest, GameOverStepComesAfterOneAndAHalfGameSecondsPauseIncluded) {
    const int deaths = gm->GetScores().Result().deathCount;
    hero->DeathProcess();
    Seconds(1.0);
    cv::Time::SetTimeScale(0);
    Seconds(5.0); // paused: no game time passes
    EXPECT_EQ(gm->GetScores().Result().deathCount, deaths);
    cv::Time::SetTimeScale(1);
    Seconds(0.4);
    EXPECT_EQ(gm->GetScores().Result().deathCount, deaths);
    EXPECT_FALSE(cv::Log::Contains("GameOverSetData"));
    Seconds(0.2);
    EXPECT_EQ(gm->GetScores().Result().deathCount, deaths + 1);
    EXPECT_EQ(Prefs::GetInt(SlotKey(SaveKeys::deathCount), -1), deaths + 1);
    EXPECT_TRUE(cv::Log::Contains("GameOverSetData"));
}

TEST_F(HeroDeathTest, DyingTwiceCountsOneDeath) {
    const int deaths = gm->GetScores().Result().deathCount;
    hero->DeathProcess();
    hero->DeathProcess();
    Seconds(2);
    EXPECT_EQ(gm->GetScores().Result().deathCount, deaths + 1);
}

TEST_F(HeroDeathTest, DeathInTheShopClosesIt) {
    cv::Object* shop = cv::Object::Create("Shop", mainUI);
    SetRef(*gm, &RunRefs::objShop, shop);
    gm->OpenShop();
    ASSERT_EQ(gm->GetState(), GameState::SHOP);
    hero->DeathProcess();
    EXPECT_FALSE(shop->activeSelf());
    EXPECT_EQ(gm->GetState(), GameState::GAMEOVER);
}

TEST_F(HeroDeathTest, ReviveRunsTheDeathPoseBackwards) {
    hero->DeathProcess();
    Seconds(1);
    hero->OnReviveEffect();
    hero->ReviveAnimation();
    EXPECT_TRUE(hero->objReviveEffect->activeSelf());
    Seconds(0.1);
    EXPECT_GT(Body()->localEulerAngles.z, 10);
    Seconds(1);
    EXPECT_FLOAT_EQ(Body()->localEulerAngles.z, 0);
    EXPECT_FLOAT_EQ(Body()->localPosition.y, 0);
}

} // namespace
} // namespace corvane::test
