/*
 * Moves a bonfire left with the ground, swaps its two pictures, starts the run's break when it
 * crosses the rest window, and gives it back once it is past the despawn edge. Enabling begins a
 * hand-out and clears bReturning_; DeactiveBonfire sets that flag, which halts the movement in
 * Update and blocks a second return, and a coroutine does the hand-back. Connect has to come
 * before Awake, which already reads the ground's speed through the ports.
 */
#include "combat/BonfireManager.h"

#include "combat/BonfireRest.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/res/Resources.h"
#include "platform/ui/UITexture.h"
#include "ports/StageBounds.h"

namespace corvane {
namespace {

constexpr const char* kStateNames[] = {"READY", "MOVE"};

} // namespace

std::span<const char* const> EnumValueNames(BonfireState) { return kStateNames; }

CV_DESCRIBE(BonfireManager) {
    using B = BonfireManager;
    t.Field("bonfireState", [](B& b) -> BonfireState& { return b.bonfireState_; });
    t.Field("speed", [](B& b) -> float& { return b.speed_; });
    t.Field("aniSpeed", [](B& b) -> float& { return b.frames_.SpeedField(); });
    t.Field("delayTime", [](B& b) -> float& { return b.frames_.DelayField(); });
    t.Field("aniKey", [](B& b) -> int& { return b.frames_.KeyField(); });
    t.Field("isPass", [](B& b) -> bool& { return b.isPass_; });
    t.Field("myTransform", [](B& b) { return b.gameObject; });
    t.Method("UpdateSpeed", &B::UpdateSpeed);
    t.Method("DeactiveBonfire", &B::DeactiveBonfire);
}

void BonfireManager::Awake() {
    bonfireTexture_ = {cv::Resources::LoadTexture("texture/bonfire/bonfire_1"),
                       cv::Resources::LoadTexture("texture/bonfire/bonfire_2")};
    UpdateSpeed();
}

void BonfireManager::OnEnable() {
    // A new hand-out: the spawner has placed it and cleared its passed flag.
    bReturning_ = false;
    bonfireState_ = BonfireState::MOVE;
}

// The speed is a copy: a later change of the ground's speed has no effect here until this is
// called again.
void BonfireManager::UpdateSpeed() { speed_ = ports_.run->GetLandSpeed(); }

void BonfireManager::Update() {
    // The pictures are stepped before the scroll check, so the fire keeps burning while the ground
    // stands still.
    if (const int shown = frames_.Step(cv::Time::DeltaTime()); shown >= 0)
        if (auto* picture = gameObject->GetComponentInChildren<cv::UITexture>(true))
            picture->SetTexture(bonfireTexture_[static_cast<std::size_t>(shown)]);
    if (!ports_.run->IsScroll() || bReturning_)
        return;
    const float before = gameObject->localPosition.x;
    gameObject->localPosition.x -= speed_ * cv::kLocalUnitsPerWorldUnit * cv::Time::DeltaTime();
    const float after = gameObject->localPosition.x;
    if (!isPass_ && BonfireRest::Reaches(before, after)) {
        isPass_ = true;
        ports_.run->ActiveBreakTime();
    }
    if (after < kDespawnX) {
        isPass_ = false;
        DeactiveBonfire();
    }
}

void BonfireManager::DeactiveBonfire() {
    if (bReturning_)
        return;
    bReturning_ = true;
    // The hand-out number is read now, before the wait, so the push names the hand-out that is
    // ending.
    StartCoroutine(ReturnToPool(ports_.pools->GetBonfirePool().NumberOf(gameObject)));
}

cv::Routine BonfireManager::ReturnToPool(uint64_t handOut) {
    co_await cv::WaitSeconds(0);
    bonfireState_ = BonfireState::READY;
    // Number 0 means there is no hand-out to end, so the object is only switched off.
    if (handOut != 0)
        ports_.pools->GetBonfirePool().push(gameObject, handOut);
    else
        gameObject->SetActive(false);
}

} // namespace corvane
