#pragma once
// The hero's projectile templates: "Fireball", "Bomb" and "Meteo" (copies "Fireball(Clone)" …), each with
// its picture, a trigger circle, a body and its controller. The run controller's pools copy them; the
// fireball's copies are turned half a turn so that their own left points at the monsters.
namespace cv {
class Object;
struct ObjectTemplate;
} // namespace cv

namespace corvane {

void BuildFireball(cv::Object& o);
void BuildBomb(cv::Object& o);
void BuildMeteo(cv::Object& o);

const cv::ObjectTemplate& FireballTemplate();
const cv::ObjectTemplate& BombTemplate();
const cv::ObjectTemplate& MeteoTemplate();

// Registers the three as "Pool/Fireball", "Pool/Bomb" and "Pool/Meteo", replacing any registered before.
void RegisterProjectileTemplates();

} // namespace corvane
