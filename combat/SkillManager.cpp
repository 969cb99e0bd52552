#include "combat/SkillManager.h"

#include "combat/CharacterManager.h"

namespace corvane {

CV_DESCRIBE(SkillManager) {
    t.Method("ClickSkill", &SkillManager::ClickSkill);
    t.Method("ClickWSkill", &SkillManager::ClickWSkill);
}

void SkillManager::ClickSkill() {
    if (CharacterManager* hero = CharacterManager::Instance())
        hero->SkillAttack(0);
}

void SkillManager::ClickWSkill() {
    if (CharacterManager* hero = CharacterManager::Instance())
        hero->SkillAttack2();
}

} // namespace corvane
