#pragma once
// The hero's projectile templates: "Fireball", "Bomb" and "Meteo" (copies "Fireball(Clone)" …), each with
// its picture, a trigger circle, a body and its controller. The run controller's pools copy them; the
// fireball's copies are turned half a turn so that their own left points at the monsters.
namespace cv {
class Object;
}

namespace corvane {

struct RunPorts;

void BuildFireball(cv::Object& o, const RunPorts& ports);
void BuildBomb(cv::Object& o, const RunPorts& ports);
void BuildMeteo(cv::Object& o, const RunPorts& ports);

// Registers the three as "Pool/Fireball", "Pool/Bomb" and "Pool/Meteo", replacing any registered before.
// Every copy is connected to ports.
void RegisterProjectileTemplates(const RunPorts& ports);

} // namespace corvane
