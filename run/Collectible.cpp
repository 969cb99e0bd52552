#include "run/Collectible.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "frontend/SoundManager.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "run/GameManager.h"

namespace corvane {
namespace {

// The point `world` in obj's parent's units.
cv::Vec3 LocalOf(cv::Object& obj, cv::Vec3 world) {
    cv::Vec3 keep = obj.localPosition;
    obj.SetPosition(world);
    cv::Vec3 local = obj.localPosition;
    obj.localPosition = keep;
    return local;
}

} // namespace

void Collectible::Awake() { myTransform = gameObject; }

void Collectible::OnEnable() {
    GlideFlag() = false;
    GameManager* gm = GameManager::Instance();
    handOut = gm ? gm->GetPool(kind.pool).NumberOf(gameObject) : 0;
}

void Collectible::Throw(cv::Vec3 pos, cv::Vec3 force) {
    gameObject->localPosition = {pos.x, pos.y, kThrowZ};
    auto* body = gameObject->GetComponent<cv::Rigidbody>();
    if (body) {
        body->velocity = {};
        body->useGravity = true;
    }
    GlideFlag() = false;
    gameObject->SetActive(true);
    if (body)
        body->AddForce(force);
}

void Collectible::Update() {
    if (!GlideFlag()) {
        if (ShouldStartGlide())
            StartGlide();
        return;
    }
    // Game time: a collectible hangs in the air while the run is paused.
    Glide(cv::Time::DeltaTime());
}

void Collectible::StartGlide() {
    if (auto* body = gameObject->GetComponent<cv::Rigidbody>()) {
        body->velocity = {};
        body->useGravity = false;
    }
    // Read now, not when the object was made: a changed button layout moves the counters.
    targetPos = ReadTarget();
    GlideFlag() = true;
}

cv::Vec3 Collectible::ReadTarget() {
    // A shown counter first: hidden panels may hold objects of the same name.
    cv::Object* target = cv::Object::FindActive(kind.target);
    if (!target)
        target = cv::Object::Find(kind.target);
    if (!target) {
        // Credited where it stands rather than left gliding to nowhere.
        cv::Log::Warning(std::string("collectible target missing: ") + kind.target);
        return gameObject->localPosition;
    }
    cv::Vec3 world = target->GetPosition();
    if (kind.targetOffsetX != 0)
        world.x += kind.targetOffsetX * (target->parent() ? target->parent()->GetLossyScale().x : 1.0f);
    cv::Vec3 local = LocalOf(*gameObject, world);
    local.z = gameObject->localPosition.z; // it glides in its own layer
    return local;
}

void Collectible::Glide(float dt) {
    // Clamped: a long frame lands it on its target instead of throwing it past.
    float f = std::min(1.0f, kind.blendPerSecond * dt);
    cv::Vec3 p = gameObject->localPosition;
    p.x += (targetPos.x - p.x) * f;
    p.y += (targetPos.y - p.y) * f;
    gameObject->localPosition = p;
    if (std::hypot(targetPos.x - p.x, targetPos.y - p.y) < kind.arrivalDistance)
        Arrive();
}

void Collectible::Arrive() {
    GlideFlag() = false;
    GameManager* gm = GameManager::Instance();
    if (!gm)
        return;
    ObjectPool& pool = gm->GetPool(kind.pool);
    // Credited only while this hand-out is still ours: an object already taken back pays nothing.
    if (handOut == 0 || pool.NumberOf(gameObject) != handOut)
        return;
    Credit();
    pool.push(gameObject, handOut);
    SoundManager::Instance()->Play_Effect_Sound(kind.sound, false, kind.volume);
    OnArrived();
}

} // namespace corvane
