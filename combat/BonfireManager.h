#pragma once
// A bonfire of endless mode: a pooled object that rides the ground. When the hero reaches it the run rests
// (once per bonfire), and when it has left the screen it goes back to its pool.
#include <array>
#include <cstdint>
#include <span>

#include "combat/FrameSwap.h"
#include "platform/core/Component.h"
#include "platform/core/Reflection.h"
#include "platform/core/Routine.h"
#include "ports/RunPorts.h"

namespace cv {
class Texture;
}

namespace corvane {

enum class BonfireState : int32_t { READY = 0, MOVE = 1 };
std::span<const char* const> EnumValueNames(BonfireState);

class BonfireManager : public cv::Component {
    CV_TYPE(BonfireManager)
public:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

    // The template's wiring: the ground's speed, the rest, the pool.
    void Connect(const RunPorts& ports) { ports_ = ports; }

    // speed = the ground's speed now.
    void UpdateSpeed();
    void DeactiveBonfire();
    BonfireState GetState() const { return bonfireState_; }
    void SetState(BonfireState state) { bonfireState_ = state; }

private:
    cv::Routine ReturnToPool(uint64_t handOut);

    BonfireState bonfireState_ = BonfireState::READY;
    float speed_ = 0; // world units a second
    FrameSwap frames_;
    std::array<const cv::Texture*, 2> bonfireTexture_{};
    bool isPass_ = false; // this bonfire has started a rest
    bool bReturning_ = false;
    RunPorts ports_;
};

} // namespace corvane
