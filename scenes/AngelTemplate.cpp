#include "scenes/AngelTemplate.h"

#include <memory>
#include <string>

#include "combat/AngelManager.h"
#include "platform/anim/Animation.h"
#include "platform/core/Object.h"
#include "platform/physics/Collider.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "scenes/MainSceneWidgets.h"

namespace corvane {
namespace {

using namespace mainscene;

// In front of the monsters and the hero (smaller z is nearer).
constexpr float kAngelZ = -8;
constexpr float kEndX = -720; // past the left edge: the flight is over
constexpr cv::Vec2 kPressSize{130, 130};

// The heights a flight passes through, evenly in time, from its start at the right edge.
constexpr int kHeights = 5;
struct Flight {
    float seconds;
    float heights[kHeights];
};
constexpr Flight kFlights[AngelManager::kFlights] = {
    {8.0f, {AngelManager::kStartY, 40, -20, 50, 0}},     // a gentle wave
    {9.0f, {AngelManager::kStartY, 120, 210, 120, 20}},  // a high arc
    {8.5f, {AngelManager::kStartY, -90, -40, 90, 160}},  // a swoop, then up
    {9.0f, {AngelManager::kStartY, 150, -50, 150, -30}}, // a zigzag
};

std::shared_ptr<cv::AnimationClip> FlightClip(int n, const Flight& f) {
    auto clip = std::make_shared<cv::AnimationClip>("angel_pattern_" + std::to_string(n), f.seconds);
    clip->AddTrack("", cv::AnimatedProperty::POSITION_X).Key(0, AngelManager::kStartX).Key(f.seconds, kEndX);
    auto& y = clip->AddTrack("", cv::AnimatedProperty::POSITION_Y);
    for (int i = 0; i < kHeights; ++i)
        y.Key(f.seconds * static_cast<float>(i) / (kHeights - 1), f.heights[i]);
    return clip;
}

cv::Object* RewardButton(const char* name, cv::Object* angel, float x, const char* mark) {
    cv::Object* b = Node(name, angel, {x, 96, -0.5f});
    AddSprite(b, "button_round", {64, 64}, DEPTH_BUTTON);
    AddLabel(Node("Label", b, {0, 0, -0.1f}), "", 24, mark);
    auto* button = b->AddComponent<cv::UIButton>();
    button->onClick = {angel, "AngelButtonOK", {}};
    b->SetActive(false);
    return b;
}

} // namespace

AngelManager* BuildAngel(cv::Object* world) {
    cv::Object* o = Node("Angel", world, {AngelManager::kStartX, AngelManager::kStartY, kAngelZ});
    // The flights first: each frame the pose is applied before the angel looks where it is.
    auto* anim = o->AddComponent<cv::Animation>();
    for (int n = 1; n <= AngelManager::kFlights; ++n)
        anim->AddClip(FlightClip(n, kFlights[n - 1]));
    auto* sprite = o->AddComponent<cv::SpriteRenderer>();
    sprite->SetTexture("texture/character/Angel_1");

    o->AddComponent<cv::BoxCollider>()->size = kPressSize;
    auto* press = o->AddComponent<cv::UIButton>();
    press->onPress = {o, "OnPress", {true}};
    press->onRelease = {o, "OnPress", {false}};
    press->hitSize = kPressSize;
    press->pressedTint = {1, 1, 1, 1};

    cv::Object* left = RewardButton("LBButton", o, -70, "LB");
    cv::Object* right = RewardButton("RBButton", o, 70, "RB");
    auto* angel = o->AddComponent<AngelManager>();
    angel->SetRefs({sprite, anim, left, right});
    o->SetActive(false);
    return angel;
}

} // namespace corvane
