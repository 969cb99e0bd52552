/*
 * Drifts the two backdrop quads and sends each back to the right once it has left on the left.
 * Awake copies the quads from the references, Update decides whether the frame scrolls, and Scroll
 * does nothing until both are there. The sky is held and published but not moved.
 */
#include "run/MapManager.h"

#include "platform/core/Math.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/render/SpriteRenderer.h"
#include "run/GameManager.h"

namespace corvane {

CV_DESCRIBE(MapManager) {
    t.Field("Map1", [](MapManager& m) { return m.refs_.Map1; });
    t.Field("Map2", [](MapManager& m) { return m.refs_.Map2; });
    t.Field("MapSky", [](MapManager& m) { return m.refs_.MapSky; });
    t.Field("scrollSpeed", [](MapManager& m) -> float& { return m.scrollSpeed_; });
}

void MapManager::SetRefs(const Refs& refs) {
    refs_ = refs;
    // Also for a component that is already awake: it scrolls the new quads at once.
    Awake();
}

void MapManager::Awake() {
    map1Transform = refs_.Map1;
    map2Transform = refs_.Map2;
}

void MapManager::Update() {
    GameManager* gm = GameManager::Instance();
    // Without a run controller the backdrop drifts on; with one, PAUSE stops it even if the scroll
    // flag is still set.
    if (!gm || (gm->IsScroll() && gm->GetState() != GameState::PAUSE))
        Scroll(cv::Time::DeltaTime());
}

float MapManager::Width(const cv::Object* map) {
    if (!map)
        return cv::kCanvasWidth;
    auto* r = map->GetComponent<cv::SpriteRenderer>();
    float w = r ? r->BoundsSize().x : 0;
    // A zero width would stack the follower on the lead, so the canvas width stands in.
    return w > 0 ? w : cv::kCanvasWidth;
}

void MapManager::Scroll(float dt) {
    if (!map1Transform || !map2Transform)
        return;
    cv::Object* lead =
        map1Transform->localPosition.x <= map2Transform->localPosition.x ? map1Transform : map2Transform;
    cv::Object* other = lead == map1Transform ? map2Transform : map1Transform;
    lead->localPosition.x -= scrollSpeed_ * cv::kLocalUnitsPerWorldUnit * dt;
    // The follower is placed, never moved, so the two can never drift apart and open a seam.
    other->localPosition.x = lead->localPosition.x + Width(lead);
    float w = Width(map1Transform);
    // With quads 1280 wide, a lead at -1281 has its follower at -1 and jumps to 1279; next frame
    // the follower leads.
    if (map1Transform->localPosition.x < -w)
        map1Transform->localPosition.x = map2Transform->localPosition.x + w;
    if (map2Transform->localPosition.x < -w)
        map2Transform->localPosition.x = map1Transform->localPosition.x + w;
}

} // namespace corvane
