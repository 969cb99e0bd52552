/*
 * Checks how rigid bodies turn forces, gravity and drag into velocity, and velocity into movement.
 * A force or impulse changes the velocity at once, but the position follows only in a fixed step,
 * which the tests trigger by running engine frames. Velocities are in world units per second and
 * positions in local units, 360 to one world unit, so most expected distances carry that factor.
 * Engine and physics state is global, so the fixture resets the engine and installs physics before
 * each test.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace {

using namespace cv;

// At time scale 1 a frame of this length runs exactly one fixed step, so frames can be counted as
// steps.
constexpr float kStep = 0.02f;

// Counts the fixed steps that reach its object, which tells a step that never ran from one that
// ran and moved nothing.
class StepCounter : public Component {
public:
    int steps = 0;
    void FixedUpdate() override { ++steps; }
};

class BodyTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        Physics::Install();
        Log::SetEcho(false);
    }
    // Gravity is switched off so that velocity changes only through what the test does. The object
    // belongs to the engine and is gone after Engine::Reset, so the returned pointer must not be
    // kept beyond that.
    Rigidbody* MakeBody(Vec3 at = {}) {
        Object* o = Object::Create("Body");
        o->localPosition = at;
        Rigidbody* b = o->AddComponent<Rigidbody>();
        b->useGravity = false;
        return b;
    }
};

// The expected change is force × 0.02 / mass: -200 on a mass of 0.5 gives -8.
TEST_F(BodyTest, ForceChangesVelocityByForceTimesStepOverMass) {
    struct Case {
        Vec3 force;
        float mass;
        Vec3 dv;
    };
    const Case cases[] = {
        {{100, -120, 0}, 1, {2.0f, -2.4f, 0}}, // the meteor push
        {{300, 0, 0}, 2, {3.0f, 0, 0}},
        {{-200, 0, 0}, 0.5f, {-8.0f, 0, 0}},
        {{30, 300, 0}, 1, {0.6f, 6.0f, 0}},
    };
    for (const Case& c : cases) {
        Rigidbody* b = MakeBody();
        b->mass = c.mass;
        // A velocity other than zero at the start shows that the force is added to it and does not
        // replace it.
        b->velocity = {1, 1, 0};
        b->AddForce(c.force);
        EXPECT_NEAR(b->velocity.x, 1 + c.dv.x, 1e-5f) << c.force.x;
        EXPECT_NEAR(b->velocity.y, 1 + c.dv.y, 1e-5f) << c.force.y;
    }
}

// An impulse takes no step length: 8 on a mass of 4 changes the velocity by 2 at once.
TEST_F(BodyTest, ImpulseChangesVelocityByImpulseOverMass) {
    Rigidbody* b = MakeBody();
    b->mass = 4;
    b->AddImpulse({8, -2, 0});
    EXPECT_FLOAT_EQ(b->velocity.x, 2.0f);
    EXPECT_FLOAT_EQ(b->velocity.y, -0.5f);
}

TEST_F(BodyTest, ForceAddsToTheVelocityAtOnceAndMovesTheBodyAtTheNextStep) {
    Rigidbody* b = MakeBody({10, 20, -3});
    // The force gives 100 × 0.02 = 2 world units per second, yet x stays 10 until the frame runs
    // and then becomes 24.4.
    b->AddForce({100, 0, 0});
    EXPECT_FLOAT_EQ(b->gameObject->localPosition.x, 10);
    Engine::Frame(kStep);
    // 2 world units / s for one step: 2 × 360 × 0.02 local units.
    EXPECT_NEAR(b->gameObject->localPosition.x, 10 + 2 * 360 * kStep, 1e-3f);
    EXPECT_FLOAT_EQ(b->gameObject->localPosition.y, 20);
    EXPECT_FLOAT_EQ(b->gameObject->localPosition.z, -3);
}

TEST_F(BodyTest, GravityPullsOnlyWhenOn) {
    Rigidbody* on = MakeBody();
    on->useGravity = true;
    Rigidbody* off = MakeBody();
    Rigidbody* half = MakeBody();
    half->useGravity = true;
    half->gravityScale = 0.5f;
    Engine::Frame(kStep);
    EXPECT_NEAR(on->velocity.y, -9.81f * kStep, 1e-6f);
    // Velocity first, then position: the body has already fallen one step at the new speed.
    EXPECT_NEAR(on->gameObject->localPosition.y, -9.81f * kStep * 360 * kStep, 1e-4f);
    EXPECT_EQ(off->velocity.y, 0);
    EXPECT_EQ(off->gameObject->localPosition.y, 0);
    EXPECT_NEAR(half->velocity.y, -9.81f * 0.5f * kStep, 1e-6f);

    // With the frame above this makes 50 steps of 0.02, one second in all.
    Engine::RunFrames(49, kStep);
    EXPECT_NEAR(on->velocity.y, -9.81f, 1e-3f); // one second of fall
}

TEST_F(BodyTest, DragDividesTheVelocityEveryStep) {
    Rigidbody* b = MakeBody();
    b->drag = 3;
    b->velocity = {2, -1, 0};
    float expectedX = 2, expectedY = -1, travelled = 0;
    for (int i = 0; i < 10; ++i) {
        Engine::Frame(kStep);
        // The divisor is 1 + 3 × 0.02 = 1.06, so x goes from 2 to about 1.887 in the first step.
        // The distance is added after the division because the body moves at the velocity already
        // slowed: about 13.58 units in that step, not 14.4.
        expectedX /= 1 + 3 * kStep;
        expectedY /= 1 + 3 * kStep;
        travelled += expectedX * 360 * kStep;
        ASSERT_NEAR(b->velocity.x, expectedX, 1e-5f) << "step " << i;
        ASSERT_NEAR(b->velocity.y, expectedY, 1e-5f) << "step " << i;
    }
    EXPECT_NEAR(b->gameObject->localPosition.x, travelled, 1e-2f);
}

// A kinematic body keeps the velocity it was given, but neither gravity nor a force changes it and
// it does not move the object.
TEST_F(BodyTest, KinematicBodyIsNotMovedAndIgnoresForces) {
    Rigidbody* b = MakeBody({5, 5, 0});
    b->isKinematic = true;
    b->useGravity = true;
    b->velocity = {1, 1, 0};
    b->AddForce({500, 500, 0});
    Engine::RunFrames(10, kStep);
    EXPECT_EQ(b->gameObject->localPosition, (Vec3{5, 5, 0}));
    EXPECT_EQ(b->velocity, (Vec3{1, 1, 0}));
}

TEST_F(BodyTest, NothingMovesAtTimeScaleZero) {
    Rigidbody* b = MakeBody();
    b->useGravity = true;
    b->velocity = {1, 0, 0};
    auto* counter = b->gameObject->AddComponent<StepCounter>();
    Time::SetTimeScale(0);
    // Two real seconds pass here, but at scale 0 no game time builds up and no step comes due.
    Engine::RunFrames(120, 1.0 / 60.0);
    EXPECT_EQ(counter->steps, 0);
    EXPECT_EQ(b->gameObject->localPosition, Vec3{});
    EXPECT_EQ(b->velocity, (Vec3{1, 0, 0}));
}

TEST_F(BodyTest, AtTimeScaleOneFifthAStepRunsEveryTenthOfARealSecond) {
    Rigidbody* b = MakeBody();
    b->velocity = {1, 0, 0};
    auto* counter = b->gameObject->AddComponent<StepCounter>();
    Time::SetTimeScale(0.2f);
    // Five frames add 5 × 0.2 / 60 = 0.0167 seconds of game time, less than one step; the sixth
    // reaches 0.02.
    Engine::RunFrames(5, 1.0 / 60.0);
    EXPECT_EQ(counter->steps, 0);
    EXPECT_EQ(b->gameObject->localPosition.x, 0);
    Engine::Frame(1.0 / 60.0);
    EXPECT_EQ(counter->steps, 1);
    EXPECT_NEAR(b->gameObject->localPosition.x, 360 * kStep, 1e-4f);
    Engine::RunFrames(54, 1.0 / 60.0); // one real second in all
    EXPECT_EQ(counter->steps, 10);
    EXPECT_NEAR(b->gameObject->localPosition.x, 10 * 360 * kStep, 1e-3f);
}

// The body keeps its velocity while it is inactive or disabled. After the last switch it moves by
// one step's 7.2 units, so the skipped frames are not made up for.
TEST_F(BodyTest, InactiveOrDisabledBodyIsNotIntegrated) {
    Rigidbody* b = MakeBody();
    b->velocity = {1, 0, 0};
    b->gameObject->SetActive(false);
    Engine::RunFrames(5, kStep);
    EXPECT_EQ(b->gameObject->localPosition.x, 0);
    b->gameObject->SetActive(true);
    b->SetEnabled(false);
    Engine::RunFrames(5, kStep);
    EXPECT_EQ(b->gameObject->localPosition.x, 0);
    b->SetEnabled(true);
    Engine::Frame(kStep);
    EXPECT_NEAR(b->gameObject->localPosition.x, 360 * kStep, 1e-4f);
}

TEST_F(BodyTest, ChildBodyMovesInRootUnitsWhateverItsParentsScale) {
    Object* pool = Object::Create("StagePool");
    pool->localScale = {2, 2, 1};
    pool->localPosition = {100, 0, 0};
    Object* coin = Object::Create("Coin", pool);
    auto* b = coin->AddComponent<Rigidbody>();
    b->useGravity = false;
    // The coin moves 7.2 units in root space, which is 3.6 in the coordinates of a parent scaled
    // by 2.
    b->velocity = {1, 0, 0};
    Engine::Frame(kStep);
    EXPECT_NEAR(coin->GetPosition().x, 100 + 360 * kStep, 1e-3f);
    EXPECT_NEAR(coin->localPosition.x, 360 * kStep / 2, 1e-3f);
}

TEST_F(BodyTest, ResetLeavesAnEmptyWorld) {
    for (int i = 0; i < 3; ++i) {
        Object* o = Object::Create("Thing");
        o->AddComponent<Rigidbody>();
        o->AddComponent<BoxCollider>();
    }
    Object* hidden = Object::Create("Hidden");
    hidden->AddComponent<BoxCollider>();
    hidden->SetActive(false);
    // The hidden object's collider is not counted, so the number is three and not four.
    EXPECT_EQ(Physics::ColliderCount(), 3u);
    EXPECT_EQ(Physics::BodyCount(), 3u);
    // The reset frees the objects, so no earlier pointer may be used from here on; physics is
    // installed again afterwards, as in SetUp.
    Engine::Reset();
    Physics::Install();
    EXPECT_EQ(Physics::ColliderCount(), 0u);
    EXPECT_EQ(Physics::BodyCount(), 0u);
    Engine::RunFrames(3, kStep); // a step over freed objects would crash here
    EXPECT_EQ(Physics::ContactCount(), 0u);
}

} // namespace
