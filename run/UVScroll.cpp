/*
 * Slides a texture across its renderer by adding a time-scaled rate to a stored offset. OnEnable
 * starts an endless routine that wakes at the end of each frame and calls Step, unless a
 * GameManager exists and its scroll flag is off. Start measures the renderer for the distance that
 * each Step adds.
 */
#include "run/UVScroll.h"

#include <cmath>

#include "platform/core/Object.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/render/SpriteRenderer.h"
#include "run/GameManager.h"

namespace corvane {

CV_DESCRIBE(UVScroll) {
    t.Field("materialIndex", &UVScroll::materialIndex);
    t.Field("textureName", &UVScroll::textureName);
    t.Field("distance", &UVScroll::distance);
    t.Field("moveUnitDistance", &UVScroll::moveUnitDistance);
    t.Field("uvOffset.x", [](UVScroll& s) -> float& { return s.uvOffset.x; });
    t.Field("uvOffset.y", [](UVScroll& s) -> float& { return s.uvOffset.y; });
    t.Field("uvAnimationRate.x", [](UVScroll& s) -> float& { return s.uvAnimationRate.x; });
    t.Field("uvAnimationRate.y", [](UVScroll& s) -> float& { return s.uvAnimationRate.y; });
    t.Method("GetSpeed", &UVScroll::GetSpeed);
    t.Method("GetSpeedRate", &UVScroll::GetSpeedRate);
    t.Method("GetUnitDistance", &UVScroll::GetUnitDistance);
    t.Method("GetDistance", &UVScroll::GetDistance);
    t.Method("SetSpeed", &UVScroll::SetSpeed);
}

float UVScroll::BoundsWidth() const {
    // Without a sprite renderer the width is 0, and so are the speed and the unit distance.
    auto* r = gameObject->GetComponent<cv::SpriteRenderer>();
    return r ? r->BoundsSize().x : 0;
}

void UVScroll::Start() { moveUnitDistance = std::fabs(BoundsWidth() * uvAnimationRate.x); }

// Deactivation stops the routine; it starts again with the object.
void UVScroll::OnEnable() { StartCoroutine(ScrollAtEndOfFrame()); }

float UVScroll::GetSpeed() const { return BoundsWidth() * uvAnimationRate.x; }

float UVScroll::GetUnitDistance() const { return std::fabs(GetSpeed()); }

void UVScroll::Step(float dt) {
    speed = uvAnimationRate * dt;
    uvOffset = uvOffset + speed;
    // Past 1 the offset starts over: 0.99 plus a step of 0.02 gives 1.01, which becomes 0.
    if (uvOffset.x > 1)
        uvOffset.x = 0;
    auto* r = gameObject->GetComponent<cv::SpriteRenderer>();
    if (r && r->enabled())
        r->SetTextureOffset(textureName, uvOffset);
    distance += moveUnitDistance;
}

cv::Routine UVScroll::ScrollAtEndOfFrame() {
    for (;;) {
        co_await cv::EndOfFrame();
        // Looked up anew each frame, so a manager that appears or goes while the routine runs is
        // noticed.
        GameManager* gm = GameManager::Instance();
        if (!gm || gm->IsScroll())
            Step(cv::Time::DeltaTime());
    }
}

} // namespace corvane
