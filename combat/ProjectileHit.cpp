#include "combat/ProjectileHit.h"

#include <array>
#include <span>

#include "combat/FxManager.h"
#include "frontend/SoundManager.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Value.h"
#include "ports/RunPort.h"

namespace corvane {
namespace {

constexpr float BLAST_LIFE = 0.3f;
constexpr float BLAST_DEPTH = -5;

bool CallOn(cv::Object* target, const char* method, std::span<const cv::Value> args) {
    if (!target)
        return false;
    for (const auto& component : target->components())
        if (component->CallMethod(method, args))
            return true;
    return false;
}

} // namespace

bool ProjectileHit::HitMonster(cv::Object* target, int type) {
    const std::array<cv::Value, 3> args{int64_t{type}, false, int64_t{0}};
    return CallOn(target, "Hitted", args);
}

bool ProjectileHit::DropCoin(cv::Object* target) {
    const std::array<cv::Value, 1> args{int64_t{0}};
    return CallOn(target, "DropCoin", args);
}

cv::Object* ProjectileHit::Blast(RunPort& run, cv::Vec3 pos, const std::string& tag) {
    cv::Object* blast = FxManager::Instance()->Play_Fx("effect03", pos, BLAST_LIFE);
    if (blast) {
        // The effect is shared by bombs and meteors: the tag is set on every hand-out.
        blast->tag = tag;
        blast->localPosition.z = BLAST_DEPTH;
    }
    PlaySound("sfx_se_bomb_explosion");
    run.Shake(0.3f, 0.02f);
    run.Vibrate(1, 0.1f, true);
    return blast;
}

void ProjectileHit::PlaySound(const std::string& name) {
    SoundManager::Instance()->Play_Effect_Sound(name, false, 0.65f);
}

} // namespace corvane
