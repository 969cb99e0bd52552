// World visuals: sprite renderers, particle emission over time, trails that clear at time -1.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/backend/null/NullBackends.h"
#include "platform/backend/null/NullRenderBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/render/Backend.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "platform/res/Texture.h"
#include "platform/ui/UISprite.h"

namespace {

using namespace cv;

// Checks how world visuals turn objects into quads, particles and trail points as frames pass. The
// fixture resets the shared engine, installs null backends and makes Display::RenderFrame the
// renderer, so an Engine::Frame both advances time and records a draw list. Drawn() reads the list
// of the last frame. A test builds its objects, runs frames of a known length and compares counts,
// sizes and positions with values worked out by hand.
class WorldVisualsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The engine's state is shared by the whole test program, so it is reset first and objects
        // of an earlier test cannot add to this one's draw list.
        Engine::Reset();
        Log::SetEcho(false);
        backends = NullBackends::Install();
        Engine::SetRenderer(&Display::RenderFrame);
    }
    const std::vector<DrawItem>& Drawn() const { return backends.render->LastFrame().Items(); }
    NullBackends backends;
};

TEST_F(WorldVisualsTest, SpriteSizeIsTheTextureTimesTheScaleWithItsTextureOffset) {
    Texture tex;
    tex.path = "texture/back/Sky";
    tex.width = 64;
    tex.height = 32;
    Object* parent = Object::Create("Stage");
    // Scales multiply down the tree: x is 2 * 1.5 = 3 and y is 1 * 3 = 3, so the 64 by 32 texture
    // is drawn 192 by 96.
    parent->localScale = {2, 1, 1};
    Object* obj = Object::Create("Sky", parent);
    obj->localScale = {1.5f, 3, 1};
    obj->localPosition = {10, 20, 4};
    auto* r = obj->AddComponent<SpriteRenderer>();
    r->texture = &tex;
    r->SetTextureOffset("_MainTex", {0.25f, 0});
    Engine::Frame(1.0 / 60);
    ASSERT_EQ(Drawn().size(), 1u);
    const DrawQuad& q = Drawn()[0].quad;
    EXPECT_EQ(q.texture, &tex);
    EXPECT_FLOAT_EQ(q.size.x, 64 * 3.0f);
    EXPECT_FLOAT_EQ(q.size.y, 32 * 3.0f);
    // The parent's scale also stretches the child's position: 10 * 2 = 20.
    EXPECT_FLOAT_EQ(q.center.x, 20);
    EXPECT_FLOAT_EQ(q.uvOffset.x, 0.25f);
    EXPECT_FLOAT_EQ(Drawn()[0].key.z, 4);
    EXPECT_FLOAT_EQ(r->BoundsSize().x, 192);
    // A disabled renderer adds no quad, though the frame is still rendered.
    r->SetEnabled(false);
    Engine::Frame(1.0 / 60);
    EXPECT_TRUE(Drawn().empty());
}

TEST_F(WorldVisualsTest, EmissionCountFollowsTheRateOverGameTime) {
    struct Case {
        float rate;
        int frames;
        double delta;
        int expected;
    };
    // The expected count is rate * frames * delta, for example 30 * 30 / 60 = 15. Equality is
    // exact, so the fractions gathered frame by frame must not lose a particle to rounding.
    for (Case c : {Case{10, 60, 1.0 / 60, 10}, Case{30, 30, 1.0 / 60, 15}, Case{5, 10, 0.1, 5},
                   Case{0, 60, 1.0 / 60, 0}}) {
        SCOPED_TRACE(c.rate);
        Engine::Reset();
        auto* ps = Object::Create("Sparks")->AddComponent<ParticleSystem>();
        ps->emissionRate = c.rate;
        // No case runs longer than a second, so nothing dies and the count equals what was
        // emitted.
        ps->startLifetime = 100;
        Engine::RunFrames(c.frames, c.delta);
        EXPECT_EQ(ps->particleCount(), c.expected);
    }
}

TEST_F(WorldVisualsTest, ParticlesStandStillWhileThePauseHoldsTime) {
    auto* ps = Object::Create("Sparks")->AddComponent<ParticleSystem>();
    ps->emissionRate = 10;
    ps->startLifetime = 100;
    // At scale 0 game time does not advance, so 60 frames add nothing towards the next particle.
    Time::SetTimeScale(0);
    Engine::RunFrames(60);
    EXPECT_EQ(ps->particleCount(), 0);
    Time::SetTimeScale(1);
    Engine::RunFrames(60);
    // One second at rate 10 gives 10. A larger count would mean that the paused second was made up
    // for afterwards.
    EXPECT_EQ(ps->particleCount(), 10);
}

TEST_F(WorldVisualsTest, StopLetsParticlesLiveOutClearRemovesThem) {
    auto* ps = Object::Create("Sparks")->AddComponent<ParticleSystem>();
    ps->emissionRate = 20;
    ps->startLifetime = 0.5f;
    Engine::RunFrames(30, 1.0 / 60); // 0.5 s: ten emitted, none old enough to die
    EXPECT_EQ(ps->particleCount(), 10);
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    // At 0.6 s the particles born in the first 0.1 s are past their 0.5 s, while the later ones
    // still live; none is added after Stop.
    Engine::RunFrames(6, 1.0 / 60);
    EXPECT_GT(ps->particleCount(), 0);
    EXPECT_LT(ps->particleCount(), 10);
    // Another 0.5 s outlasts even the particle emitted just before Stop.
    Engine::RunFrames(30, 1.0 / 60);
    EXPECT_EQ(ps->particleCount(), 0);
    ps->Play();
    Engine::RunFrames(15, 1.0 / 60);
    // 15 frames are 0.25 s, and 0.25 * 20 = 5, so emission resumes at its normal rate.
    EXPECT_EQ(ps->particleCount(), 5);
    // Clear empties the system but leaves it playing, whereas Stop does the opposite.
    ps->Clear();
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isPlaying());
}

TEST_F(WorldVisualsTest, AOneShotSystemEmitsForItsDurationOnly) {
    auto* ps = Object::Create("Burst")->AddComponent<ParticleSystem>();
    ps->loop = false;
    ps->duration = 0.5f;
    ps->emissionRate = 10;
    ps->startLifetime = 100;
    // The run lasts 2 s but the duration is 0.5 s, so 0.5 * 10 = 5 are emitted; the long lifetime
    // keeps them countable.
    Engine::RunFrames(120, 1.0 / 60);
    EXPECT_EQ(ps->particleCount(), 5);
}

TEST_F(WorldVisualsTest, ParticlesFallAndFadeAndTheSameSeedGivesTheSameFlight) {
    auto make = [](uint64_t seed) {
        auto* ps = Object::Create("Rain")->AddComponent<ParticleSystem>();
        ps->randomSeed = seed;
        // With no rate, Emit(3) is the one source of particles. With no start speed, their first
        // velocity comes from the seeded jitter alone.
        ps->emissionRate = 0;
        ps->startSpeed = 0;
        ps->speedJitter = 50;
        ps->gravityModifier = 1;
        ps->startLifetime = 10;
        ps->Emit(3);
        return ps;
    };
    ParticleSystem* a = make(7);
    ParticleSystem* b = make(7);
    a->Simulate(0.5f);
    b->Simulate(0.5f);
    ASSERT_EQ(a->particleCount(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(a->particles()[i].position, b->particles()[i].position);
        // Half a second of gravity gives -9.81 * 360 * 0.5 = -1765.8. The jitter can add up to 50
        // upwards, and 51 leaves a little room for rounding.
        EXPECT_LT(a->particles()[i].velocity.y, -9.81f * 360 * 0.5f + 51);
    }
    // Simulate moved the systems by hand, so the list is drawn directly, without a frame that
    // would age them further.
    Display::RenderFrame();
    ASSERT_EQ(Drawn().size(), 6u);
    // Alpha falls evenly with age: 0.5 s of a 10 s life leaves 1 - 0.05 = 0.95.
    EXPECT_NEAR(Drawn()[0].quad.tint.a, 0.95f, 1e-4);
}

TEST_F(WorldVisualsTest, ParticlesDoNotTouchTheGamesRandomDraws) {
    auto* ps = Object::Create("Sparks")->AddComponent<ParticleSystem>();
    ps->emissionRate = 100;
    uint64_t before = Random::DrawCount();
    Engine::RunFrames(30);
    EXPECT_GT(ps->particleCount(), 0);
    // Emission must draw from a source other than the game's, or showing effects would shift the
    // results of later game draws.
    EXPECT_EQ(Random::DrawCount(), before);
}

TEST_F(WorldVisualsTest, TrailFollowsTheObjectAndForgetsOldPoints) {
    Object* obj = Object::Create("Fireball");
    auto* trail = obj->AddComponent<TrailRenderer>();
    trail->SetTime(0.5f);
    for (int i = 0; i < 10; ++i) {
        obj->localPosition.x += 20;
        Engine::Frame(0.02);
    }
    // Ten frames take 0.2 s, less than the trail's 0.5 s, so no point has expired.
    EXPECT_EQ(trail->positionCount(), 10);
    // A piece joins two neighbouring points, so ten points give nine, each as long as one frame's
    // move of 20.
    EXPECT_EQ(Drawn().size(), 9u);
    EXPECT_FLOAT_EQ(Drawn().back().quad.size.x, 20);
    // Standing still for longer than the time leaves only the newest point.
    Engine::RunFrames(40, 0.02);
    EXPECT_EQ(trail->positionCount(), 1);
    // A single point has no neighbour to join, so nothing is drawn.
    EXPECT_TRUE(Drawn().empty());
}

TEST_F(WorldVisualsTest, TrailTimeMinusOneClearsAndAMovedObjectShowsNoStreak) {
    Object* obj = Object::Create("Effect");
    auto* trail = obj->AddComponent<TrailRenderer>();
    trail->SetTime(1);
    for (int i = 0; i < 5; ++i) {
        obj->localPosition.x += 30;
        Engine::Frame(0.02);
    }
    ASSERT_EQ(trail->positionCount(), 5);
    // The effect pool's return: clear, let a frame pass, restore the time, hide; later show elsewhere.
    trail->SetTime(-1);
    // The points go within SetTime itself, before another frame runs.
    EXPECT_EQ(trail->positionCount(), 0);
    // The object moves on purpose: while the time is -1, even a moving object gathers no points.
    obj->localPosition.x += 30;
    Engine::Frame(0.02);
    EXPECT_EQ(trail->positionCount(), 0);
    EXPECT_TRUE(Drawn().empty());
    trail->SetTime(1);
    obj->SetActive(false);
    Engine::Frame(0.02);
    // The object is moved while hidden, so its first new point lies at the new place.
    obj->localPosition = {-500, 100, 0};
    obj->SetActive(true);
    Engine::Frame(0.02);
    // A point kept from x = 180 would draw a streak 680 wide to x = -500.
    EXPECT_EQ(trail->positionCount(), 1);
    EXPECT_TRUE(Drawn().empty());
    obj->localPosition.x += 10;
    Engine::Frame(0.02);
    ASSERT_EQ(Drawn().size(), 1u);
    EXPECT_FLOAT_EQ(Drawn()[0].quad.size.x, 10);
}

} // namespace

// Headless and unrecorded, no list is built, but a trail gathers its points and a sprite looks its texture
// up (with its warning) frame by frame as when drawn: the run plays alike either way.
TEST_F(WorldVisualsTest, AFrameWithoutAListAdvancesWhatTheDrawnOneWould) {
    for (bool record : {true, false}) {
        SCOPED_TRACE(record ? "recorded" : "not recorded");
        // Both passes start from a new engine and new backends, so the frame count of 10 belongs
        // to this pass alone.
        Engine::Reset();
        backends = NullBackends::Install();
        backends.render->SetRecordFrames(record);
        Engine::SetRenderer(&Display::RenderFrame);
        // Without this, the warning logged in the recorded pass would satisfy the check in the
        // second one.
        Log::Clear();
        Object* obj = Object::Create("Fireball");
        auto* trail = obj->AddComponent<TrailRenderer>();
        trail->SetTime(0.5f);
        Object::Create("Icon")->AddComponent<UISprite>()->spriteName = "NoSuchPicture";
        for (int i = 0; i < 10; ++i) {
            obj->localPosition.x += 20;
            Engine::Frame(0.02);
        }
        EXPECT_EQ(trail->positionCount(), 10);
        // Frames are counted whether or not their lists are recorded.
        EXPECT_EQ(backends.render->FrameCount(), 10u);
        EXPECT_EQ(Drawn().size(), record ? 9u : 0u); // the trail's pieces; the sprite has no picture
        EXPECT_TRUE(Log::Contains("UISprite: no texture for NoSuchPicture"));
    }
}
