#pragma once
// A boss's projectile in flight, a horn shot or a boss fire: a pooled object pushed toward the hero. It
// strikes the hero, breaks on a sword swing at once and on its third fireball, and goes back to its pool
// when it leaves the screen or its boss is gone, once per launch. Every launch counts its fireballs from 0.
// A trail it draws is wiped before it goes, so that the next launch draws no streak from here.
#include <cstdint>
#include <string>

#include "combat/ProjectileLaunch.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "ports/RunPorts.h"

namespace cv {
class TrailRenderer;
}

namespace corvane {

class BossShotManager : public cv::Component {
public:
    static constexpr int kFireballsToBreak = 3;

    void OnEnable() override;
    void Update() override;
    void OnTriggerEnter(cv::Collider& other) override;

    // The template's wiring: the pool it goes back to, the boss kind, the effects.
    void Connect(const RunPorts& ports) { ports_ = ports; }

    // Asks for the return of this launch; later asks of the same launch do nothing.
    void ReturnToPool();
    bool IsReturning() const { return bReturning_; }
    int GetCounter() const { return iCounter_; }

protected:
    // What tells the two kinds apart.
    struct Kind {
        bool sparkOnLaser; // "FX_Attack" when a laser breaks it
        bool sparkOnBreak; // "FX_Attack" when its third fireball breaks it
    };
    virtual Kind Rules() const = 0;
    virtual ObjectPool& Pool() = 0;
    // The blow the hero takes when it is struck.
    virtual int HeroDamage() const = 0;

    int& CounterField() { return iCounter_; }
    const RunPorts& Ports() const { return ports_; }

private:
    cv::Routine WipeTrailAndReturn(cv::TrailRenderer* trail);
    void Spark();

    int iCounter_ = 0; // fireballs taken in this launch
    bool bReturning_ = false;
    ProjectileLaunch launch_;
    RunPorts ports_;
};

} // namespace corvane
