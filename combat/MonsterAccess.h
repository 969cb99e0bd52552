#pragma once
// The run's way to the monsters it places: each operation finds the MonsterManager on the object it is
// given, so the run needs no more of a monster than the object the pool handed out.
#include "ports/MonsterPort.h"

namespace corvane {

class MonsterAccess : public MonsterPort {
public:
    void SetData(cv::Object* monster, const MonsterProperty& data, int type) override;
    void UpdateSpeed(cv::Object* monster) override;
    void UpdateHpBar(cv::Object* monster) override;
    void DisableHpBar(cv::Object* monster) override;
    bool IsLiveMonster(const cv::Object* obj) const override;
    int GetLevel(const cv::Object* monster) const override;
};

} // namespace corvane
