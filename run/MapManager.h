#pragma once
// The backdrop: two quads edge to edge drifting left, slower than the ground. In the menu, where there is
// no run, it drifts all the time.
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/SceneSingleton.h"

namespace corvane {

class MapManager : public cv::Component, public cv::SceneSingleton<MapManager> {
    CV_TYPE(MapManager)
public:
    cv::Object* Map1 = nullptr; // the scene objects "Map1" and "Map2", set by the scene builder
    cv::Object* Map2 = nullptr;
    cv::Object* map1Transform = nullptr;
    cv::Object* map2Transform = nullptr;
    float scrollSpeed = 0.1f; // world units a second

    void Awake() override;
    void Update() override;
    void Scroll(float dt);
    // The drawn width of a quad: its texture's width times its x scale (1280 for a stage backdrop).
    static float Width(const cv::Object* map);
};

} // namespace corvane
