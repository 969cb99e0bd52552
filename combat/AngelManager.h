#pragma once
// The angel: the scene object "Angel", once in the run scene. The run shows it on one of its four flights
// ("angel_pattern_1" .. "angel_pattern_4"); a tap on it, or its reward button, drops gold, gems, keys and
// potions, and during a boss fight the third tap of a flight gives the meteor special item and sends the
// angel off at once. Once it has flown off the screen it waits at its start for the next flight.
#include <array>

#include "combat/FrameSwap.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneSingleton.h"
#include "ports/AngelPort.h"
#include "ports/RunPorts.h"

namespace cv {
class Animation;
class Object;
class SpriteRenderer;
class Texture;
} // namespace cv

namespace corvane {

class AngelManager : public cv::Component, public cv::SceneSingleton<AngelManager>, public AngelPort {
    CV_TYPE(AngelManager)
public:
    static constexpr int kFlights = 4;
    static constexpr float kFlightSpeed = 0.9f;
    // Where it waits between flights (stage units); it has flown off at or left of kGoneX.
    static constexpr float kStartX = 760, kStartY = -6, kGoneX = -700;

    // The angel object's parts, as the scene builder makes them.
    struct Refs {
        cv::SpriteRenderer* sprAngel = nullptr;
        cv::Animation* aniAngel = nullptr; // the four flights
        cv::Object* LBButton = nullptr;
        cv::Object* RBButton = nullptr;
    };
    // Its flights start at their own pace (0.9); the angel itself wakes with its first flight, so a pace
    // set before that (closing the angel tip) is kept.
    void SetRefs(const Refs& refs);
    void Connect(const RunPorts& ports) { ports_ = ports; }

    void Awake() override;
    void Update() override;

    // The playback speed of the four flights.
    void ActiveSpeed(float temp);
    void SetAngelSpeed(float speed) override { ActiveSpeed(speed); }
    // The toolkit's press on the angel.
    void OnPress(bool isDown);
    void AngelButtonOK();
    void AngelButtonCancel();
    void DropReward();
    void BossDropReward();
    // One of the two reward buttons, at random.
    void ChangeButtonType() override;
    bool IsCorrectButton(int type) const { return type == typeButton_; }

    bool IsFlying() const;
    int GetCounter() const { return iCounter_; }

private:
    bool IsTapRefused() const;
    void Tap();
    void FlownOff();
    void ShowButtons(bool left, bool right);
    cv::Vec3 Place() const;

    Refs refs_;
    RunPorts ports_;
    FrameSwap frames_;
    std::array<const cv::Texture*, 2> aniTexture_{};
    int typeButton_ = 1; // 1 "LBButton", 2 "RBButton"
    int iCounter_ = 0;   // taps in this flight during a boss fight
};

} // namespace corvane
