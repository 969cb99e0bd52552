#pragma once
// What the run does to a monster it places: sets it up from a table row and kind, gives it the ground's
// speed, shows or hides its health bar; and whether an object under the stage holder is a live monster, and
// of which level.
#include "ports/TableRecords.h"

namespace cv {
class Object;
}

namespace corvane {

class MonsterPort {
public:
    virtual ~MonsterPort() = default;

    // type 0 ordinary, 1 elite, 2 boss. An object without a monster's controller is left alone.
    virtual void SetData(cv::Object* monster, const MonsterProperty& data, int type) = 0;
    virtual void UpdateSpeed(cv::Object* monster) = 0;
    virtual void UpdateHpBar(cv::Object* monster) = 0;
    virtual void DisableHpBar(cv::Object* monster) = 0;
    // A monster copy ("Monster(Clone)") that has not died; one without a controller counts as alive.
    virtual bool IsLiveMonster(const cv::Object* obj) const = 0;
    // The level of its table row; 0 for an object without a monster's controller.
    virtual int GetLevel(const cv::Object* monster) const = 0;
};

} // namespace corvane
