/*
 * Picks the targets of the hero's attacks by walking the stage holder's tree depth-first and
 * testing what it meets by object name, position and monster state. The three searches share that
 * walk and the small tests in the unnamed namespace, and keep no state between calls. The skill
 * search walks twice, first to fix its anchor and then to collect around it; the other two need
 * one walk.
 */
#include "combat/TargetSearch.h"

#include <cmath>
#include <functional>

#include "combat/MonsterManager.h"
#include "platform/core/Object.h"

namespace corvane {
namespace {

// An inactive child is skipped together with everything below it. The root itself is not visited,
// and a null root visits nothing, so the searches then return empty lists.
void ForEachActive(cv::Object* root, const std::function<void(cv::Object*)>& visit) {
    if (!root)
        return;
    for (cv::Object* child : root->children()) {
        if (!child->activeInHierarchy())
            continue;
        visit(child);
        ForEachActive(child, visit);
    }
}

float Distance(const cv::Object* a, const cv::Object* b) {
    return std::hypot(a->localPosition.x - b->localPosition.x, a->localPosition.y - b->localPosition.y);
}

const MonsterManager* Monster(const cv::Object* obj) { return obj->GetComponent<MonsterManager>(); }

// Without a MonsterManager the object counts as alive.
bool IsDead(const cv::Object* obj) {
    const MonsterManager* m = Monster(obj);
    return m && m->GetState() == MonState::DEAD;
}

} // namespace

bool TargetSearch::IsMonster(const cv::Object* obj) { return obj->name == "Monster(Clone)"; }

bool TargetSearch::IsDeco(const cv::Object* obj) { return obj->name == "Deco(Clone)"; }

std::vector<cv::Object*> TargetSearch::GetSkillTargetMonster(cv::Object* stagePool) {
    cv::Object* anchor = nullptr;
    ForEachActive(stagePool, [&](cv::Object* obj) {
        if (IsMonster(obj) && (!anchor || obj->localPosition.x < anchor->localPosition.x))
            anchor = obj;
    });
    std::vector<cv::Object*> list;
    if (!anchor)
        return list;
    ForEachActive(stagePool, [&](cv::Object* obj) {
        if (IsMonster(obj)) {
            const MonsterManager* m = Monster(obj);
            // Both edges are exclusive: at x = 650 a boss still qualifies (650 < 700), another
            // monster does not (650 >= 630).
            const float edge = m && m->IsBoss() ? kBossEdge : kMonsterEdge;
            if (Distance(obj, anchor) <= kReach && !IsDead(obj) && obj->localPosition.x < edge)
                list.push_back(obj);
        } else if (IsDeco(obj) && Distance(obj, anchor) <= kReach) {
            // Scenery has no edge to pass, only the distance.
            list.push_back(obj);
        }
    });
    return list;
}

std::vector<cv::Object*> TargetSearch::GetExplosionTargetMonster(cv::Object* stagePool, cv::Object* objTmp) {
    std::vector<cv::Object*> list;
    if (!objTmp)
        return list;
    ForEachActive(stagePool, [&](cv::Object* obj) {
        const float d = Distance(obj, objTmp);
        if (IsMonster(obj)) {
            // Distance 0 is the exploding monster itself.
            if (d <= kReach && d != 0 && !IsDead(obj) && obj->localPosition.x < kMonsterEdge)
                list.push_back(obj);
        } else if (IsDeco(obj) && d <= kReach) {
            list.push_back(obj);
        }
    });
    return list;
}

std::vector<cv::Object*> TargetSearch::GetAirTargetMonster(cv::Object* stagePool) {
    cv::Object* nearest = nullptr;
    ForEachActive(stagePool, [&](cv::Object* obj) {
        if (!IsMonster(obj) || obj->localPosition.x >= kMonsterEdge)
            return;
        const MonsterManager* m = Monster(obj);
        if (!m || m->GetState() != MonState::AIR)
            return;
        // Strictly smaller, so of two monsters at the same x the one met first stays.
        if (!nearest || obj->localPosition.x < nearest->localPosition.x)
            nearest = obj;
    });
    std::vector<cv::Object*> list;
    if (nearest)
        list.push_back(nearest);
    return list;
}

} // namespace corvane
