#include "scenes/BossEffectTemplates.h"

#include <memory>
#include <string>

#include "platform/anim/Animation.h"
#include "platform/core/Object.h"
#include "platform/physics/Collider.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/res/Resources.h"

namespace corvane {
namespace {

// How an effect lives while it is shown: the shields and the aura breathe, the stars bob, the breath
// flickers. The clip is on the picture, a child, because the boss places the effect itself every frame.
enum class Motion { Still, Pulse, Bob, Flicker, Wall };

struct EffectRecipe {
    BossFx fx;
    const char* number; // of "BossEffect/Boss_effect_NN"
    Motion motion;
};

constexpr EffectRecipe kEffects[kBossFxCount] = {
    {BossFx::Stun, "01", Motion::Bob},           {BossFx::DefShild, "03", Motion::Pulse},
    {BossFx::WShild, "04", Motion::Wall},        {BossFx::RShild, "05", Motion::Pulse},
    {BossFx::BShild, "06", Motion::Pulse},       {BossFx::HpRecover, "07", Motion::Bob},
    {BossFx::BreathCharge, "09", Motion::Pulse}, {BossFx::BreathShot, "10", Motion::Flicker},
    {BossFx::PShild, "11", Motion::Pulse},       {BossFx::Berserk, "12", Motion::Flicker},
};

// The breath reaches from its picture's middle to the hero standing before the boss: its box is the
// picture's, 384 x 112.
constexpr cv::Vec2 kBreathBox{384, 112};
// The wall stands on the boss's side toward the hero.
constexpr float kWallBeforeBoss = -70;

std::shared_ptr<cv::AnimationClip> MotionClip(Motion motion) {
    auto clip = std::make_shared<cv::AnimationClip>("loop", 0.8f, cv::WrapMode::LOOP);
    switch (motion) {
    case Motion::Pulse:
        for (auto axis : {cv::AnimatedProperty::SCALE_X, cv::AnimatedProperty::SCALE_Y})
            clip->AddTrack("Picture", axis).Key(0, 1).Key(0.4f, 1.05f).Key(0.8f, 1);
        clip->AddTrack("Picture", cv::AnimatedProperty::ALPHA).Key(0, 0.85f).Key(0.4f, 1).Key(0.8f, 0.85f);
        break;
    case Motion::Bob:
        clip->AddTrack("Picture", cv::AnimatedProperty::POSITION_Y).Key(0, 0).Key(0.4f, 8).Key(0.8f, 0);
        break;
    case Motion::Flicker:
        clip->length = 0.24f;
        clip->AddTrack("Picture", cv::AnimatedProperty::ALPHA).Key(0, 1).Key(0.12f, 0.75f).Key(0.24f, 1);
        clip->AddTrack("Picture", cv::AnimatedProperty::SCALE_Y).Key(0, 1).Key(0.12f, 1.08f).Key(0.24f, 1);
        break;
    case Motion::Wall:
        // A wall stands between the boss and the hero: the player sees the boss through it.
        clip->AddTrack("Picture", cv::AnimatedProperty::ALPHA).Key(0, 0.6f).Key(0.4f, 0.75f).Key(0.8f, 0.6f);
        break;
    case Motion::Still:
        break;
    }
    return clip;
}

std::string TemplatePath(const EffectRecipe& r) { return std::string("BossEffect/Boss_effect_") + r.number; }

void BuildEffect(cv::Object& o, const EffectRecipe& r) {
    cv::Object* picture = cv::Object::Create("Picture", &o);
    if (r.motion == Motion::Wall)
        picture->localPosition.x = kWallBeforeBoss;
    picture->AddComponent<cv::SpriteRenderer>()->SetTexture("texture/" + TemplatePath(r));
    if (r.motion != Motion::Still) {
        auto* anim = o.AddComponent<cv::Animation>();
        anim->AddClip(MotionClip(r.motion));
        anim->playAutomatically = true;
    }
    if (r.fx == BossFx::BreathShot) {
        o.tag = "breath";
        auto* box = o.AddComponent<cv::BoxCollider>();
        box->size = kBreathBox;
        box->isTrigger = true;
    }
}

} // namespace

void RegisterBossEffectTemplates() {
    for (const EffectRecipe& r : kEffects)
        cv::Resources::RegisterTemplate(TemplatePath(r), {std::string("Boss_effect_") + r.number, false,
                                                          [r](cv::Object& o) { BuildEffect(o, r); }});
}

BossPatterns::Refs BuildBossEffects(cv::Object* world) {
    RegisterBossEffectTemplates();
    cv::Object* holder = cv::Object::Create("BossEffects", world);
    BossPatterns::Refs refs;
    for (const EffectRecipe& r : kEffects)
        if (const cv::ObjectTemplate* from = cv::Resources::FindTemplate(TemplatePath(r))) {
            cv::Object* copy = cv::Object::Instantiate(*from, holder);
            copy->SetActive(false);
            refs.effects[static_cast<std::size_t>(r.fx)] = copy;
        }
    return refs;
}

} // namespace corvane
