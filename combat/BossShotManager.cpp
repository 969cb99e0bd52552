#include "combat/BossShotManager.h"

#include "combat/CharacterManager.h"
#include "combat/FxManager.h"
#include "platform/core/Object.h"
#include "platform/physics/Collider.h"
#include "platform/render/TrailRenderer.h"
#include "ports/StageBounds.h"

namespace corvane {
namespace {

// Below this a projectile has gone under the ground line the monsters stand on.
constexpr float kGroundY = -155;
constexpr float kSparkLife = 0.6f;
constexpr float kSparkDepth = -5;

} // namespace

void BossShotManager::OnEnable() {
    // A new launch: the run controller has just taken it from the pool, placed and pushed it.
    launch_.Begin(&Pool(), gameObject);
    bReturning_ = false;
    iCounter_ = 0;
}

void BossShotManager::Update() {
    const cv::Vec3 at = gameObject->localPosition;
    // Off the screen, under the ground, or its boss gone (the stage is over): back to the pool.
    if (at.x < kDespawnX || at.y < kGroundY || !ports_.run->IsBossMode())
        ReturnToPool();
}

void BossShotManager::OnTriggerEnter(cv::Collider& other) {
    // A projectile on its way back strikes nothing more: the hero and a sword in one step return it once.
    if (bReturning_)
        return;
    const std::string& tag = other.gameObject->tag;
    if (tag == "Character") {
        if (CharacterManager* hero = CharacterManager::Instance())
            hero->Hitted(HeroDamage(), false, 0);
        ReturnToPool();
    } else if (tag == "sword") {
        Spark();
        ReturnToPool();
    } else if (tag == "laser") {
        if (Rules().sparkOnLaser)
            Spark();
        ReturnToPool();
    } else if (tag == "Fireball") {
        if (++iCounter_ < kFireballsToBreak)
            return;
        iCounter_ = 0;
        if (Rules().sparkOnBreak)
            Spark();
        ReturnToPool();
    }
}

void BossShotManager::Spark() {
    const cv::Vec3 at = gameObject->GetPosition();
    ports_.effects->Play_Fx("FX_Attack", {at.x, at.y, kSparkDepth}, kSparkLife);
}

void BossShotManager::ReturnToPool() {
    if (bReturning_ || !launch_.IsOut())
        return;
    bReturning_ = true;
    if (auto* trail = gameObject->GetComponent<cv::TrailRenderer>())
        StartCoroutine(WipeTrailAndReturn(trail));
    else
        launch_.End();
}

cv::Routine BossShotManager::WipeTrailAndReturn(cv::TrailRenderer* trail) {
    // A time below 0 wipes the ribbon; it is given back its time once this frame is drawn.
    const float time = trail->time();
    trail->SetTime(-1);
    co_await cv::EndOfFrame();
    trail->SetTime(time);
    launch_.End();
}

} // namespace corvane
