#pragma once
// The run's score and statistics as the actors add to them: points, deaths, kills and the kill streak,
// the air-hit combo and the grade count.
#include "platform/core/Math.h"

namespace cv {
class Object;
}

namespace corvane {

class ScorePort {
public:
    virtual ~ScorePort() = default;

    virtual void AddScore(int score, cv::Vec3 pos) = 0;
    virtual void AddDeath() = 0;
    virtual void AddGradeCount() = 0;
    // The kill streak as this kill makes it.
    virtual int GetMonsterKillCount() = 0;
    virtual void AddKillMonster() = 0;
    virtual int GetMaxKill() const = 0;
    virtual void SetMaxKill(int count) = 0;
    virtual void DisplayHitCombo(cv::Object* objTrans) = 0;
};

} // namespace corvane
