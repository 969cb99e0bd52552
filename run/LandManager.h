#pragma once
// The ground: two strips edge to edge that slide left while the world scrolls. Its scroll speed is the
// speed of the world: the spawn clocks and every scrolling object read it from here.
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/SceneSingleton.h"
#include "ports/StageBounds.h"

namespace corvane {

class LandManager : public cv::Component, public cv::SceneSingleton<LandManager> {
    CV_TYPE(LandManager)
public:
    static constexpr float kStripWidth = 1295;

    // The two strips, as the scene builder hands them.
    struct Refs {
        cv::Object* Land1 = nullptr;
        cv::Object* Land2 = nullptr;
    };
    void SetRefs(const Refs& refs) { refs_ = refs; }
    const Refs& GetRefs() const { return refs_; }

    // World units a second.
    float GetScrollSpeed() const { return scrollSpeed_; }
    void SetScrollSpeed(float speed) { scrollSpeed_ = speed; }

    void Update() override;
    // One frame of dt seconds, whatever the scroll flag says.
    void Scroll(float dt);
    // The land speed of the object "LandManager", or 0 when the scene has none.
    static float Speed();

private:
    Refs refs_;
    float scrollSpeed_ = 1;
};

// Scrolling objects (scenery, chests, food, bonfires) ride the ground: moves obj left by speed world
// units a second for dt seconds; true once it has passed the left edge (local x below -700).
bool ScrollWithLand(cv::Object& obj, float speed, float dt);

} // namespace corvane
