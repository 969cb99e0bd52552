#include "scenes/ProjectileTemplates.h"

#include "combat/BombManager.h"
#include "combat/FireballManager.h"
#include "combat/MeteoManager.h"
#include "platform/core/Object.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/res/Resources.h"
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

void BuildFireball(cv::Object& o) {
    o.tag = "Fireball";
    // It flies along its own left; half a turn makes that the monsters' side.
    o.localEulerAngles.z = 180;
    Projectile(o, "texture/projectile/fireball_1", false);
    o.AddComponent<FireballManager>();
}

void BuildBomb(cv::Object& o) {
    Projectile(o, "texture/projectile/bomb_1", true); // thrown in an arc
    o.AddComponent<BombManager>();
}

void BuildMeteo(cv::Object& o) {
    Projectile(o, "texture/projectile/meteor", false); // a straight streak down to the ground
    o.AddComponent<MeteoManager>();
}

// Copies are born inactive and wake on their first hand-out.
const cv::ObjectTemplate& FireballTemplate() {
    static const cv::ObjectTemplate t{"Fireball", false, BuildFireball};
    return t;
}

const cv::ObjectTemplate& BombTemplate() {
    static const cv::ObjectTemplate t{"Bomb", false, BuildBomb};
    return t;
}

const cv::ObjectTemplate& MeteoTemplate() {
    static const cv::ObjectTemplate t{"Meteo", false, BuildMeteo};
    return t;
}

void RegisterProjectileTemplates() {
    cv::Resources::RegisterTemplate("Pool/Fireball", FireballTemplate());
    cv::Resources::RegisterTemplate("Pool/Bomb", BombTemplate());
    cv::Resources::RegisterTemplate("Pool/Meteo", MeteoTemplate());
}

} // namespace corvane
