#pragma once
// What a stage boss does beyond an ordinary monster: its set-up, its attack pattern each frame, its own
// answer to a blow, and its stop when the hero or the boss dies. The monster asks first and falls back on
// its ordinary walk and hit when the pattern declines (an object without a boss's pattern).
namespace cv {
class Object;
}

namespace corvane {

class BossPatternPort {
public:
    virtual ~BossPatternPort() = default;

    // A boss just set up from its row: its effects taken and hidden, its pattern at the first step with
    // nothing pending from an earlier boss.
    virtual void SetUp(cv::Object* boss) = 0;
    // True when the pattern moved the live boss itself this frame; false lets it walk as a monster.
    virtual bool Step(cv::Object* boss) = 0;
    // True when the pattern took the blow of attack kind type; false lands it as on a monster.
    virtual bool Hit(cv::Object* boss, int type) = 0;
    // The boss stops acting: its timed routines end and its effects are hidden.
    virtual void Stop(cv::Object* boss) = 0;
};

} // namespace corvane
