#pragma once
// Scrolls the texture of its object's renderer at the end of every frame (a moving backdrop without
// moving the quad). In the menu it runs all the time; in a run only while the world scrolls.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"
#include "platform/core/Saturating.h"

namespace corvane {

class UVScroll : public cv::Component {
    CV_TYPE(UVScroll)
public:
    int materialIndex = 0;          // this engine's renderers have one material
    cv::Vec2 uvAnimationRate{1, 0}; // texture widths a second
    std::string textureName = "_MainTex";
    cv::Vec2 uvOffset;
    cv::Vec2 speed; // the last frame's step
    float distance = 0;
    float moveUnitDistance = 0;

    void Start() override;
    void OnEnable() override;

    float GetSpeed() const;
    float GetSpeedRate() const { return uvAnimationRate.x; }
    float GetUnitDistance() const;
    int GetDistance() const { return cv::SaturatingCast<int>(distance); }
    void SetSpeed(float x) { uvAnimationRate.x = x; }

    // One step of dt seconds, whatever the scroll flag says.
    void Step(float dt);

private:
    cv::Routine ScrollAtEndOfFrame();
    float BoundsWidth() const;
};

} // namespace corvane
