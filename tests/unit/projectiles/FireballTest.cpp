// The sorcerer's fireball: its flight, what it does to what it meets, and one return per launch.
#include "ProjectileFixture.h"

#include "combat/FireballManager.h"
#include "combat/MonsterManager.h"
#include "platform/physics/Rigidbody.h"

namespace corvane::testing {
namespace {

class FireballTest : public ProjectileFixture {
protected:
    cv::Object* Launch() {
        // The pickup does not hand the ball to the test, so it is fetched as the pool's latest
        // hand-out, before anything else is taken from that pool.
        gm->PickupFireball();
        return gm->GetLastHandOut(PoolKind::Fireball);
    }
    FireballManager* Ball(cv::Object* obj) { return obj->GetComponent<FireballManager>(); }
};

TEST_F(FireballTest, FliesTowardTheMonstersAtThreeWorldUnitsASecond) {
    cv::Object* ball = Launch();
    ASSERT_NE(Ball(ball), nullptr);
    EXPECT_EQ(Ball(ball)->fireballState, FireballState::MOVE);
    RunSeconds(0.5);
    // Local units are 360 to a world unit, so half a second at 3 world units a second gives -130 +
    // 540 = 410. The unchanged y below shows that the ball does not fall.
    EXPECT_NEAR(ball->localPosition.x, -130 + 0.5 * 3 * 360, 1.0);
    EXPECT_NEAR(ball->localPosition.y, -150, 0.01);
}

TEST_F(FireballTest, PastTheRightEdgeItGoesBackOnceAndReady) {
    const int idle = gm->GetPool(PoolKind::Fireball).IdleCount();
    cv::Object* ball = Launch();
    RunSeconds(0.7); // x is about 626
    EXPECT_TRUE(ball->activeSelf());
    // After 1.0 s in all the ball would be at x = 950, so the edge that sends it back lies between
    // 626 and 950.
    RunSeconds(0.3);
    EXPECT_FALSE(ball->activeSelf());
    EXPECT_TRUE(gm->GetPool(PoolKind::Fireball).IsIdle(ball));
    EXPECT_EQ(gm->GetPool(PoolKind::Fireball).IdleCount(), idle);
    EXPECT_EQ(Ball(ball)->fireballState, FireballState::READY);
}

TEST_F(FireballTest, TwoMonstersMetInOneStepAreBothHitAndTheBallGoesBackOnce) {
    cv::Object* a = Target("Monster(Clone)", "Monster", {100, -150, -3});
    cv::Object* b = Target("Monster(Clone)", "Monster", {110, -150, -3});
    const int idle = gm->GetPool(PoolKind::Fireball).IdleCount();
    cv::Object* ball = Launch();
    RunSeconds(0.4);
    // Comparing the whole list also proves the count: a second hit on the same monster would add
    // an entry and fail.
    EXPECT_EQ(Recorder(a)->hits, std::vector<int>{5});
    EXPECT_EQ(Recorder(b)->hits, std::vector<int>{5});
    EXPECT_TRUE(gm->GetPool(PoolKind::Fireball).IsIdle(ball));
    EXPECT_EQ(gm->GetPool(PoolKind::Fireball).IdleCount(), idle);
    EXPECT_GE(Shown("FX_Attack"), 1);

    // The next cast takes the same object back out (last in, first out) and nothing left over from the
    // last launch cuts it short.
    a->SetActive(false);
    b->SetActive(false);
    cv::Object* again = Launch();
    EXPECT_EQ(again, ball);
    // By now the ball is at about x = 194, beyond both places where the monsters stood.
    RunSeconds(0.3);
    EXPECT_TRUE(again->activeSelf());
    EXPECT_FALSE(gm->GetPool(PoolKind::Fireball).IsIdle(again));
}

TEST_F(FireballTest, TheSparkSitsOnTheMonstersLineInFrontOfIt) {
    Target("Monster(Clone)", "Monster", {100, -120, -3});
    Launch();
    RunSeconds(0.4);
    ASSERT_EQ(Shown("FX_Attack"), 1);
    for (cv::Object* spark : cv::Object::FindAllActive("FX_Attack(Clone)")) {
        // The monster's own x is expected, and a z of -5 against its -3 puts the spark in front.
        EXPECT_FLOAT_EQ(spark->localPosition.x, 100);
        EXPECT_FLOAT_EQ(spark->localPosition.z, -5);
    }
    RunSeconds(0.7);
    EXPECT_EQ(Shown("FX_Attack"), 0);
}

TEST_F(FireballTest, ARealMonsterTakesTheFireballsBlow) {
    ASSERT_FALSE(gm->GetTables().Monsters().empty()) << gm->GetTables().Error();
    cv::Object* obj = gm->GetPool(PoolKind::Monster).pop();
    obj->localPosition = {200, -155, -3};
    obj->localEulerAngles.z = -180;
    auto* monster = obj->GetComponent<MonsterManager>();
    ASSERT_NE(monster, nullptr);
    monster->SetData(gm->GetTables().Monsters()[0], 0);
    // Defence and health are written after SetData so that nothing it fills in can replace them.
    // The large health keeps the blow from killing the monster, so the loss can be compared
    // exactly.
    monster->p_def = 0;
    monster->hp = monster->hpMax = 1000000;
    obj->localScale = RunLook::ObjectSize;
    obj->GetComponent<cv::Rigidbody>()->useGravity = false;
    obj->SetActive(true);

    cv::Object* ball = Launch();
    RunSeconds(0.4);
    EXPECT_TRUE(gm->GetPool(PoolKind::Fireball).IsIdle(ball));
    // Needed beside the next check, which would also hold if the blow did no damage at all.
    EXPECT_GT(monster->hitDamage, 0);
    EXPECT_EQ(monster->hp, 1000000 - monster->hitDamage);
}

TEST_F(FireballTest, SceneryDropsItsCoinsAndTheBallGoesBack) {
    cv::Object* deco = Target("Deco(Clone)", "Deco", {200, -150, -3});
    cv::Object* ball = Launch();
    // Unhindered, the ball would be at x = 410 by now, well short of the right edge, so its return
    // comes from the scenery.
    RunSeconds(0.5);
    EXPECT_EQ(Recorder(deco)->drops, std::vector<int>{0});
    EXPECT_TRUE(Recorder(deco)->hits.empty());
    EXPECT_TRUE(gm->GetPool(PoolKind::Fireball).IsIdle(ball));
}

TEST_F(FireballTest, OtherTagsLetItFlyOn) {
    for (const char* tag : {"Character", "land", "Untagged", "Fireball"}) {
        SCOPED_TRACE(tag);
        cv::Object* thing = Target("Thing", tag, {100, -150, -3});
        cv::Object* ball = Launch();
        // The ball is at about x = 302 here, well past the thing at 100, so it has flown through
        // and not merely failed to arrive.
        RunSeconds(0.4);
        EXPECT_TRUE(ball->activeSelf());
        EXPECT_TRUE(Recorder(thing)->hits.empty());
        EXPECT_TRUE(Recorder(thing)->drops.empty());
        thing->SetActive(false);
        RunSeconds(0.6); // past the edge
        EXPECT_TRUE(gm->GetPool(PoolKind::Fireball).IsIdle(ball));
    }
}

TEST_F(FireballTest, AHornShotEatsThreeFireballsAndOnlyThenLetsOneThrough) {
    cv::Object* horn = cv::Object::Create("Hornshot(Clone)", world);
    horn->tag = "hornshot";
    // With a width of 96 the box spans x = 102 to 198, in the ball's path and ahead of the monster
    // at 400.
    horn->localPosition = {150, -150, -4};
    horn->AddComponent<cv::BoxCollider>()->size = {96, 56};
    auto* counter = horn->AddComponent<HornshotStandIn>();
    cv::Object* monster = Target("Monster(Clone)", "Monster", {400, -150, -3});

    const int idle = gm->GetPool(PoolKind::Fireball).IdleCount();
    for (int i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        cv::Object* ball = Launch();
        RunSeconds(0.4);
        EXPECT_TRUE(gm->GetPool(PoolKind::Fireball).IsIdle(ball));
        EXPECT_EQ(counter->blockCount, i);
        EXPECT_TRUE(Recorder(monster)->hits.empty());
    }
    EXPECT_FALSE(horn->activeSelf());
    EXPECT_EQ(gm->GetPool(PoolKind::Fireball).IdleCount(), idle);

    Launch();
    // 0.6 s carry the fourth ball to about x = 518 if nothing stops it, enough to reach the
    // monster. The single entry below is therefore its hit, as the first three left none.
    RunSeconds(0.6);
    EXPECT_EQ(Recorder(monster)->hits, std::vector<int>{5});
}

TEST_F(FireballTest, ABossFireConsumesTheBallWithoutHittingAnything) {
    cv::Object* fire = Target("BossFire(Clone)", "bossfire", {100, -150, -4});
    cv::Object* ball = Launch();
    RunSeconds(0.4);
    EXPECT_TRUE(gm->GetPool(PoolKind::Fireball).IsIdle(ball));
    EXPECT_TRUE(Recorder(fire)->hits.empty());
}

} // namespace
} // namespace corvane::testing
