// The small motion components of scenery props.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "run/FireParticles4.h"
#include "run/RandomPosition.h"
#include "run/Rotation_Ani.h"

namespace {

using namespace corvane;

// Checks three small components, each on a bare object in an empty scene, by stepping the engine
// with fixed frame times so that the sway, the angle or the lifetime can be worked out by hand.
// Engine and input are reset before each test, so game time and touches start afresh.
class MotionTest : public ::testing::Test {
protected:
    // The scene must be registered before it can be loaded by name. Physics is installed because a
    // press has to find a collider in the last test.
    void SetUp() override {
        cv::Engine::Reset();
        cv::Input::Reset();
        cv::Log::SetEcho(false);
        cv::Physics::Install();
        cv::SceneManager::Register("Empty", [](cv::Scene&) {});
        cv::SceneManager::LoadSceneImmediate("Empty");
    }
};

TEST_F(MotionTest, RandomPositionSwaysEachAxisOnItsOwnPhaseScaledByTheFrameTimeSquared) {
    cv::Object* prop = cv::Object::Create("Prop");
    auto* sway = prop->AddComponent<RandomPosition>();
    sway->x = 10;
    sway->y = 0;
    sway->z = 0;
    cv::Random::Script({1.5}); // rangeX; y and z have empty ranges
    cv::Engine::Frame(0.1);
    cv::Random::ClearScript();
    EXPECT_FLOAT_EQ(sway->rangeX, 1.5f);
    // One frame of 0.1 s at game time 0.1: sin(0.1 + 1.5) × 10 × 0.01.
    EXPECT_NEAR(prop->localPosition.x, std::sin(0.1f + 1.5f) * 10 * 0.01f, 1e-5);
    EXPECT_FLOAT_EQ(prop->localPosition.y, 0);
}

TEST_F(MotionTest, RotationAniTurnsEightDegreesAFrame) {
    cv::Object* coin = cv::Object::Create("Coin");
    coin->AddComponent<Rotation_Ani>();
    cv::Engine::RunFrames(46, 0.02);
    // 45 frames make exactly one turn, so the 46th shows the wrap: 368 degrees become 8.
    EXPECT_FLOAT_EQ(coin->localEulerAngles.y, std::fmod(46 * 8.0f, 360.0f));
}

TEST_F(MotionTest, FireParticles4LeavesACopyWhereAPressMeetsAColliderForTwelveSeconds) {
    cv::Object* target = cv::Object::Create("Target");
    target->localPosition = {100, 50, 0};
    target->AddComponent<cv::BoxCollider>()->size = {80, 80};
    auto* spawner = cv::Object::Create("Spawner")->AddComponent<FireParticles4>();
    cv::ObjectTemplate sparkle{"Sparkle", true, {}};
    spawner->ParticleA = &sparkle;
    cv::Engine::Frame(0.02);
    cv::Input::BeginFrame();
    // Measured from the canvas centre, this touch is at (110, 40), inside the target's box of 60
    // to 140 by 10 to 90. The copy is expected at that point, not at the target's centre.
    cv::Input::FeedTouch(0, cv::TouchPhase::BEGAN, {640 + 110, 360 + 40}); // on the target
    cv::Engine::Frame(0.02);
    cv::Input::BeginFrame();
    cv::Input::FeedTouch(1, cv::TouchPhase::BEGAN, {640 + 110, 360 + 40}); // not the primary finger
    cv::Input::FeedTouch(0, cv::TouchPhase::ENDED, {10, 10});
    cv::Engine::Frame(0.02);
    cv::Input::BeginFrame();
    cv::Object* copy = cv::Object::Find("Sparkle(Clone)");
    ASSERT_NE(copy, nullptr);
    EXPECT_FLOAT_EQ(copy->GetPosition().x, 110);
    EXPECT_FLOAT_EQ(copy->GetPosition().y, 40);
    EXPECT_EQ(cv::Object::FindAllActive("Sparkle(Clone)").size(), 1u);
    // 550 frames of 0.02 s are 11 s, so the copy is still there; 60 more add 1.2 s and pass the
    // twelve.
    cv::Engine::RunFrames(11 * 50, 0.02);
    EXPECT_NE(cv::Object::Find("Sparkle(Clone)"), nullptr);
    cv::Engine::RunFrames(60, 0.02);
    EXPECT_EQ(cv::Object::Find("Sparkle(Clone)"), nullptr);
}

} // namespace
