#pragma once
// The bosses' projectile templates "Hornshot" and "BossFire" (copies "Hornshot(Clone)" …): a two-frame
// picture, a trigger box, a body without gravity, a short trail and the projectile's controller. The run
// controller's pools copy them and push each copy toward the hero.
namespace cv {
class Object;
}

namespace corvane {

struct RunPorts;

void BuildHornshot(cv::Object& o, const RunPorts& ports);
void BuildBossFire(cv::Object& o, const RunPorts& ports);

// Registers the two as "Pool/Hornshot" and "Pool/BossFire", replacing any registered before. Every copy is
// connected to ports.
void RegisterBossProjectileTemplates(const RunPorts& ports);

} // namespace corvane
