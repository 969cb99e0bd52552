// A boss's life around its pattern: the effects made once with the scene and reused, its routines and
// projectiles ending with it, the hero's death parking it, and the end of the stage guarding the hero.
#include "combat/HornshotManager.h"
#include "platform/anim/Animation.h"
#include "tests/unit/boss/BossScene.h"

namespace corvane::testing {
namespace {

class BossLifeTest : public BossSceneTest {
protected:
    void Kill(MonsterManager* boss) {
        SetField(*boss, "hp", 1);
        cv::Random::Script({99, 99, 99});
        boss->Hitted(8, true, 0);
        ASSERT_EQ(boss->GetState(), MonState::DEAD);
    }
    // A new object's number: nothing was made in between when two of them are next to each other.
    static uint64_t NextNumber() {
        cv::Object* probe = cv::Object::Create("Probe");
        const uint64_t n = probe->InstanceId();
        cv::Object::Destroy(probe);
        return n;
    }
};

TEST_F(BossLifeTest, TheTenEffectsAreMadeWithTheSceneAndEveryBossTakesThemWithoutMakingAnything) {
    cv::Object* holder = Find("BossEffects");
    ASSERT_NE(holder, nullptr);
    ASSERT_EQ(holder->children().size(), kBossFxCount);
    for (cv::Object* fx : holder->children())
        EXPECT_FALSE(fx->activeSelf()) << fx->name;
    EXPECT_EQ(Find("Boss_effect_10(Clone)")->tag, "breath");

    const uint64_t before = NextNumber();
    MonsterManager* boss = CallBoss(1);
    Steps(30);
    EXPECT_EQ(NextNumber(), before + 1) << "a boss's set-up and its frames make no object";
    BossManager* pattern = Pattern(boss);
    for (std::size_t i = 0; i < kBossFxCount; ++i)
        EXPECT_EQ(pattern->GetEffect(static_cast<BossFx>(i)), holder->children()[i]);
    // The Skeleton Warrior guards: its guard shield stands on it.
    cv::Object* guard = pattern->GetEffect(BossFx::DefShild);
    EXPECT_TRUE(guard->activeSelf());
    EXPECT_FLOAT_EQ(guard->GetPosition().x, boss->gameObject->GetPosition().x);
    EXPECT_EQ(holder->children().size(), kBossFxCount);
}

TEST_F(BossLifeTest, ADeadHornedDemonThrowsNothingMoreAndSummonsNoAngel) {
    MonsterManager* demon = CallBoss(8);
    ASSERT_EQ(demon->GetBossType(), BossList::Horned_Demon);
    ObjectPool& horns = gm->GetPool(PoolKind::Hornshot);
    Steps(1);
    EXPECT_EQ(demon->GetBossState(), BossState::ATK);
    Kill(demon);
    const int idle = horns.IdleCount();
    cv::Object* angel = Find("Angel");
    Steps(600); // twelve seconds: two angels and a few horn shots, had it lived
    EXPECT_EQ(horns.IdleCount(), idle);
    EXPECT_FALSE(angel->activeSelf());
}

TEST_F(BossLifeTest, ALivingHornedDemonThrowsHornShotsAndSummonsTheAngelEveryFiveSeconds) {
    MonsterManager* demon = CallBoss(8);
    ObjectPool& horns = gm->GetPool(PoolKind::Hornshot);
    const int idle = horns.IdleCount();
    // Its first frame starts both routines: the first horn shot after 2 s, the next after 3 s; the angel
    // comes at 5 s.
    cv::Random::Script({2, 3});
    Steps(102);
    EXPECT_EQ(horns.IdleCount(), idle - 1);
    Steps(150);
    EXPECT_TRUE(Find("Angel")->activeSelf());
    EXPECT_TRUE(gm->IsAngelFlying());
    EXPECT_EQ(demon->GetBossState(), BossState::ATK);
}

TEST_F(BossLifeTest, TheHornedDemonsSummonLeavesAFlightThatIsPlayingAlone) {
    CallBoss(8);
    Steps(150);
    gm->ActiveAngel(); // 3 s in: a flight of its own
    auto* flight = Find("Angel")->GetComponent<cv::Animation>();
    const std::string name = flight->CurrentState()->name();
    Steps(110); // past the summon at 5 s
    ASSERT_TRUE(flight->IsPlaying());
    EXPECT_EQ(flight->CurrentState()->name(), name);
    EXPECT_GT(flight->CurrentState()->time(), 1.8f) << "the flight was not started again";
}

TEST_F(BossLifeTest, WhenTheStageBossDiesItsShotsInFlightGoBackAndTheHeroTakesNoMoreBlows) {
    MonsterManager* demon = CallBoss(8);
    Steps(1);
    gm->PickupHornshot(demon->gameObject->GetPosition());
    cv::Object* shot = gm->GetLastHandOut(PoolKind::Hornshot);
    ASSERT_TRUE(shot->activeSelf());
    SetField(*demon, "lv", GetField<int>(*gm, "MonsterMaxLevel"));
    Kill(demon);
    Steps(2);
    EXPECT_FALSE(shot->activeSelf());
    EXPECT_TRUE(gm->GetPool(PoolKind::Hornshot).IsIdle(shot));
    const int hp = hero->GetCurHP();
    hero->Hitted(5000, false, 0);
    EXPECT_EQ(hero->GetCurHP(), hp);
}

TEST_F(BossLifeTest, WhileTheHeroIsDeadTheBossIsParkedWithItsEffectsHiddenAndStillAtItsPlace) {
    MonsterManager* boss = CallBoss(1);
    gm->SetScroll(true);
    Steps(10);
    EXPECT_TRUE(Pattern(boss)->GetEffect(BossFx::DefShild)->activeSelf());
    SetField(*gm, "bPlayerDeath", true);
    Steps(1);
    const float x = boss->gameObject->localPosition.x;
    Steps(300);
    EXPECT_EQ(boss->GetPatternCounter(), BossManager::kParkedStep);
    EXPECT_FALSE(Pattern(boss)->GetEffect(BossFx::DefShild)->activeSelf());
    EXPECT_FLOAT_EQ(boss->gameObject->localPosition.x, x);
}

TEST_F(BossLifeTest, TheHornedDemonParkedByTheHerosDeathStillKeepsItsDistance) {
    MonsterManager* demon = CallBoss(8);
    gm->SetScroll(true);
    SetField(*gm, "bPlayerDeath", true);
    Steps(200);
    EXPECT_EQ(demon->GetPatternCounter(), BossManager::kParkedStep);
    // It walks in at the ground's speed (a step of 10.8 a frame) and stops once it is no farther than 400.
    EXPECT_LE(demon->gameObject->localPosition.x, 400);
    EXPECT_GT(demon->gameObject->localPosition.x, 400 - 10.8f);
}

TEST_F(BossLifeTest, AReturnedBossStopsItsRoutinesAndADeadBossIgnoresBlows) {
    MonsterManager* troll = CallBoss(4);
    Steps(1);
    ASSERT_EQ(troll->GetBossState(), BossState::DEF);
    SetField(*troll, "hp", 100);
    troll->gameObject->SetActive(false); // back in the pool, as a sweep of the stage returns it
    Steps(100);
    troll->gameObject->SetActive(true);
    Steps(1);
    EXPECT_LT(troll->GetStats().Hp(), 100 + troll->GetStats().HpMax() * 3 / 100 * 2)
        << "the healing of before its return did not go on";
    Kill(troll);
    const int step = troll->GetPatternCounter();
    troll->Hitted(6, false, 0);
    EXPECT_EQ(troll->GetPatternCounter(), step);
}

TEST_F(BossLifeTest, ADragonIsALiveMonsterOfLevelSixtyOrMoreOnTheStage) {
    EXPECT_FALSE(gm->IsThereDragon());
    MonsterManager* troll = CallBoss(4); // level 40
    Steps(1);
    EXPECT_FALSE(gm->IsThereDragon());
    Kill(troll);
    SetField(*gm, "isBossStage", false);
    MonsterManager* captain = CallBoss(6); // level 60
    Steps(1);
    EXPECT_TRUE(gm->IsThereDragon());
    Kill(captain);
    EXPECT_FALSE(gm->IsThereDragon()) << "a dead one is no dragon";
    Steps(2);
    EXPECT_FALSE(gm->IsThereDragon()) << "nor one idle in its pool";
}

TEST_F(BossLifeTest, TheBreathReachesTheHeroBeforeTheDragonWith3500FromTheRedDragonAnd2000FromAnyOther) {
    struct Breath {
        int stage, step, blow;
    };
    // The Gold Dragon breathes at its step 2, the Red Dragon at its step 4.
    const Breath breaths[] = {{9, 2, 2000}, {12, 4, 3500}};
    for (const Breath& b : breaths) {
        SCOPED_TRACE(b.stage);
        MonsterManager* dragon = CallBoss(b.stage);
        // Close enough for its breath to reach the hero at -230, too far for its body to touch him.
        dragon->gameObject->localPosition.x = 100;
        Steps(1);
        Pattern(dragon)->setBossStep(b.step);
        const int hp = hero->GetCurHP();
        cv::Random::Script({1}); // the hero's random part of the blow
        Steps(2);
        EXPECT_EQ(dragon->GetBossState(), BossState::BREATH);
        EXPECT_EQ(hp - hero->GetCurHP(), b.blow - hero->GetDef() + 1);
        Kill(dragon);
        SetField(*gm, "isBossStage", false);
        Steps(2);
    }
}

} // namespace
} // namespace corvane::testing
