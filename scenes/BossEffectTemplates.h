#pragma once
// The bosses' effects: the templates "BossEffect/Boss_effect_01" .. "_12" (02 and 08 are not used), and one
// copy of each made when the run scene is built, hidden under the holder "BossEffects" in the world. Every
// boss set-up of the run takes these same ten, so nothing is made while the run plays.
#include "combat/BossPatterns.h"

namespace cv {
class Object;
}

namespace corvane {

// Registers the ten templates (again on every call).
void RegisterBossEffectTemplates();
// The ten copies under a new holder "BossEffects" of world, by BossFx.
BossPatterns::Refs BuildBossEffects(cv::Object* world);

} // namespace corvane
