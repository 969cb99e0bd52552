// Bombs and meteors: what they burst on, the tagged blast, and one return per launch whichever return
// comes first.
#include "ProjectileScene.h"

#include "combat/BombManager.h"
#include "combat/MeteoManager.h"
#include "combat/ProjectileLaunch.h"
#include "platform/physics/Rigidbody.h"

namespace corvane::testing {
namespace {

class BlastTest : public ProjectileSceneTest {
protected:
    // A bomb taken from its pool and set down at rest where the test wants it.
    cv::Object* BombAt(cv::Vec3 pos) {
        cv::Object* bomb = Pools().GetBombPool().pop();
        bomb->localPosition = pos;
        auto* body = bomb->GetComponent<cv::Rigidbody>();
        body->velocity = {};
        body->useGravity = false;
        bomb->SetActive(true);
        return bomb;
    }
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
        EXPECT_EQ(Pools().GetBombPool().IsIdle(bomb), c.bursts);
        EXPECT_EQ(Shown("effect03"), c.bursts ? 1 : 0);
        EXPECT_TRUE(Recorder(thing)->hits.empty()); // the blast hurts, not the bomb
        thing->SetActive(false);
        if (!c.bursts)
            Pools().GetBombPool().push(bomb);
        RunSeconds(0.4);
        EXPECT_EQ(Shown("effect03"), 0);
    }
}

TEST_F(BlastTest, TheBombsBlastIsTaggedBombInFrontOfTheMonstersAtTheBomb) {
    Target("Monster(Clone)", "Monster", {200, 0, -3});
    BombAt({210, 10, -5});
    RunSeconds(kStep);
    ASSERT_EQ(Blasts().size(), 1u);
    cv::Object* blast = Blasts()[0];
    EXPECT_EQ(blast->tag, "bomb");
    // The camera shakes the whole world: the blast's place is read in the world's space.
    const cv::Vec3 at = blast->GetPosition() - world->GetPosition();
    EXPECT_FLOAT_EQ(at.x, 210);
    EXPECT_FLOAT_EQ(at.y, 10);
    EXPECT_FLOAT_EQ(blast->localPosition.z, -5);
    // The frame's update has already shaken the camera once.
    EXPECT_FLOAT_EQ(GetField<float>(*gm, "shake_intensity") + GetField<float>(*gm, "shake_decay"), 0.3f);
    RunSeconds(0.34);
    EXPECT_TRUE(Blasts().empty());
}

TEST_F(BlastTest, ABombOnTwoThingsInOneStepBurstsOnceAndGoesBackOnce) {
    Target("Monster(Clone)", "Monster", {200, 0, -3});
    Target("Deco(Clone)", "Deco", {220, 0, -3});
    const int idle = Pools().GetBombPool().IdleCount();
    cv::Object* bomb = BombAt({210, 0, -5});
    RunSeconds(kStep);
    EXPECT_EQ(Blasts().size(), 1u);
    EXPECT_TRUE(Pools().GetBombPool().IsIdle(bomb));
    EXPECT_EQ(Pools().GetBombPool().IdleCount(), idle);
}

TEST_F(BlastTest, AThrownBombLandsOnTheGroundAndBursts) {
    Land();
    gm->PickupBomb();
    cv::Object* bomb = GetField<cv::Object*>(*gm, "objTempBomb");
    RunSeconds(1.5);
    EXPECT_TRUE(Pools().GetBombPool().IsIdle(bomb));
    EXPECT_GT(bomb->localPosition.x, -130);
}

TEST_F(BlastTest, AMeteorBurstsOnTheGroundWithAnExplosionTag) {
    Land();
    Target("Monster(Clone)", "Monster", {0, 300, -3}, {3000, 20}); // the meteor passes through it
    const int idle = Pools().GetMeteoPool().IdleCount();
    gm->ShootMeteo();
    cv::Object* meteor = GetField<cv::Object*>(*gm, "objTempMeteo");
    RunSeconds(0.3);
    EXPECT_TRUE(meteor->activeSelf());
    EXPECT_TRUE(Blasts().empty());
    for (int i = 0; i < 50 && meteor->activeSelf(); ++i)
        RunSeconds(kStep);
    EXPECT_TRUE(Pools().GetMeteoPool().IsIdle(meteor));
    EXPECT_LT(meteor->localPosition.y, 0);
    ASSERT_EQ(Blasts().size(), 1u);
    EXPECT_EQ(Blasts()[0]->tag, "explosion");
    // The 2.1 s limit of the same launch comes later and does nothing.
    RunSeconds(1.2);
    EXPECT_EQ(Pools().GetMeteoPool().IdleCount(), idle);
}

TEST_F(BlastTest, AMeteorThatNeverLandsGoesBackAfterTwoPointOneRealSeconds) {
    const int idle = Pools().GetMeteoPool().IdleCount();
    gm->ShootMeteo();
    cv::Object* meteor = GetField<cv::Object*>(*gm, "objTempMeteo");
    RunSeconds(2.0);
    EXPECT_TRUE(meteor->activeSelf());
    RunSeconds(0.2);
    EXPECT_TRUE(Pools().GetMeteoPool().IsIdle(meteor));
    EXPECT_EQ(Pools().GetMeteoPool().IdleCount(), idle);
    EXPECT_TRUE(Blasts().empty());
}

TEST_F(BlastTest, TheOldTimerOfALandedMeteorNeverCutsItsRelaunchShort) {
    cv::Object* land = Land();
    gm->ShootMeteo();
    cv::Object* first = GetField<cv::Object*>(*gm, "objTempMeteo");
    RunSeconds(1.2);
    ASSERT_TRUE(Pools().GetMeteoPool().IsIdle(first)); // landed; its 2.1 s timer is still pending

    land->SetActive(false);
    gm->ShootMeteo();
    cv::Object* second = GetField<cv::Object*>(*gm, "objTempMeteo");
    ASSERT_EQ(second, first); // last in, first out
    RunSeconds(1.5);          // the first launch's limit has passed
    EXPECT_TRUE(second->activeSelf());
    EXPECT_FALSE(Pools().GetMeteoPool().IsIdle(second));
    RunSeconds(0.7); // its own limit
    EXPECT_TRUE(Pools().GetMeteoPool().IsIdle(second));
}

TEST_F(BlastTest, ALaunchEndsOnceAndNeverEndsTheNextLaunch) {
    cv::Object* obj = Pools().GetBombPool().pop();
    ProjectileLaunch first;
    first.Begin(&Pools().GetBombPool(), obj);
    obj->SetActive(true);
    EXPECT_TRUE(first.End());
    EXPECT_FALSE(first.End());
    EXPECT_TRUE(Pools().GetBombPool().IsIdle(obj));

    // A second launch of the same object: a late return of the first must leave it flying.
    ASSERT_EQ(Pools().GetBombPool().pop(), obj);
    obj->SetActive(true);
    ProjectileLaunch second;
    second.Begin(&Pools().GetBombPool(), obj);
    ProjectileLaunch late;
    late.Begin(&Pools().GetBombPool(), obj);
    ASSERT_TRUE(Pools().GetBombPool().push(obj, late.Number())); // another path (a timer) returned it
    ASSERT_EQ(Pools().GetBombPool().pop(), obj);
    obj->SetActive(true);
    EXPECT_FALSE(second.End());
    EXPECT_FALSE(Pools().GetBombPool().IsIdle(obj));
    EXPECT_TRUE(obj->activeSelf());
}

} // namespace
} // namespace corvane::testing
