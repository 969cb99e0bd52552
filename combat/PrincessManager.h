#pragma once
// The princess of the good ending: the scene object "Princess", hidden until the ending shows her. Her two
// pictures take turns while she stands; when the ending sequence calls Jump she jumps, a heart rises over
// her at once and every 1.4 s, and 5 s later the ending panel opens, ready for the closing tap a second on.
#include <array>

#include "combat/FrameSwap.h"
#include "platform/core/Component.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneSingleton.h"
#include "ports/PrincessPort.h"
#include "ports/RunPorts.h"

namespace cv {
class Animation;
class Object;
class Texture;
class UITexture;
} // namespace cv

namespace corvane {

class PrincessManager : public cv::Component,
                        public cv::SceneSingleton<PrincessManager>,
                        public PrincessPort {
    CV_TYPE(PrincessManager)
public:
    static constexpr float kHeartInterval = 1.4f;
    static constexpr float kCelebration = 5;
    static constexpr float kTouchDelay = 1;

    struct Refs {
        cv::UITexture* texPrincess = nullptr;
        cv::Animation* aniPrincess = nullptr; // "princess_jump"
        cv::Object* objHeart1 = nullptr;      // the heart, with its own clip
        cv::Object* objHeart2 = nullptr;      // not used
    };
    void SetRefs(const Refs& refs) { refs_ = refs; }
    void Connect(const RunPorts& ports) { ports_ = ports; }

    void Awake() override;
    void Update() override;

    void Jump() override;
    void PlayHeart1();
    void DisableHeart();
    void EndGame();
    void EnableEndingTouch();

private:
    Refs refs_;
    RunPorts ports_;
    FrameSwap frames_;
    std::array<const cv::Texture*, 2> aniTexture_{};
};

} // namespace corvane
