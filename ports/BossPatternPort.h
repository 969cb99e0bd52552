#pragma once
// What a stage boss does beyond an ordinary monster: its attack pattern each frame and its own answer to a
// blow. The monster asks first and falls back on its ordinary walk and hit when the pattern declines.
namespace cv {
class Object;
}

namespace corvane {

class BossPatternPort {
public:
    virtual ~BossPatternPort() = default;

    // True when the pattern moved the live boss itself this frame; false lets it walk as a monster.
    virtual bool Step(cv::Object* boss) = 0;
    // True when the pattern took the blow of attack kind type; false lands it as on a monster.
    virtual bool Hit(cv::Object* boss, int type) = 0;
};

} // namespace corvane
