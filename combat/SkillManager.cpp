#include "combat/SkillManager.h"

#include <array>

#include "combat/CharacterManager.h"
#include "platform/core/Log.h"
#include "platform/core/Value.h"

namespace corvane {

CV_DESCRIBE(SkillManager) {
    t.Method("ClickSkill", &SkillManager::ClickSkill);
    t.Method("ClickWSkill", &SkillManager::ClickWSkill);
}

void SkillManager::ClickSkill() { SkillAttack(0); }

void SkillManager::ClickWSkill() { SkillAttack2(); }

void SkillManager::SkillAttack(int type) {
    const std::array<cv::Value, 1> args{int64_t{type}};
    CallHero("SkillAttack", args);
}

void SkillManager::SkillAttack2() { CallHero("SkillAttack2", {}); }

bool SkillManager::CallHero(const std::string& operation, std::span<const cv::Value> args) {
    CharacterManager* hero = CharacterManager::Instance();
    if (!hero)
        return false;
    if (hero->CallMethod(operation, args))
        return true;
    cv::Log::Warning("SkillManager: the hero has no " + operation);
    return false;
}

} // namespace corvane
