#pragma once
// One meteor of the meteor shower: it streaks down from above the screen and bursts where it meets the
// ground; monsters touching the blast take the meteor's blow. The run controller's 2.1 s real-time return
// takes back a meteor that never lands; it is bound to the launch it was started for.
#include "combat/ProjectileLaunch.h"
#include "platform/core/Component.h"
#include "platform/core/Reflection.h"
#include "ports/RunPorts.h"

namespace corvane {

class MeteoManager : public cv::Component {
    CV_TYPE(MeteoManager)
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
