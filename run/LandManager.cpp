/*
 * Moves the two ground strips left and puts whichever has left the view behind the other, so the
 * ground looks endless. Update asks the run controller each frame whether the world scrolls, and
 * Scroll does the step. Speed and ScrollWithLand let other scrolling objects keep the same pace
 * and unit conversion.
 */
#include "run/LandManager.h"

#include "platform/core/Math.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "run/GameManager.h"

namespace corvane {

CV_DESCRIBE(LandManager) {
    t.Field("Land1", [](LandManager& m) { return m.refs_.Land1; });
    t.Field("Land2", [](LandManager& m) { return m.refs_.Land2; });
    t.Field("scrollSpeed", [](LandManager& m) -> float& { return m.scrollSpeed_; });
    t.Field("x",
            [](LandManager& m) -> float { return m.refs_.Land1 ? m.refs_.Land1->localPosition.x : 0.0f; });
}

void LandManager::Update() {
    GameManager* gm = GameManager::Instance();
    if (gm && gm->IsScroll())
        Scroll(cv::Time::DeltaTime());
}

void LandManager::Scroll(float dt) {
    cv::Object* Land1 = refs_.Land1;
    cv::Object* Land2 = refs_.Land2;
    if (!Land1 || !Land2)
        return;
    float step = scrollSpeed_ * cv::kLocalUnitsPerWorldUnit * dt;
    Land1->localPosition.x -= step;
    Land2->localPosition.x -= step;
    // Strip 1 first, so strip 2's test already sees strip 1's new place.
    if (Land1->localPosition.x < -kStripWidth)
        Land1->localPosition.x = Land2->localPosition.x + kStripWidth;
    // Placing it relative to the other strip keeps the overshoot: strip 2 at -1300 with strip 1 at
    // -5 goes to 1290, leaving no gap.
    if (Land2->localPosition.x < -kStripWidth)
        Land2->localPosition.x = Land1->localPosition.x + kStripWidth;
}

float LandManager::Speed() {
    if (LandManager* land = Instance())
        return land->scrollSpeed_;
    // Covers a land object that is in the scene while no instance is registered.
    if (cv::Object* obj = cv::Object::Find("LandManager"))
        if (auto* land = obj->GetComponent<LandManager>())
            return land->scrollSpeed_;
    return 0;
}

bool ScrollWithLand(cv::Object& obj, float speed, float dt) {
    obj.localPosition.x -= speed * cv::kLocalUnitsPerWorldUnit * dt;
    return obj.localPosition.x < kDespawnX;
}

} // namespace corvane
