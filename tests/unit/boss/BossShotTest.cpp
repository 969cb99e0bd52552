// The horn shots and the boss fire: launched from their pools toward the hero, broken by a sword at once and
// by the third fireball of each launch, and given back once per launch.
#include "combat/BossFireManager.h"
#include "combat/HornshotManager.h"
#include "platform/physics/Rigidbody.h"
#include "tests/unit/boss/BossScene.h"

namespace corvane::testing {
namespace {

// Drives the two kinds of boss shot by hand: a launch goes through the game manager's pickup, the
// shot is fetched back as the pool's last hand-out, and contacts are fed straight to its trigger
// handler instead of waiting for physics. The effect of a contact, a spark or a blow, can be read
// at once, but the tests run at least one frame before they check whether a shot has gone back.
// The pool's idle count, taken before a launch, is the measure that the object came home exactly
// once.
class BossShotTest : public BossSceneTest {
protected:
    // The base set-up comes first because it starts the scene and fills in gm, which the next line
    // writes to.
    void SetUp() override {
        BossSceneTest::SetUp();
        // A boss is alive: its projectiles stay out while it is.
        SetField(*gm, "isBossMode", true);
    }
    ObjectPool& Pool(PoolKind kind) { return gm->GetPool(kind); }
    // One launch from (300, -90), as a boss at that place throws it.
    BossShotManager* Launch(PoolKind kind) {
        // The offset is added to the pool object's own position, so the tests can expect a local x
        // of 300 wherever the scene puts the pool.
        const cv::Vec3 from = gm->GetRefs().objectPool->GetPosition() + cv::Vec3{300, -90, -2};
        if (kind == PoolKind::Hornshot)
            gm->PickupHornshot(from);
        else
            gm->PickupBossFire(from);
        // Read straight after the pickup, before another hand-out of this kind can replace it. An
        // empty hand-out becomes a null shot.
        cv::Object* shot = gm->GetLastHandOut(kind);
        return shot ? shot->GetComponent<BossShotManager>() : nullptr;
    }
    // Several calls with no frame between them stand for contacts within one step.
    static void Meet(BossShotManager* shot, cv::Collider* other) { shot->OnTriggerEnter(*other); }
    // A running count, so a test compares it before and after a contact.
    int Sparks() const { return GetField<int>(*FxManager::Instance(), "shownCount"); }

    static constexpr PoolKind kKinds[] = {PoolKind::Hornshot, PoolKind::BossFire};
};

// No frame runs between the launch and the checks, so both the drop of 36 and the push must
// already be in place when the pickup returns.
TEST_F(BossShotTest, ALaunchStandsATenthLowerAndIsPushedTowardTheHero) {
    for (PoolKind kind : kKinds) {
        SCOPED_TRACE(static_cast<int>(kind));
        BossShotManager* shot = Launch(kind);
        ASSERT_NE(shot, nullptr);
        EXPECT_TRUE(shot->gameObject->activeSelf());
        EXPECT_FLOAT_EQ(shot->gameObject->localPosition.x, 300);
        EXPECT_FLOAT_EQ(shot->gameObject->localPosition.y, -90 - 36);
        const float vx = shot->gameObject->GetComponent<cv::Rigidbody>()->velocity.x;
        // A force of -200..-161 over one fixed step of a body of mass 1.
        EXPECT_LE(vx, -161 * 0.02f);
        // Together the two bounds put the speed between -4.0 and -3.22; negative x is toward the
        // hero.
        EXPECT_GE(vx, -200 * 0.02f);
    }
}

TEST_F(BossShotTest, TwoFireballsLeaveItFlyingTheThirdBreaksItAndAReusedOneBreaksOnItsThirdAgain) {
    cv::Collider* fireball = Tagged("Fireball");
    for (PoolKind kind : kKinds) {
        SCOPED_TRACE(static_cast<int>(kind));
        // Taken before the launch, so the count must come back to this same number once the shot
        // is returned.
        const int idle = Pool(kind).IdleCount();
        BossShotManager* shot = Launch(kind);
        Meet(shot, fireball);
        Meet(shot, fireball);
        // The frame gives a return the chance to happen; without it the shot could look alive
        // merely because nothing had run yet.
        Steps(1);
        EXPECT_TRUE(shot->gameObject->activeSelf());
        EXPECT_EQ(shot->GetCounter(), 2);
        Meet(shot, fireball);
        Steps(1);
        EXPECT_FALSE(shot->gameObject->activeSelf());
        EXPECT_EQ(Pool(kind).IdleCount(), idle);

        // Two fireballs, then a sword: the next launch of the same object counts from 0 again.
        BossShotManager* again = Launch(kind);
        // The rest of the round rests on getting the same object: a different one would have a
        // count of 0 anyway and prove nothing about the reset.
        ASSERT_EQ(again, shot) << "the pool is last in first out";
        Meet(again, fireball);
        Meet(again, fireball);
        // The sword breaks it while the count stands at 2, short of the third fireball, so a count
        // carried over to the next launch would show as 2 instead of 0.
        Meet(again, Tagged("sword"));
        Steps(1);
        BossShotManager* third = Launch(kind);
        ASSERT_EQ(third, shot);
        EXPECT_EQ(third->GetCounter(), 0);
        Meet(third, fireball);
        Meet(third, fireball);
        Steps(1);
        EXPECT_TRUE(third->gameObject->activeSelf());
        Meet(third, fireball);
        Steps(1);
        EXPECT_FALSE(third->gameObject->activeSelf());
    }
}

TEST_F(BossShotTest, ASwordBreaksItAtOnceWithASparkAndALaserBreaksIt) {
    struct Break {
        PoolKind kind;
        const char* tag;
        int sparks;
    };
    // The horn shot breaks under a laser without a spark and the fire survives a power_sword
    // without one, so the spark count alone does not tell whether a shot broke.
    const Break breaks[] = {{PoolKind::Hornshot, "sword", 1},
                            {PoolKind::Hornshot, "laser", 0},
                            {PoolKind::BossFire, "sword", 1},
                            {PoolKind::BossFire, "laser", 1},
                            {PoolKind::BossFire, "power_sword", 0}};
    for (const Break& b : breaks) {
        SCOPED_TRACE(b.tag);
        BossShotManager* shot = Launch(b.kind);
        const int sparks = Sparks();
        Meet(shot, Tagged(b.tag));
        // Checked before any frame runs: the spark belongs to the contact itself.
        EXPECT_EQ(Sparks() - sparks, b.sparks);
        Steps(1);
        // True for the last row only, where the boss fire meets a power_sword and flies on; the
        // other four must be gone.
        EXPECT_EQ(shot->gameObject->activeSelf(), b.sparks == 0 && std::string(b.tag) == "power_sword");
        // The power_sword row leaves its shot in flight, so it is sent back here before the loop
        // ends.
        shot->ReturnToPool();
        Steps(1);
    }
}

TEST_F(BossShotTest, TheHeroAndASwordInOneStepReturnItOnceAndTheHeroTakesOneBlow) {
    SetField(*gm, "iBossType", static_cast<int>(BossList::Red_Dragon));
    const int idle = Pool(PoolKind::BossFire).IdleCount();
    BossShotManager* shot = Launch(PoolKind::BossFire);
    const int hp = hero->GetCurHP();
    // Scripted after the launch, so that no draw made by the launch can use it up.
    cv::Random::Script({2}); // the hero's random part of the blow
    Meet(shot, Tagged("Character"));
    Meet(shot, Tagged("sword"));
    // The second touch of the hero comes after the shot is already spent and must cost nothing:
    // the loss checked below has room for one blow of 5500 only.
    Meet(shot, Tagged("Character"));
    Steps(2);
    EXPECT_EQ(hp - hero->GetCurHP(), 5500 - hero->GetDef() + 2);
    // Two contacts that each end the shot must still put it back once, leaving the count where it
    // was before the launch.
    EXPECT_EQ(Pool(PoolKind::BossFire).IdleCount(), idle);
    EXPECT_FALSE(shot->gameObject->activeSelf());
}

TEST_F(BossShotTest, TheHeroTakesTheBlowOfTheShotsKindAndOfItsBoss) {
    struct Blow {
        const char* what;
        PoolKind kind;
        BossList boss;
        int blow;
    };
    // The fire takes its blow from the boss type set on the game manager, which is why the same
    // kind of shot appears with three different numbers.
    const Blow blows[] = {{"horn shot", PoolKind::Hornshot, BossList::Horned_Demon, 2000},
                          {"red dragon's fire", PoolKind::BossFire, BossList::Red_Dragon, 5500},
                          {"purple dragon's fire", PoolKind::BossFire, BossList::Purple_Dragon, 3000},
                          {"green dragon's fire", PoolKind::BossFire, BossList::Green_Dragon, 2800}};
    for (const Blow& b : blows) {
        SCOPED_TRACE(b.what);
        SetField(*gm, "iBossType", static_cast<int>(b.boss));
        BossShotManager* shot = Launch(b.kind);
        const int hp = hero->GetCurHP();
        // The horn shot's draw of 2000..2999 at its lowest, then the hero's random part.
        cv::Random::Script({0, 1});
        Meet(shot, Tagged("Character"));
        // The hero's defence is read live, so the table holds the blow before defence. With the
        // scripted 1 a horn shot costs 2000 - defence + 1.
        EXPECT_EQ(hp - hero->GetCurHP(), b.blow - hero->GetDef() + 1);
        Steps(2);
    }
}

TEST_F(BossShotTest, OffTheScreenOrUnderTheGroundOrWithItsBossGoneItGoesBack) {
    struct Leave {
        const char* what;
        cv::Vec3 at;
        bool bossAlive;
    };
    // Each row breaks one rule only: the first two keep the boss alive and move the shot out of
    // bounds, while the third stands at a place within bounds, so only the missing boss can send
    // it back.
    const Leave leaves[] = {{"past the left edge", {-701, -100, -2}, true},
                            {"under the ground", {0, -160, -2}, true},
                            {"its boss dead", {200, -100, -2}, false}};
    for (const Leave& l : leaves) {
        SCOPED_TRACE(l.what);
        SetField(*gm, "isBossMode", l.bossAlive);
        const int idle = Pool(PoolKind::Hornshot).IdleCount();
        BossShotManager* shot = Launch(PoolKind::Hornshot);
        shot->gameObject->localPosition = l.at;
        // The launch's push is cancelled, so that the shot is judged at the place under test and
        // not at one it has drifted to.
        shot->gameObject->GetComponent<cv::Rigidbody>()->velocity = {};
        Steps(2);
        EXPECT_FALSE(shot->gameObject->activeSelf());
        EXPECT_EQ(Pool(PoolKind::Hornshot).IdleCount(), idle);
    }
}

} // namespace
} // namespace corvane::testing
