/*
 * Plays one clip on an object that carries both a sprite renderer and a widget, and checks that
 * the alpha track reaches both and the texture track reaches the widget.
 */
#include <gtest/gtest.h>

#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/UISprite.h"

namespace {

// Alpha and texture tracks reach the visuals on the animated object.
TEST(AnimatedVisualsTest, AlphaAndTextureTracksDriveSpritesAndWidgets) {
    cv::Engine::Reset();
    cv::Log::SetEcho(false);
    cv::Object* o = cv::Object::Create("Fx");
    auto* renderer = o->AddComponent<cv::SpriteRenderer>();
    auto* sprite = o->AddComponent<cv::UISprite>();
    auto clip = std::make_shared<cv::AnimationClip>();
    clip->name = "Fade";
    clip->length = 1;
    clip->AddTrack("", cv::AnimatedProperty::ALPHA).Key(0, 1).Key(1, 0);
    clip->AddTrack("", cv::AnimatedProperty::TEXTURE)
        .Key(0, std::string("texture/fx/A_1"))
        .Key(0.5f, std::string("texture/fx/A_2"));
    auto* anim = o->AddComponent<cv::Animation>();
    anim->AddClip(clip);
    anim->Play("Fade");
    cv::Engine::RunFrames(45); // 0.75 s
    // At 0.75 s alpha has fallen from 1 to 0.25. The tolerance of 0.03 leaves room for a frame of
    // 1/60 s, which changes alpha by about 0.017.
    EXPECT_NEAR(renderer->color.a, 0.25f, 0.03f);
    EXPECT_NEAR(sprite->color.a, 0.25f, 0.03f);
    // The texture key at 0.5 s has passed, so the second picture is in place.
    EXPECT_EQ(sprite->spriteName, "texture/fx/A_2");
}

} // namespace
