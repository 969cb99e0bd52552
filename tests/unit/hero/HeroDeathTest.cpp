// Death and revive: the death pose and the stopped world, the game-over step on game time, and the revive
// that runs the pose backwards.
#include "HeroScene.h"
#include "platform/anim/Animation.h"

namespace corvane::test {
namespace {

// Each test starts with a loaded hero who has pressed go and run two frames, so the world is
// moving when DeathProcess is called. The tests then let time pass with Seconds and read the
// outcome from the hero, the game manager and the saved values. The fall is read from the Body
// child: its z angle is 90 when the hero lies dead and 0 when he stands.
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
    // The charge effect and the small health bar are brought up first; otherwise finding them
    // hidden after the death would prove nothing.
    hero->GetRefs().objChargeEffect->SetActive(true);
    hero->Hitted(10, false, 0);
    ASSERT_TRUE(hero->GetRefs().objMiniHpBar->activeSelf());
    hero->DeathProcess();
    EXPECT_EQ(hero->GetState(), CharState::DEAD);
    EXPECT_FALSE(gm->IsScroll());
    EXPECT_TRUE(GetField<bool>(*gm, "bPlayerDeath"));
    EXPECT_FALSE(hero->GetRefs().aniCharacter->IsPlaying("hero_move"));
    EXPECT_TRUE(hero->GetRefs().aniCharacter->IsPlaying("hero_die"));
    EXPECT_FALSE(hero->GetRefs().objChargeEffect->activeSelf());
    EXPECT_FALSE(hero->GetRefs().objMiniHpBar->activeSelf());
    Seconds(1);
    EXPECT_FLOAT_EQ(Body()->localEulerAngles.z, 90);

    // Once dead, the hero loses no more health, even to a hit of 5000.
    const int hp = hero->GetCurHP();
    hero->Hitted(5000, false, 0);
    EXPECT_EQ(hero->GetCurHP(), hp);
}

TEST_F(HeroDeathTest, GameOverStepComesAfterOneAndAHalfGameSecondsPauseIncluded) {
    const int deaths = GetField<int>(*gm, "resultData.deathCount");
    hero->DeathProcess();
    Seconds(1.0);
    cv::Time::SetTimeScale(0);
    Seconds(5.0); // paused: no game time passes
    EXPECT_EQ(GetField<int>(*gm, "resultData.deathCount"), deaths);
    cv::Time::SetTimeScale(1);
    // Only running time counts: 1.0 + 0.4 = 1.4 seconds is still short of 1.5, and the next 0.2
    // makes 1.6. The five paused seconds add nothing.
    Seconds(0.4);
    EXPECT_EQ(GetField<int>(*gm, "resultData.deathCount"), deaths);
    EXPECT_NE(gm->GetState(), GameState::GAMEOVER);
    Seconds(0.2);
    EXPECT_EQ(GetField<int>(*gm, "resultData.deathCount"), deaths + 1);
    // The default of -1 tells a count that was never saved from a real one.
    EXPECT_EQ(Prefs::GetInt(SlotKey(SaveKeys::deathCount), -1), deaths + 1);
    EXPECT_EQ(gm->GetState(), GameState::GAMEOVER);
    EXPECT_TRUE(gm->GetRefs().objGameover->activeSelf());
}

TEST_F(HeroDeathTest, DyingTwiceCountsOneDeath) {
    const int deaths = GetField<int>(*gm, "resultData.deathCount");
    hero->DeathProcess();
    hero->DeathProcess();
    // Two seconds are past the 1.5 second wait, so a second step started by the second call would
    // have counted by now.
    Seconds(2);
    EXPECT_EQ(GetField<int>(*gm, "resultData.deathCount"), deaths + 1);
}

TEST_F(HeroDeathTest, DeathInTheShopClosesIt) {
    cv::Object* shop = GetField<cv::Object*>(*gm, "objShop");
    ASSERT_NE(shop, nullptr);
    gm->OpenShop();
    ASSERT_TRUE(shop->activeSelf());
    ASSERT_EQ(gm->GetState(), GameState::SHOP);
    // No time passes after this call: with the shop open, the game-over state is there at once,
    // without the usual wait.
    hero->DeathProcess();
    EXPECT_FALSE(shop->activeSelf());
    EXPECT_EQ(gm->GetState(), GameState::GAMEOVER);
}

TEST_F(HeroDeathTest, ReviveRunsTheDeathPoseBackwards) {
    hero->DeathProcess();
    Seconds(1);
    hero->OnReviveEffect();
    hero->ReviveAnimation();
    EXPECT_TRUE(hero->GetRefs().objReviveEffect->activeSelf());
    Seconds(0.1);
    // A tenth of a second in, the body is still tilted, so the pose runs back and does not jump
    // upright.
    EXPECT_GT(Body()->localEulerAngles.z, 10);
    Seconds(1);
    EXPECT_FLOAT_EQ(Body()->localEulerAngles.z, 0);
    EXPECT_FLOAT_EQ(Body()->localPosition.y, 0);
}

} // namespace
} // namespace corvane::test
