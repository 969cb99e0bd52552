/*
 * Builds the two boss projectiles from one shared recipe. Shot gives the object its tag, picture,
 * looping animation, box, body and trail, and each public builder passes its own look, then adds
 * its controller and connects it to the ports. Registration stores a builder per template name
 * together with a copy of ports, so the templates do not depend on the caller's object staying
 * alive.
 */
#include "scenes/BossProjectileTemplates.h"

#include <memory>
#include <string>
#include <utility>

#include "combat/BossFireManager.h"
#include "combat/HornshotManager.h"
#include "platform/anim/Animation.h"
#include "platform/core/Object.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "platform/res/Resources.h"
#include "ports/RunPorts.h"

namespace corvane {
namespace {

struct ShotLook {
    const char* picture; // "texture/projectile/NAME", frames _1 and _2
    cv::Vec2 box;
    cv::Color trailStart;
    // Both looks give this colour zero alpha, so the trail fades out toward its tail.
    cv::Color trailEnd;
};

constexpr float kFrameTime = 0.1f;

void Shot(cv::Object& o, const char* tag, const ShotLook& look) {
    o.tag = tag;
    const std::string frames = std::string("texture/projectile/") + look.picture;
    o.AddComponent<cv::SpriteRenderer>()->SetTexture(frames + "_1");
    // Two frames of 0.1 s make a 0.2 s loop: _1 shows from 0, _2 from 0.1 until the wrap.
    auto clip = std::make_shared<cv::AnimationClip>("fly", 2 * kFrameTime, cv::WrapMode::LOOP);
    clip->AddTrack("", cv::AnimatedProperty::TEXTURE).Key(0, frames + "_1").Key(kFrameTime, frames + "_2");
    auto* anim = o.AddComponent<cv::Animation>();
    anim->AddClip(clip);
    anim->playAutomatically = true;

    auto* box = o.AddComponent<cv::BoxCollider>();
    box->size = look.box;
    auto* body = o.AddComponent<cv::Rigidbody>();
    body->useGravity = false;
    body->mass = 1;

    // Wiped on every return, so a launch never draws a streak from where the last one ended.
    auto* trail = o.AddComponent<cv::TrailRenderer>();
    trail->SetTime(0.15f);
    // Scales with the box height: 56 gives about 39 for the horn shot, 64 about 45 for the boss
    // fire.
    trail->startWidth = look.box.y * 0.7f;
    trail->endWidth = 0;
    trail->startColor = look.trailStart;
    trail->endColor = look.trailEnd;
}

} // namespace

void BuildHornshot(cv::Object& o, const RunPorts& ports) {
    Shot(o, "hornshot",
         {"hornshot",
          {96, 56},
          cv::Color::FromBytes(0xf0, 0xe8, 0xd0, 0xa0),
          cv::Color::FromBytes(0xff, 0x60, 0x40, 0)});
    o.AddComponent<HornshotManager>()->Connect(ports);
}

void BuildBossFire(cv::Object& o, const RunPorts& ports) {
    Shot(o, "bossfire",
         {"bossfire",
          {96, 64},
          cv::Color::FromBytes(0xc0, 0x60, 0xff, 0xc0),
          cv::Color::FromBytes(0x60, 0x20, 0xc0, 0)});
    o.AddComponent<BossFireManager>()->Connect(ports);
}

void RegisterBossProjectileTemplates(const RunPorts& ports) {
    // Both builders share one signature, so plain function pointers suffice and a further
    // projectile needs only another row.
    const std::pair<const char*, void (*)(cv::Object&, const RunPorts&)> shots[] = {
        {"Hornshot", BuildHornshot}, {"BossFire", BuildBossFire}};
    for (const auto& shot : shots) {
        // A plain copy, not the structured binding: older compilers cannot capture one in a lambda.
        auto build = shot.second;
        // Copies are born inactive and wake on their first hand-out.
        cv::Resources::RegisterTemplate(
            std::string("Pool/") + shot.first,
            {shot.first, false, [ports, build](cv::Object& o) { build(o, ports); }});
    }
}

} // namespace corvane
