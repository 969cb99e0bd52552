// The bonfires of endless mode: placed by the spawner, riding the ground, one rest each at the hero, and
// back in their pool once past the left edge.
#include "combat/BonfireManager.h"
#include "frontend/SoundManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "tests/unit/boss/BossScene.h"

namespace corvane::testing {
namespace {

class BonfireTest : public BossSceneTest {
protected:
    void SetUp() override {
        BossSceneTest::SetUp();
        SoundManager::Instance()->LoadSounds(); // the boot scene's work
        SetField(*gm, "isEndlessMode", true);
        SetField(*gm, "bonfireUpdateCount", 0.5f);
        gm->PickupBonfire();
        cv::Object* obj = gm->GetLastHandOut(PoolKind::Bonfire);
        ASSERT_NE(obj, nullptr);
        bonfire = obj->GetComponent<BonfireManager>();
        ASSERT_NE(bonfire, nullptr);
    }
    float X() const { return bonfire->gameObject->localPosition.x; }
    void Walk() {
        hero->SetState(CharState::MOVE);
        SetField(*gm, "gameState", GameState::PLAY);
        gm->SetScroll(true);
    }
    BonfireManager* bonfire = nullptr;
};

TEST_F(BonfireTest, ItIsPlacedAtTheRightEdgeAndStandsWhileTheWorldStands) {
    EXPECT_TRUE(bonfire->gameObject->activeSelf());
    EXPECT_FLOAT_EQ(X(), 800);
    EXPECT_EQ(bonfire->gameObject->parent(), gm->GetRefs().stagePool);
    Steps(50);
    EXPECT_FLOAT_EQ(X(), 800);
    Walk();
    Steps(10);
    // The ground's 1.5 world units a second, 360 stage units each, for 0.2 s.
    EXPECT_NEAR(X(), 800 - 1.5f * 360 * 0.2f, 0.01f);
}

TEST_F(BonfireTest, ItsSpeedIsRefreshedWithTheStageObjects) {
    Walk();
    gm->SetWorldSpeed(3, 0.4285714f);
    EXPECT_FLOAT_EQ(GetField<float>(*bonfire, "speed"), 3);
    const float x = X();
    Steps(10);
    EXPECT_NEAR(X(), x - 3 * 360 * 0.2f, 0.01f);
}

TEST_F(BonfireTest, TheHeroReachingItRestsOnceWithFullHealthAndManaAndItsMusic) {
    hero->SetCurHP(5);
    hero->SetCurMP(0);
    bonfire->gameObject->localPosition.x = 20;
    Walk();
    Steps(10);
    EXPECT_EQ(GetField<GameState>(*gm, "gameState"), GameState::BREAKTIME);
    EXPECT_FALSE(gm->IsScroll());
    EXPECT_TRUE(GetField<bool>(*bonfire, "isPass"));
    EXPECT_EQ(hero->GetCurHP(), hero->GetHPMax());
    EXPECT_EQ(hero->GetCurMP(), hero->GetMPMax());
    EXPECT_TRUE(gm->GetRefs().objBreaktime->activeSelf());
    cv::AudioSource* music = SoundManager::Instance()->MusicSource();
    ASSERT_NE(music->clip, nullptr);
    EXPECT_EQ(music->clip->name, "sfx_bgm_breaktime");
    const float x = X();
    EXPECT_LT(x, 0);
    EXPECT_GT(x, -50);

    // Keep on: the run walks again and the same bonfire, still in its window, starts no second rest.
    hero->SetCurHP(5);
    Walk();
    Steps(5);
    EXPECT_EQ(GetField<GameState>(*gm, "gameState"), GameState::PLAY);
    EXPECT_EQ(hero->GetCurHP(), 5);
    EXPECT_LT(X(), x);
}

TEST_F(BonfireTest, AFrameThatJumpsOverTheWindowStillStartsTheRest) {
    bonfire->gameObject->localPosition.x = 30;
    Walk();
    Frame(0.25); // 135 stage units in one frame: from 30 to -105
    EXPECT_LT(X(), -50);
    EXPECT_EQ(GetField<GameState>(*gm, "gameState"), GameState::BREAKTIME);
}

TEST_F(BonfireTest, PastTheLeftEdgeItGoesBackToItsPoolOnceAndIsReadyAgain) {
    ObjectPool& pool = gm->GetPool(PoolKind::Bonfire);
    const int idle = pool.IdleCount();
    bonfire->gameObject->localPosition.x = -690;
    SetField(*bonfire, "isPass", true);
    Walk();
    Steps(5);
    EXPECT_FALSE(bonfire->gameObject->activeSelf());
    EXPECT_EQ(pool.IdleCount(), idle + 1);
    EXPECT_EQ(bonfire->GetState(), BonfireState::READY);
    EXPECT_FALSE(GetField<bool>(*bonfire, "isPass"));
    bonfire->DeactiveBonfire();
    Steps(2);
    EXPECT_EQ(pool.IdleCount(), idle + 1);
}

} // namespace
} // namespace corvane::testing
