#pragma once
// The skill buttons of the run's interface: the lightning skill paid with mana, and the sorcerer's cast.
#include "platform/core/Component.h"
#include "platform/core/Reflection.h"

namespace corvane {

class SkillManager : public cv::Component {
    CV_TYPE(SkillManager)
public:
    // The hero's lightning, paid with mana.
    void ClickSkill();
    // The hero's fireball; the scene binds it on the sorcerer's attack button only.
    void ClickWSkill();
};

} // namespace corvane
