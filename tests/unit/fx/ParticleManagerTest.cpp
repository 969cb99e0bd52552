// The waterfall's particles run only inside the visible band of 1.94 world units either side.
#include <gtest/gtest.h>

#include "combat/ParticleManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/render/ParticleSystem.h"

namespace {

TEST(ParticleManagerTest, WaterfallParticlesRunOnlyInsideTheVisibleBand) {
    cv::Engine::Reset();
    cv::Log::SetEcho(false);
    cv::Object* stage = cv::Object::Create("StagePool");
    stage->localPosition = {100, 0, 0}; // the band is tested on the world position
    cv::Object* waterfall = cv::Object::Create("Waterfall(Clone)", stage);
    waterfall->AddComponent<corvane::ParticleManager>();
    auto* ps = cv::Object::Create("WaterfallParticles", waterfall)->AddComponent<cv::ParticleSystem>();
    struct Case {
        float localX;
        bool playing;
    };
    const Case cases[] = {{850, false}, {598, true},   {599, false},   {0, true},
                          {-798, true}, {-799, false}, {-1200, false}, {-100, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.localX);
        waterfall->localPosition.x = c.localX;
        cv::Engine::Frame(1.0 / 60);
        EXPECT_EQ(ps->isPlaying(), c.playing);
    }
    // Stopped, the drops already falling live out their life.
    waterfall->localPosition.x = 0;
    cv::Engine::RunFrames(30, 1.0 / 60);
    int falling = ps->particleCount();
    ASSERT_GT(falling, 0);
    waterfall->localPosition.x = 900;
    cv::Engine::Frame(1.0 / 60);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_GT(ps->particleCount(), 0);
}

} // namespace
