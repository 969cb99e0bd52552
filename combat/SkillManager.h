#pragma once
// The skill buttons of the run's interface: the lightning skill paid with mana, and the sorcerer's cast.
#include <span>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Reflection.h"
#include "platform/core/Value.h"

namespace corvane {

class SkillManager : public cv::Component {
    CV_TYPE(SkillManager)
public:
    void ClickSkill();
    void ClickWSkill();

private:
    // Calls CharacterManager::SkillAttack(int type) (type 0: paid with mana).
    void SkillAttack(int type);
    // Calls CharacterManager::SkillAttack2() (the sorcerer's fireball).
    void SkillAttack2();
    // The hero's attacks are reached by their published names until they are declared on the hero.
    bool CallHero(const std::string& operation, std::span<const cv::Value> args);
};

} // namespace corvane
