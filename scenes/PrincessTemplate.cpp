/*
 * Builds the princess with the heart as her child, each with an animation clip made in code. The
 * clips' heights start from the same constants that place the objects, so moving a place moves its
 * animation along. Both objects are switched off separately, so showing the princess does not yet
 * show the heart.
 */
#include "scenes/PrincessTemplate.h"

#include <memory>

#include "combat/HeartManager.h"
#include "combat/PrincessManager.h"
#include "platform/anim/Animation.h"
#include "platform/core/Object.h"
#include "platform/ui/UITexture.h"
#include "scenes/MainSceneWidgets.h"

namespace corvane {
namespace {

using namespace mainscene;

// Below the ending's title, on the panel.
constexpr cv::Vec3 kPrincessPlace{0, -150, -1};
constexpr cv::Vec3 kHeartPlace{0, 100, -0.5f};
constexpr float kJumpSeconds = 0.7f;
constexpr float kHeartSeconds = 1.2f;

// She leaves -150, peaks at -80 after 0.28 s and lands at 0.7 s, so the fall is slower than the
// rise.
cv::AnimationClip JumpClip() {
    cv::AnimationClip clip("princess_jump", kJumpSeconds);
    clip.AddTrack("", cv::AnimatedProperty::POSITION_Y)
        .Key(0, kPrincessPlace.y)
        .Key(kJumpSeconds * 0.4f, kPrincessPlace.y + 70)
        .Key(kJumpSeconds, kPrincessPlace.y);
    return clip;
}

// The heart floats up and fades; its last moment hides it.
cv::AnimationClip HeartClip() {
    cv::AnimationClip clip("heart", kHeartSeconds);
    clip.AddTrack("", cv::AnimatedProperty::POSITION_Y)
        .Key(0, kHeartPlace.y)
        .Key(kHeartSeconds, kHeartPlace.y + 90);
    // Fully visible until 0.72 s, then faded out by 1.2 s, while the height goes from 100 to 190.
    clip.AddTrack("", cv::AnimatedProperty::ALPHA)
        .Key(0, 1)
        .Key(kHeartSeconds * 0.6f, 1)
        .Key(kHeartSeconds, 0);
    // Called by name, so the string must match the method on the heart's object.
    clip.events.push_back({kHeartSeconds, "DisableHeart", {}});
    return clip;
}

} // namespace

PrincessManager* BuildPrincess(cv::Object* realEnding) {
    cv::Object* o = Node("Princess", realEnding, kPrincessPlace);
    cv::UITexture* picture = AddTexture(o, "texture/character/Princess_1", {128, 160}, DEPTH_ICON);
    auto* jump = o->AddComponent<cv::Animation>();
    jump->AddClip(JumpClip());

    cv::Object* heart = Node("Heart", o, kHeartPlace);
    AddTexture(heart, "texture/character/heart", {44, 40}, DEPTH_TEXT);
    auto* heartClip = heart->AddComponent<cv::Animation>();
    heartClip->AddClip(HeartClip());
    heart->AddComponent<HeartManager>();
    heart->SetActive(false);

    auto* princess = o->AddComponent<PrincessManager>();
    princess->SetRefs({picture, jump, heart, nullptr});
    o->SetActive(false);
    return princess;
}

} // namespace corvane
