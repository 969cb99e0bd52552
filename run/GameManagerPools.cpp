// The run's pools, the floating messages and damage numbers, the air-hit combo and the projectiles.
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/res/Resources.h"
#include "platform/ui/Localization.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITexture.h"
#include "run/GameManager.h"
#include "run/SpecialItemManager.h"

namespace corvane {
namespace {

// Boss projectiles are placed at the given world position lowered by a tenth of a world unit.
constexpr float BOSS_SHOT_DROP = 0.1f * cv::kLocalUnitsPerWorldUnit;

// Gives null both for a null object and for one without a rigidbody, so StopBody and Push quietly
// do nothing in either case.
cv::Rigidbody* Body(cv::Object* obj) { return obj ? obj->GetComponent<cv::Rigidbody>() : nullptr; }

// Pooled objects are used again and again, so any speed left from an earlier flight is cleared
// before a new Push; otherwise the old motion would add to the new one.
void StopBody(cv::Object* obj) {
    if (auto* body = Body(obj))
        body->velocity = {};
}

void Push(cv::Object* obj, cv::Vec3 force) {
    if (auto* body = Body(obj))
        body->AddForce(force);
}

// The picture a pooled object shows: its texture widget, or its world sprite, on it or on a child (a
// picture that stands on the ground line sits lower than the object's place).
void SetPicture(cv::Object* obj, const cv::Texture* texture) {
    // The texture widget wins when both kinds are found, and an object with neither keeps its
    // look. The object itself must not be null.
    if (auto* widget = obj->GetComponentInChildren<cv::UITexture>(true))
        widget->SetTexture(texture);
    else if (auto* sprite = obj->GetComponentInChildren<cv::SpriteRenderer>(true))
        sprite->texture = texture;
}

// What draws the object: a world sprite or an interface widget.
cv::Component* Renderer(cv::Object* obj) {
    // BlinkEffect hands its object straight in, so null is accepted here and comes back as null.
    if (!obj)
        return nullptr;
    if (auto* sprite = obj->GetComponent<cv::SpriteRenderer>())
        return sprite;
    // Only the object itself is searched, not its children as in SetPicture; a picture that sits
    // on a child is not found.
    return obj->GetComponent<cv::UIWidget>();
}

} // namespace

// ---------------------------------------------------------------------------------------------------------
// The pools, built at creation in this order, with the texture lists loaded between them.

cv::Object* GameManager::MakePooled(const cv::ObjectTemplate* from, cv::Object* parent, const cv::Vec3* scale,
                                    const std::vector<const cv::Texture*>* randomTexture) {
    // Stands in for a null template, so the pool still gets objects to hand out after the error is
    // logged.
    static const cv::ObjectTemplate missing{"Missing", false, {}};
    if (!from)
        cv::Log::Error("GameManager: a pool has no object template");
    cv::Object* obj = cv::Object::Instantiate(from ? *from : missing, parent);
    if (scale)
        obj->localScale = *scale;
    // The picture is drawn once, when the object is made, not at each hand-out. The list size is
    // the excluded upper bound, so three textures give index 0, 1 or 2. A null or empty list
    // leaves the template's own picture.
    if (randomTexture && !randomTexture->empty())
        SetPicture(obj, (*randomTexture)[static_cast<std::size_t>(
                            cv::Random::RangeExclusive(0, static_cast<int>(randomTexture->size())))]);
    // Objects wait in the pool inactive; the Pickup methods place them and then switch them on.
    obj->SetActive(false);
    return obj;
}

// Each build call finds its template and its published name through PoolSet::Index of the kind, so
// both tables must follow that same index order. A texture list has to be loaded before the build
// that points to it, because MakePooled draws from it while making objects.
void GameManager::BuildPools() {
    struct PoolPlan {
        PoolKind kind;
        int16_t count;
        cv::Object* parent;
        const cv::Vec3* scale;
        const TextureList* textures;
    };
    auto build = [this](const PoolPlan& s) {
        const cv::ObjectTemplate* from = refs_.templates[PoolSet::Index(s.kind)];
        ObjectPool& pool = pools_.Get(s.kind);
        // The plan is a temporary in the calls below, so the factory keeps a copy of it. The
        // pointers inside are copied as they are: the parent, scale and texture list must live as
        // long as the factory may run.
        pool.Init(s.count, [this, s, from] { return MakePooled(from, s.parent, s.scale, s.textures); });
        pool.Publish(PoolNameTable()[PoolSet::Index(s.kind)].pool);
    };
    cv::Object* const stage = refs_.stagePool;
    cv::Object* const general = refs_.objectPool;
    build({PoolKind::Damage, 50, general, nullptr, nullptr});
    pools_.DecoTextures() = cv::Resources::LoadAllTextures("texture/deco");
    build({PoolKind::Deco, 10, stage, &RunLook::ObjectSize, &pools_.DecoTextures()});
    build({PoolKind::Monster, 20, stage, &RunLook::ObjectSize, nullptr});
    build({PoolKind::Coin, 200, general, &RunLook::Size1, nullptr});
    build({PoolKind::Gem, 15, general, &RunLook::Size40, nullptr});
    build({PoolKind::Key, 5, general, &RunLook::Size40, nullptr});
    build({PoolKind::Potion, 10, general, &RunLook::Size40, nullptr});
    build({PoolKind::ManaPotion, 10, general, &RunLook::Size40, nullptr});
    // This list is loaded but not passed to the Treasure plan, so chests get no random picture
    // when they are made.
    pools_.TreasureTextures() = cv::Resources::LoadAllTextures("texture/chest");
    build({PoolKind::Treasure, 5, stage, &RunLook::ObjectSize, nullptr});
    build({PoolKind::UsedKey, 5, general, &RunLook::Size1, nullptr});
    pools_.SpecialTextures() = cv::Resources::LoadAllTextures("texture/special");
    // The special items are told apart by their pictures' kind digits: a wrong set cannot be played.
    if (std::string problem = SpecialItemManager::CheckTextures(pools_.SpecialTextures()); !problem.empty())
        ShowTableError(problem);
    build({PoolKind::Special, 5, general, &RunLook::Size40, &pools_.SpecialTextures()});
    build({PoolKind::Message, 20, general, &RunLook::Size1, nullptr});
    // The bonfire rides the ground with the stage's objects, and its speed is refreshed with theirs.
    build({PoolKind::Bonfire, 1, stage, &RunLook::ObjectSize, nullptr});
    build({PoolKind::Fireball, 15, general, &RunLook::Size64, nullptr});
    build({PoolKind::Bomb, 5, general, &RunLook::Size64, nullptr});
    build({PoolKind::Meteo, 10, general, &RunLook::ObjectSize, nullptr});
    build({PoolKind::Hornshot, 5, general, nullptr, nullptr});
    build({PoolKind::BossFire, 5, general, nullptr, nullptr});
}

// A plain function rather than a coroutine, so the hand-out number and the deadline are both fixed
// during the call. Asked at real time 10.0 with a wait of 0.6, the object is due at 10.6.
cv::Routine GameManager::PushGO(ObjectPool& pool, cv::Object* obj, float waitSecond) {
    // The hand-out is read now, when the return is asked for, not when it is due.
    return ReturnAfterRealTime(&pool, obj, pool.NumberOf(obj), cv::Time::RealTime() + waitSecond);
}

// Takes the pool by pointer and holds it across frames, so the pool must outlive the wait. A
// deadline already past skips the loop and returns the object without waiting for a frame.
cv::Routine GameManager::ReturnAfterRealTime(ObjectPool* pool, cv::Object* obj, uint64_t number, double end) {
    // Real time: a message shown while the game is paused still goes after its time.
    while (cv::Time::RealTime() < end)
        co_await cv::NextFrame();
    pool->push(obj, number);
}

// ---------------------------------------------------------------------------------------------------------
// Floating texts.

void GameManager::PickupMessage(cv::Vec3 pos, const std::string& data, int type, float t) {
    cv::Object* obj = pools_.Take(PoolKind::Message);
    // Type 4 ignores the given height and sits at y 75, so a type 4 text sent through
    // DisplayError, which passes the origin, appears at (0, 75, -3).
    obj->localPosition = {pos.x, type == 4 ? 75.0f : pos.y, -3};
    StopBody(obj);
    obj->SetActive(true);

    cv::Object* labelObj = obj->FindChild("Label");
    auto* label = labelObj ? labelObj->GetComponent<cv::UILabel>() : nullptr;
    cv::Object* background = obj->FindChild("background");
    if (auto* panel = obj->GetComponent<cv::UIPanel>())
        panel->depth = 7;
    // The size is set back to 30 on each use because types 2 and 3 may have left a reused label at
    // 40 or 50. The cases below enlarge it afterwards, so this must stay ahead of the switch.
    if (label) {
        label->text = data;
        label->fontSize = 30;
    }
    auto style = [&](const std::string& font, cv::Color color, bool withBackground) {
        if (label) {
            label->font = font;
            label->color = color;
        }
        if (background)
            background->SetActive(withBackground);
    };
    switch (type) {
    case 0:
    case 4:
        // Only these two types choose the font by language and show the background; the other
        // styled types use enFont on no background.
        style(cv::Localization::Language() == "Korean" ? fonts_.krFont : fonts_.pickupFont,
              type == 0 ? RunLook::whiteColor : RunLook::greenColor, true);
        break;
    case 1:
        style(fonts_.enFont, RunLook::orangeColor, false);
        break;
    case 2:
        style(fonts_.enFont, RunLook::redColor, false);
        if (label)
            label->fontSize = 40;
        break;
    // Score texts, sent here by AddScore. Of all the types only this one is given a force, so it
    // floats away from its place.
    case 3: {
        if (label)
            label->depth = 4;
        obj->localPosition = {pos.x, pos.y, -3};
        // A score that is not a number floats like a small one.
        const int score = ParseDecimalInt(data).value_or(0);
        // Bigger scores rise faster and print larger: below 1000 keeps lift 10 and size 30, 1000
        // to 9999 gets 20 and 40, and 10000 or more gets 30 and 50. A score of 2500 therefore has
        // lift 20 and size 40.
        float lift = 10;
        if (score > 9999) {
            lift = 30;
            if (label)
                label->fontSize = 50;
        } else if (score >= 1000) {
            lift = 20;
            if (label)
                label->fontSize = 40;
        }
        style(fonts_.enFont, RunLook::greenColor, false);
        Push(obj, {0, lift, 0});
        break;
    }
    // An unlisted type is still shown and returned on time, with whatever font, colour and
    // background the object already had.
    default:
        break;
    }
    StartCoroutine(PushGO(pools_.Get(PoolKind::Message), obj, t));
}

// The time comes before the type here but after it in PickupMessage; both are numbers, so the
// compiler will not catch a swap.
void GameManager::DisplayError(const std::string& data, float time, int type) {
    PickupMessage({0, 0, 0}, data, type, time);
}

// A critical hit takes precedence over bReturn: with both set, the number gets the critical text
// and colour. A null tempObj is allowed and puts the number at the origin.
void GameManager::PickupDamage(int dmg, cv::Object* tempObj, bool bCritical, bool bReturn) {
    cv::Object* obj = pools_.Take(PoolKind::Damage);
    if (auto* label = obj->GetComponent<cv::UILabel>()) {
        if (bCritical) {
            label->text = "CRITICAL\n" + std::to_string(dmg);
            label->color = RunLook::cirticalColor;
        } else {
            label->text = std::to_string(dmg);
            label->color = bReturn ? RunLook::returnColor : RunLook::whiteColor;
        }
    }
    const cv::Vec3 at = tempObj ? tempObj->localPosition : cv::Vec3{};
    obj->localPosition = {at.x, at.y, -10};
    StopBody(obj);
    // The Damage pool is built without a scale, so the size is set here at each use.
    obj->localScale = RunLook::Size1;
    obj->SetActive(true);

    // The hero's numbers fly back to the left, everyone else's to the right.
    const bool hero = tempObj && tempObj->name == "Character";
    // Without a target the number is treated as not the hero's and flies to the right.
    const int x = hero ? cv::Random::RangeExclusive(-30, -10) : cv::Random::Range(20, 39);
    const int y = cv::Random::Range(80, 149);
    Push(obj, {static_cast<float>(x), static_cast<float>(y), 0});
    StartCoroutine(PushGO(pools_.Get(PoolKind::Damage), obj, 0.6f));
}

// ---------------------------------------------------------------------------------------------------------
// The air-hit combo.

int GameManager::GetMonsterHitCount() { return airCombo_.Count(cv::Time::GameTime()); }

// Shows the running count beside the target and starts, or restarts, the one-second timer that
// ends the combo. The score is not added here but in DisappearHitCount, when that timer runs out.
void GameManager::DisplayHitCombo(cv::Object* objTrans) {
    placed_.tempHitCount = GetMonsterHitCount();
    cv::UILabel* label = refs_.hitLabel;
    // The count is already stored, but without a label no timer starts and no achievement is
    // reported.
    if (!label)
        return;
    label->text = std::to_string(placed_.tempHitCount) + "HIT";
    // Kept in placed_ because DisappearHitCount works out the place of the score text from it
    // later.
    placed_.tempPos = (objTrans ? objTrans->localPosition : cv::Vec3{}) + cv::Vec3{300, 0, 0};
    label->gameObject->localPosition = placed_.tempPos;
    // An active label means a timer is still pending. It is cancelled so that each hit gives a
    // full second: hits at 0 and 0.6 end the combo at 1.6, not at 1.0.
    if (label->gameObject->activeSelf()) {
        label->gameObject->SetActive(false);
        CancelInvoke("DisappearHitCount");
    }
    label->gameObject->SetActive(true);
    Invoke("DisappearHitCount", 1.0f);
    ports_.achievements->ReportAirCombo(placed_.tempHitCount);
}

// Called by name through Invoke, so a rename must also change the strings in DisplayHitCombo.
void GameManager::DisappearHitCount() {
    // The label stood 300 to the right of the target, so the score appears 200 to its left: a
    // target at x 100 has the label at 400 and the score at -100.
    placed_.tempPos.x -= 500;
    // The count must be read before the reset on the next line, or the combo would be scored as
    // zero hits.
    AddScore(HitComboScore(airCombo_.Current()), placed_.tempPos);
    airCombo_.SetCurrent(0);
    if (refs_.hitLabel)
        refs_.hitLabel->gameObject->SetActive(false);
}

// Drawn apart from the world's draws: whether the hero spoke does not change the fight that follows.
std::string GameManager::PickupDialogue() {
    return cv::Localization::Get("Dialogue" + std::to_string(cv::Random::RangeApart(1, 114)));
}

// Blinks in whole cycles of one term hidden and one term shown. The end is checked only between
// cycles, so the blink may overrun but finishes visible: waitTime 1 with term 0.3 starts cycles at
// 0 and 0.6 and stops near 1.2. The renderer is looked up once, so the object must outlive the
// routine.
cv::Routine GameManager::BlinkEffect(cv::Object* obj, float waitTime, float term) {
    const double end = cv::Time::GameTime() + waitTime;
    cv::Component* renderer = Renderer(obj);
    while (cv::Time::GameTime() < end) {
        if (renderer)
            renderer->SetEnabled(false);
        co_await cv::WaitSeconds(term);
        if (renderer)
            renderer->SetEnabled(true);
        co_await cv::WaitSeconds(term);
    }
}

// ---------------------------------------------------------------------------------------------------------
// Projectiles. Their flight and return belong to the attacks that launch them.

void GameManager::PickupFireball() {
    // Only places and shows the ball; no force is given and no return is scheduled here.
    cv::Object* ball = pools_.Take(PoolKind::Fireball);
    placed_.fireballPos = {-130, -150, -2};
    ball->localPosition = placed_.fireballPos;
    ball->SetActive(true);
}

void GameManager::PickupBomb() {
    cv::Object* bomb = pools_.Take(PoolKind::Bomb);
    placed_.bombPos = {-130, -150, -5};
    bomb->localPosition = placed_.bombPos;
    bomb->SetActive(true);
    // Old speed is cleared after the bomb is switched on and before the push, so the throw depends
    // only on the power drawn below.
    StopBody(bomb);
    // placed_.power is shared with the meteors and boss shots and holds only the latest launch, so
    // it is set right before the Push that uses it.
    placed_.power = {static_cast<float>(cv::Random::Range(60, 149)),
                     static_cast<float>(cv::Random::Range(80, 149)), 0};
    Push(bomb, placed_.power);
}

// Queues five separate ShootMeteo calls, each with its own random delay of up to 0.4 seconds, so
// the meteors fall staggered. One call can take five of the ten pooled meteors.
void GameManager::PickupMeteo() {
    for (int i = 0; i < 5; ++i)
        Invoke("ShootMeteo", cv::Random::RangeFloat(0, 0.4f));
}

void GameManager::ShootMeteo() {
    cv::Object* meteo = pools_.Take(PoolKind::Meteo);
    placed_.meteoPos = {static_cast<float>(cv::Random::Range(-620, -231)), 500, -6};
    meteo->localPosition = placed_.meteoPos;
    meteo->SetActive(true);
    StopBody(meteo);
    // Unlike the fireball and the bomb, a meteor has its return booked at launch, 2.1 real seconds
    // ahead.
    StartCoroutine(PushGO(pools_.Get(PoolKind::Meteo), meteo, 2.1f));
    placed_.power = {100, -120, 0};
    Push(meteo, placed_.power);
}

void GameManager::PickupHornshot(cv::Vec3 pos) { PickupBossShot(PoolKind::Hornshot, pos); }

void GameManager::PickupBossFire(cv::Vec3 pos) { PickupBossShot(PoolKind::BossFire, pos); }

// Shared launch for both boss shots. It sets the world position, where the hero's projectiles use
// the local one, and pushes to the left with no vertical force.
void GameManager::PickupBossShot(PoolKind kind, cv::Vec3 pos) {
    cv::Object* shot = pools_.Take(kind);
    shot->SetPosition(pos);
    // The drop is taken from pos, not from the shot's current place, so this call replaces the one
    // before it and the drop is applied once.
    shot->SetPosition(pos - cv::Vec3{0, BOSS_SHOT_DROP, 0});
    shot->SetActive(true);
    StopBody(shot);
    placed_.power = {static_cast<float>(cv::Random::RangeExclusive(-200, -160)), 0, 0};
    Push(shot, placed_.power);
}

} // namespace corvane
