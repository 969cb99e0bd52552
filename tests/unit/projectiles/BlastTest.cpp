// Bombs and meteors: what they burst on, the tagged blast, and one return per launch whichever return
// comes first.
#include "ProjectileFixture.h"

#include "combat/BombManager.h"
#include "combat/MeteoManager.h"
#include "combat/ProjectileLaunch.h"
#include "platform/physics/Rigidbody.h"

namespace corvane::testing {
namespace {

// Takes bombs and meteors from gm's pools, runs time forward and checks two things: the blast left
// in the scene and whether the object is back in its pool. Bombs are set down by BombAt, so
// position alone decides the contact, or thrown through PickupBomb; meteors start through
// ShootMeteo. Tests that compare idle counts read the count before the launch, since taking an
// object out changes it. The last test drives ProjectileLaunch directly against the bomb pool.
class BlastTest : public ProjectileFixture {
protected:
    // A bomb taken from its pool and set down at rest where the test wants it.
    cv::Object* BombAt(cv::Vec3 pos) {
        cv::Object* bomb = gm->GetPool(PoolKind::Bomb).pop();
        bomb->localPosition = pos;
        auto* body = bomb->GetComponent<cv::Rigidbody>();
        // Velocity and gravity are cleared before the bomb becomes active, so the first step finds
        // it where the test put it.
        body->velocity = {};
        body->useGravity = false;
        bomb->SetActive(true);
        return bomb;
    }
    // Bomb and meteor blasts both appear under this object name, so the tests tell them apart by
    // tag.
    std::vector<cv::Object*> Blasts() const { return cv::Object::FindAllActive("effect03(Clone)"); }
};

TEST_F(BlastTest, ABombBurstsOnMonstersSceneryAndTheGroundOnly) {
    struct Case {
        const char* tag;
        bool bursts;
    };
    const Case cases[] = {{"Monster", true},    {"Deco", true},      {"land", true},
                          {"Character", false}, {"Fireball", false}, {"hornshot", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        cv::Object* thing = Target("Thing", c.tag, {200, 0, -3});
        cv::Object* bomb = BombAt({200, 0, -5});
        RunSeconds(kStep);
        EXPECT_EQ(gm->GetPool(PoolKind::Bomb).IsIdle(bomb), c.bursts);
        EXPECT_EQ(Shown("effect03"), c.bursts ? 1 : 0);
        EXPECT_TRUE(Recorder(thing)->hits.empty()); // the blast hurts, not the bomb
        thing->SetActive(false);
        // A bomb that burst is idle already; one that did not is still out and has to be handed
        // back here.
        if (!c.bursts)
            gm->GetPool(PoolKind::Bomb).push(bomb);
        RunSeconds(0.4);
        EXPECT_EQ(Shown("effect03"), 0);
    }
}

TEST_F(BlastTest, TheBombsBlastIsTaggedBombInFrontOfTheMonstersAtTheBomb) {
    Target("Monster(Clone)", "Monster", {200, 0, -3});
    // Set off from the monster by 10 in x and y, so a blast placed at the monster would show 200
    // and 0 instead of 210 and 10.
    BombAt({210, 10, -5});
    RunSeconds(kStep);
    ASSERT_EQ(Blasts().size(), 1u);
    cv::Object* blast = Blasts()[0];
    EXPECT_EQ(blast->tag, "bomb");
    EXPECT_FLOAT_EQ(blast->GetPosition().x, 210);
    EXPECT_FLOAT_EQ(blast->GetPosition().y, 10);
    EXPECT_FLOAT_EQ(blast->localPosition.z, -5);
    EXPECT_FLOAT_EQ(FieldOf<float>(*gm, "shake_intensity"), 0.3f);
    RunSeconds(0.34);
    EXPECT_TRUE(Blasts().empty());
}

TEST_F(BlastTest, ABombOnTwoThingsInOneStepBurstsOnceAndGoesBackOnce) {
    Target("Monster(Clone)", "Monster", {200, 0, -3});
    Target("Deco(Clone)", "Deco", {220, 0, -3});
    const int idle = gm->GetPool(PoolKind::Bomb).IdleCount();
    // Halfway between the targets at 200 and 220, to touch both in the same step. Taking the bomb
    // out lowers the idle count by one, and a single return brings it back to the value read
    // above.
    cv::Object* bomb = BombAt({210, 0, -5});
    RunSeconds(kStep);
    EXPECT_EQ(Blasts().size(), 1u);
    EXPECT_TRUE(gm->GetPool(PoolKind::Bomb).IsIdle(bomb));
    EXPECT_EQ(gm->GetPool(PoolKind::Bomb).IdleCount(), idle);
}

TEST_F(BlastTest, AThrownBombLandsOnTheGroundAndBursts) {
    Land();
    gm->PickupBomb();
    cv::Object* bomb = gm->GetLastHandOut(PoolKind::Bomb);
    RunSeconds(1.5);
    EXPECT_TRUE(gm->GetPool(PoolKind::Bomb).IsIdle(bomb));
    EXPECT_GT(bomb->localPosition.x, -130);
}

TEST_F(BlastTest, AMeteorBurstsOnTheGroundWithAnExplosionTag) {
    Land();
    Target("Monster(Clone)", "Monster", {0, 300, -3}, {3000, 20}); // the meteor passes through it
    const int idle = gm->GetPool(PoolKind::Meteo).IdleCount();
    gm->ShootMeteo();
    cv::Object* meteor = gm->GetLastHandOut(PoolKind::Meteo);
    RunSeconds(0.3);
    EXPECT_TRUE(meteor->activeSelf());
    EXPECT_TRUE(Blasts().empty());
    // Stops at the step in which the meteor goes back, because the blast is short-lived and a
    // longer fixed wait could miss it. Fifty steps bound the loop if it never lands.
    for (int i = 0; i < 50 && meteor->activeSelf(); ++i)
        RunSeconds(kStep);
    EXPECT_TRUE(gm->GetPool(PoolKind::Meteo).IsIdle(meteor));
    EXPECT_LT(meteor->localPosition.y, 0);
    ASSERT_EQ(Blasts().size(), 1u);
    EXPECT_EQ(Blasts()[0]->tag, "explosion");
    // The 2.1 s limit of the same launch comes later and does nothing.
    RunSeconds(1.2);
    EXPECT_EQ(gm->GetPool(PoolKind::Meteo).IdleCount(), idle);
}

TEST_F(BlastTest, AMeteorThatNeverLandsGoesBackAfterTwoPointOneRealSeconds) {
    const int idle = gm->GetPool(PoolKind::Meteo).IdleCount();
    gm->ShootMeteo();
    cv::Object* meteor = gm->GetLastHandOut(PoolKind::Meteo);
    // The checks at 2.0 s and 2.2 s bracket the 2.1 s limit. No ground was created, so there is
    // nothing to land on first.
    RunSeconds(2.0);
    EXPECT_TRUE(meteor->activeSelf());
    RunSeconds(0.2);
    EXPECT_TRUE(gm->GetPool(PoolKind::Meteo).IsIdle(meteor));
    EXPECT_EQ(gm->GetPool(PoolKind::Meteo).IdleCount(), idle);
    EXPECT_TRUE(Blasts().empty());
}

TEST_F(BlastTest, TheOldTimerOfALandedMeteorNeverCutsItsRelaunchShort) {
    cv::Object* land = Land();
    gm->ShootMeteo();
    cv::Object* first = gm->GetLastHandOut(PoolKind::Meteo);
    RunSeconds(1.2);
    ASSERT_TRUE(gm->GetPool(PoolKind::Meteo).IsIdle(first)); // landed; its 2.1 s timer is still pending

    land->SetActive(false);
    gm->ShootMeteo();
    cv::Object* second = gm->GetLastHandOut(PoolKind::Meteo);
    ASSERT_EQ(second, first); // last in, first out
    // Counted from the first launch this is at least 1.2 + 1.5 = 2.7 s, past its 2.1 s, while the
    // second launch is only 1.5 s old. The 0.7 s further down bring the second to 2.2 s.
    RunSeconds(1.5);          // the first launch's limit has passed
    EXPECT_TRUE(second->activeSelf());
    EXPECT_FALSE(gm->GetPool(PoolKind::Meteo).IsIdle(second));
    RunSeconds(0.7); // its own limit
    EXPECT_TRUE(gm->GetPool(PoolKind::Meteo).IsIdle(second));
}

TEST_F(BlastTest, ALaunchEndsOnceAndNeverEndsTheNextLaunch) {
    cv::Object* obj = gm->GetPool(PoolKind::Bomb).pop();
    ProjectileLaunch first;
    first.Begin(&gm->GetPool(PoolKind::Bomb), obj);
    obj->SetActive(true);
    EXPECT_TRUE(first.End());
    EXPECT_FALSE(first.End());
    EXPECT_TRUE(gm->GetPool(PoolKind::Bomb).IsIdle(obj));

    // A second launch of the same object: a late return of the first must leave it flying.
    ASSERT_EQ(gm->GetPool(PoolKind::Bomb).pop(), obj);
    obj->SetActive(true);
    ProjectileLaunch second;
    second.Begin(&gm->GetPool(PoolKind::Bomb), obj);
    // Begins on the same hand-out that second holds, so a push with its number ends that hand-out
    // without going through second.
    ProjectileLaunch late;
    late.Begin(&gm->GetPool(PoolKind::Bomb), obj);
    ASSERT_TRUE(gm->GetPool(PoolKind::Bomb).push(obj, late.Number())); // another path (a timer) returned it
    ASSERT_EQ(gm->GetPool(PoolKind::Bomb).pop(), obj);
    obj->SetActive(true);
    // The object is out again, but on a newer hand-out than the one second began with, so End must
    // refuse and leave it active.
    EXPECT_FALSE(second.End());
    EXPECT_FALSE(gm->GetPool(PoolKind::Bomb).IsIdle(obj));
    EXPECT_TRUE(obj->activeSelf());
}

} // namespace
} // namespace corvane::testing
