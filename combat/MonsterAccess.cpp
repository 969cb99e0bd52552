/*
 * Passes calls on plain objects to the MonsterManager found on them. Each call looks the component
 * up afresh and keeps nothing between calls; an object that is null or has no such component is
 * skipped or gets a neutral answer.
 */
#include "combat/MonsterAccess.h"

#include "combat/MonsterManager.h"
#include "combat/TargetSearch.h"
#include "platform/core/Object.h"

namespace corvane {
namespace {

MonsterManager* Controller(cv::Object* monster) {
    return monster ? monster->GetComponent<MonsterManager>() : nullptr;
}

} // namespace

void MonsterAccess::SetData(cv::Object* monster, const MonsterProperty& data, int type) {
    if (MonsterManager* m = Controller(monster))
        m->SetData(data, type);
}

void MonsterAccess::UpdateSpeed(cv::Object* monster) {
    if (MonsterManager* m = Controller(monster))
        m->UpdateSpeed();
}

void MonsterAccess::UpdateHpBar(cv::Object* monster) {
    if (MonsterManager* m = Controller(monster))
        m->UpdateHpBar();
}

void MonsterAccess::DisableHpBar(cv::Object* monster) {
    if (MonsterManager* m = Controller(monster))
        m->DisableHpBar();
}

bool MonsterAccess::IsLiveMonster(const cv::Object* obj) const {
    if (!obj || !TargetSearch::IsMonster(obj))
        return false;
    const auto* m = obj->GetComponent<MonsterManager>();
    // An object that TargetSearch takes for a monster but that has no MonsterManager counts as
    // live, since only the DEAD state rules one out.
    return !m || m->GetState() != MonState::DEAD;
}

int MonsterAccess::GetLevel(const cv::Object* monster) const {
    const auto* m = monster ? monster->GetComponent<MonsterManager>() : nullptr;
    return m ? m->GetStats().Level() : 0;
}

} // namespace corvane
