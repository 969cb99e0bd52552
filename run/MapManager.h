#pragma once
// The backdrop: the far scenery as two quads edge to edge drifting left, slower than the ground, in front
// of a sky that stands still, so that its sun or moon never passes by twice. In the menu, where there is no
// run, it drifts all the time.
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/SceneSingleton.h"

namespace corvane {

class MapManager : public cv::Component, public cv::SceneSingleton<MapManager> {
    CV_TYPE(MapManager)
public:
    // The scene objects "Map1" and "Map2", as the scene builder hands them, and the still sky behind them.
    struct Refs {
        cv::Object* Map1 = nullptr;
        cv::Object* Map2 = nullptr;
        cv::Object* MapSky = nullptr;
    };
    void SetRefs(const Refs& refs);
    const Refs& GetRefs() const { return refs_; }

    // World units a second.
    float GetScrollSpeed() const { return scrollSpeed_; }
    void SetScrollSpeed(float speed) { scrollSpeed_ = speed; }

    void Awake() override;
    void Update() override;
    void Scroll(float dt);
    // The drawn width of a quad: its texture's width times its x scale (1280 for a stage backdrop).
    static float Width(const cv::Object* map);

private:
    Refs refs_;
    cv::Object* map1Transform = nullptr; // the quads that scroll: the references once awake
    cv::Object* map2Transform = nullptr;
    float scrollSpeed_ = 0.1f;
};

} // namespace corvane
