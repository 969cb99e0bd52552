#include "scenes/ProjectileTemplates.h"

#include <string>
#include <utility>

#include "combat/BombManager.h"
#include "combat/FireballManager.h"
#include "combat/MeteoManager.h"
#include "platform/core/Object.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/res/Resources.h"
#include "ports/RunPorts.h"
#include "scenes/MainSceneWidgets.h"

namespace corvane {
namespace {

// The pools scale the copies (Size64, ObjectSize): pictures and colliders are in the object's own units.
constexpr cv::Vec2 UNIT{1, 1};
constexpr float RADIUS = 0.4f;

void Projectile(cv::Object& o, const char* picture, bool gravity) {
    mainscene::AddTexture(&o, picture, UNIT, 0);
    o.AddComponent<cv::CircleCollider>()->radius = RADIUS;
    auto* body = o.AddComponent<cv::Rigidbody>();
    body->useGravity = gravity;
    body->mass = 1;
}

} // namespace

void BuildFireball(cv::Object& o, const RunPorts& ports) {
    o.tag = "Fireball";
    // It flies along its own left; half a turn makes that the monsters' side.
    o.localEulerAngles.z = 180;
    Projectile(o, "texture/projectile/fireball_1", false);
    o.AddComponent<FireballManager>()->Connect(ports);
}

void BuildBomb(cv::Object& o, const RunPorts& ports) {
    Projectile(o, "texture/projectile/bomb_1", true); // thrown in an arc
    o.AddComponent<BombManager>()->Connect(ports);
}

void BuildMeteo(cv::Object& o, const RunPorts& ports) {
    Projectile(o, "texture/projectile/meteor", false); // a straight streak down to the ground
    o.AddComponent<MeteoManager>()->Connect(ports);
}

void RegisterProjectileTemplates(const RunPorts& ports) {
    const std::pair<const char*, void (*)(cv::Object&, const RunPorts&)> projectiles[] = {
        {"Fireball", BuildFireball}, {"Bomb", BuildBomb}, {"Meteo", BuildMeteo}};
    for (const auto& [name, build] : projectiles)
        // Copies are born inactive and wake on their first hand-out.
        cv::Resources::RegisterTemplate(std::string("Pool/") + name,
                                        {name, false, [ports, build](cv::Object& o) { build(o, ports); }});
}

} // namespace corvane
