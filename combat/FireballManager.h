#pragma once
// One fireball of the sorcerer: a pooled object that flies toward the monsters from where the run
// controller placed it, strikes the first monster or scenery it meets, breaks on boss projectiles and
// goes back to its pool once per launch.
#include <cstdint>
#include <span>

#include "combat/ProjectileLaunch.h"
#include "platform/core/Component.h"
#include "platform/core/Reflection.h"
#include "platform/core/Routine.h"
#include "ports/RunPorts.h"

namespace corvane {

enum class FireballState : int32_t { READY = 0, MOVE = 1 };
std::span<const char* const> EnumValueNames(FireballState);

class FireballManager : public cv::Component {
    CV_TYPE(FireballManager)
public:
    // World units per second along its own left; the template is turned so that this is toward the monsters.
    static constexpr float kSpeed = 3;
    // Past this local x it has left the screen.
    static constexpr float kRightEdge = 700;

    void OnEnable() override;
    void Update() override;
    void OnTriggerEnter(cv::Collider& other) override;

    // The template's wiring: the pool it goes back to.
    void Connect(const RunPorts& ports) { ports_ = ports; }

    // Asks for the return of this launch; later asks of the same launch do nothing.
    void ReturnFireball();
    FireballState GetState() const { return fireballState_; }

private:
    cv::Routine ReturnToPool();
    void HitMonster(cv::Object* monster);

    FireballState fireballState_ = FireballState::READY;
    ProjectileLaunch launch_;
    bool bReturning_ = false;
    RunPorts ports_;
};

} // namespace corvane
