#pragma once
// One bomb of the bomb special item: thrown in an arc by the run controller, it bursts on the first
// monster, scenery or ground it meets. The blast is what hurts: monsters touching it take the bomb's blow.
#include "combat/ProjectileLaunch.h"
#include "platform/core/Component.h"
#include "platform/core/Reflection.h"
#include "ports/RunPorts.h"

namespace corvane {

class BombManager : public cv::Component {
    CV_TYPE(BombManager)
public:
    void OnEnable() override;
    void OnTriggerEnter(cv::Collider& other) override;

    // The template's wiring: the pool it goes back to and the run that shakes at its blast.
    void Connect(const RunPorts& ports) { ports_ = ports; }

private:
    ProjectileLaunch launch_;
    RunPorts ports_;
};

} // namespace corvane
