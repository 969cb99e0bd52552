#include "scenes/MonsterTemplate.h"

#include "combat/BossManager.h"
#include "combat/MonsterManager.h"
#include "platform/core/Object.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/res/Resources.h"
#include "platform/ui/UISprite.h"
#include "ports/RunPorts.h"

namespace corvane {
namespace {

// Sizes are in the monster's own units: the spawner's scale makes one unit 128 canvas units for an
// ordinary monster.
constexpr float kOrdinaryScale = 128;

void BuildMonster(cv::Object& o, const RunPorts& ports) {
    o.tag = "Monster";
    o.localScale = {kOrdinaryScale, kOrdinaryScale, 1};

    // Gravity is on so that a fresh copy settles on the ground in its first frame. The drag lets the push
    // away from the hero bounce it back a little way, so that it walks in and strikes again.
    auto* body = o.AddComponent<cv::Rigidbody>();
    body->useGravity = true;
    body->drag = 1;
    body->mass = 1;

    auto* box = o.AddComponent<cv::BoxCollider>();
    box->size = {1, 1};
    box->isTrigger = true;

    // The picture undoes the half turn, so that the monster stands upright and faces the hero.
    cv::Object* picture = cv::Object::Create("Body", &o);
    picture->localEulerAngles.z = 180;
    picture->localScale = {1 / kOrdinaryScale, 1 / kOrdinaryScale, 1};
    auto* sprite = picture->AddComponent<cv::SpriteRenderer>();

    // Above the monster once it is turned: its own y points down. The bar undoes the turn as well, and
    // SetData gives it its width.
    cv::Object* hpUI = cv::Object::Create("miniHpUI", &o);
    hpUI->localPosition = {0, -0.6f, -0.1f};
    hpUI->localEulerAngles.z = 180;
    hpUI->localScale = {-0.6f / kOrdinaryScale, 1 / kOrdinaryScale, 1};
    cv::Object* frame = cv::Object::Create("frame", hpUI);
    auto* frameSprite = frame->AddComponent<cv::UISprite>();
    frameSprite->spriteName = "mini_hp_frame";
    frameSprite->size = {108, 14};
    frameSprite->depth = 1;
    cv::Object* bar = cv::Object::Create("miniHpBar", hpUI);
    bar->localPosition = {0, 0, -0.1f};
    auto* barSprite = bar->AddComponent<cv::UISprite>();
    barSprite->spriteName = "mini_hp";
    barSprite->size = {100, 8};
    barSprite->depth = 2;
    hpUI->SetActive(false);

    // The references are handed over here, not found at creation: the spawner sets a copy up before it first
    // wakes.
    auto* monster = o.AddComponent<MonsterManager>();
    monster->SetRefs({sprite, hpUI, barSprite});
    monster->Connect(ports);
    // Idle until the monster is set up as a boss.
    o.AddComponent<BossManager>()->Connect(ports);
}

} // namespace

void RegisterMonsterTemplate(const RunPorts& ports) {
    // Copies are born inactive and wake on their first hand-out.
    cv::Resources::RegisterTemplate("Pool/Monster",
                                    {"Monster", false, [ports](cv::Object& o) { BuildMonster(o, ports); }});
}

} // namespace corvane
