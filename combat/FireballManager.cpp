#include "combat/FireballManager.h"

#include <cmath>
#include <numbers>
#include <string>

#include "combat/FxManager.h"
#include "combat/ProjectileHit.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"

namespace corvane {
namespace {

constexpr const char* kStateNames[] = {"READY", "MOVE"};
constexpr float kHitFxLife = 0.6f;
constexpr float kHitFxDepth = -5;

} // namespace

std::span<const char* const> EnumValueNames(FireballState) { return kStateNames; }

CV_DESCRIBE(FireballManager) {
    t.Field("fireballState", [](FireballManager& f) -> FireballState& { return f.fireballState_; });
    t.Field("myTransform", [](FireballManager& f) { return f.gameObject; });
    t.Method("ReturnFireball", &FireballManager::ReturnFireball);
}

void FireballManager::OnEnable() {
    // A new launch: the run controller has just taken it from the pool and placed it.
    launch_.Begin(&ports_.pools->GetFireballPool(), gameObject);
    bReturning_ = false;
    fireballState_ = FireballState::MOVE;
}

void FireballManager::Update() {
    const float radians = gameObject->GetWorldRotation() * std::numbers::pi_v<float> / 180.0f;
    const float step = kSpeed * cv::kLocalUnitsPerWorldUnit * static_cast<float>(cv::Time::DeltaTime());
    gameObject->Translate({-std::cos(radians) * step, -std::sin(radians) * step, 0});
    if (gameObject->localPosition.x > kRightEdge)
        ReturnFireball();
}

void FireballManager::OnTriggerEnter(cv::Collider& other) {
    const std::string& tag = other.gameObject->tag;
    if (tag == "Monster") {
        HitMonster(other.gameObject);
        ReturnFireball();
    } else if (tag == "Deco") {
        ProjectileHit::DropCoin(other.gameObject);
        ReturnFireball();
    } else if (tag == "hornshot" || tag == "bossfire") {
        // The boss projectile counts the fireballs it takes itself.
        ReturnFireball();
    }
}

void FireballManager::HitMonster(cv::Object* monster) {
    // The spark sits on the monster's line at the fireball's height.
    if (cv::Object* fx = FxManager::Instance()->Play_Fx("FX_Attack", gameObject->GetPosition(), kHitFxLife)) {
        fx->localPosition.x = monster->localPosition.x;
        fx->localPosition.z = kHitFxDepth;
    }
    ProjectileHit::PlaySound("sfx_se_normal_hit_0" + std::to_string(cv::Random::Range(1, 3)));
    ProjectileHit::HitMonster(monster, 5);
}

void FireballManager::ReturnFireball() {
    // Two monsters in one step, or a contact and the right edge, each ask: the first ask of a launch counts.
    if (bReturning_ || !launch_.IsOut())
        return;
    bReturning_ = true;
    StartCoroutine(ReturnToPool());
}

cv::Routine FireballManager::ReturnToPool() {
    co_await cv::WaitSeconds(0);
    fireballState_ = FireballState::READY;
    launch_.End();
}

} // namespace corvane
