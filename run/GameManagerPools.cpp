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

cv::Rigidbody* Body(cv::Object* obj) { return obj ? obj->GetComponent<cv::Rigidbody>() : nullptr; }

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
    if (auto* widget = obj->GetComponentInChildren<cv::UITexture>(true))
        widget->SetTexture(texture);
    else if (auto* sprite = obj->GetComponentInChildren<cv::SpriteRenderer>(true))
        sprite->texture = texture;
}

// What draws the object: a world sprite or an interface widget.
cv::Component* Renderer(cv::Object* obj) {
    if (!obj)
        return nullptr;
    if (auto* sprite = obj->GetComponent<cv::SpriteRenderer>())
        return sprite;
    return obj->GetComponent<cv::UIWidget>();
}

} // namespace

int HitComboScore(int hits) { return hits < 10 ? hits * 100 : (hits / 10) * hits * 100 * 10; }

// ---------------------------------------------------------------------------------------------------------
// The pools, built at creation in this order, with the texture lists loaded between them.

cv::Object* GameManager::MakePooled(const cv::ObjectTemplate* from, cv::Object* parent, const cv::Vec3* scale,
                                    const std::vector<const cv::Texture*>* randomTexture) {
    static const cv::ObjectTemplate missing{"Missing", false, {}};
    if (!from)
        cv::Log::Error("GameManager: a pool has no object template");
    cv::Object* obj = cv::Object::Instantiate(from ? *from : missing, parent);
    if (scale)
        obj->localScale = *scale;
    if (randomTexture && !randomTexture->empty())
        SetPicture(obj, (*randomTexture)[static_cast<std::size_t>(
                            cv::Random::RangeExclusive(0, static_cast<int>(randomTexture->size())))]);
    obj->SetActive(false);
    return obj;
}

void GameManager::BuildPools() {
    struct PoolPlan {
        ObjectPool* pool;
        const char* name;
        const cv::ObjectTemplate* from;
        int16_t count;
        cv::Object* parent;
        const cv::Vec3* scale;
        const std::vector<const cv::Texture*>* textures;
    };
    auto build = [this](const PoolPlan& s) {
        s.pool->Init(s.count, [this, s] { return MakePooled(s.from, s.parent, s.scale, s.textures); });
        s.pool->Publish(s.name);
    };
    build({&damagePool, "damagePool", objDamage, 50, objectPool, nullptr, nullptr});
    decoTexture = cv::Resources::LoadAllTextures("texture/deco");
    build({&decoPool, "decoPool", objDeco, 10, stagePool, &ObjectSize, &decoTexture});
    build({&monsterPool, "monsterPool", objMonster, 20, stagePool, &ObjectSize, nullptr});
    build({&coinPool, "coinPool", objCoin, 200, objectPool, &Size1, nullptr});
    build({&gemPool, "gemPool", objGem, 15, objectPool, &Size40, nullptr});
    build({&keyPool, "keyPool", objKey, 5, objectPool, &Size40, nullptr});
    build({&potionPool, "potionPool", objPotion, 10, objectPool, &Size40, nullptr});
    build({&manaPotionPool, "manaPotionPool", objManaPotion, 10, objectPool, &Size40, nullptr});
    treasureTexture = cv::Resources::LoadAllTextures("texture/chest");
    build({&treasurePool, "treasurePool", objTreasure, 5, stagePool, &ObjectSize, nullptr});
    build({&usedKeyPool, "usedKeyPool", objUsedKey, 5, objectPool, &Size1, nullptr});
    specialTexture = cv::Resources::LoadAllTextures("texture/special");
    // The special items are told apart by their pictures' kind digits: a wrong set cannot be played.
    if (std::string problem = SpecialItemManager::CheckTextures(specialTexture); !problem.empty())
        ShowTableError(problem);
    build({&specialPool, "specialPool", objSpecial, 5, objectPool, &Size40, &specialTexture});
    build({&messagePool, "messagePool", objMessage, 20, objectPool, &Size1, nullptr});
    build({&bonfirePool, "bonfirePool", objBonfire, 1, objectPool, &ObjectSize, nullptr});
    build({&fireballPool, "fireballPool", objFireball, 15, objectPool, &Size64, nullptr});
    build({&bombPool, "bombPool", objBomb, 5, objectPool, &Size64, nullptr});
    build({&meteoPool, "meteoPool", objMeteo, 10, objectPool, &ObjectSize, nullptr});
    build({&hornPool, "hornPool", objHornshot, 5, objectPool, nullptr, nullptr});
    build({&BossfirePool, "BossfirePool", objBossFire, 5, objectPool, nullptr, nullptr});
}

cv::Routine GameManager::PushGO(ObjectPool& pool, cv::Object* obj, float waitSecond) {
    // The hand-out is read now, when the return is asked for, not when it is due.
    return ReturnAfterRealTime(&pool, obj, pool.NumberOf(obj), cv::Time::RealTime() + waitSecond);
}

cv::Routine GameManager::ReturnAfterRealTime(ObjectPool* pool, cv::Object* obj, uint64_t number, double end) {
    // Real time: a message shown while the game is paused still goes after its time.
    while (cv::Time::RealTime() < end)
        co_await cv::NextFrame();
    pool->push(obj, number);
}

// ---------------------------------------------------------------------------------------------------------
// Floating texts.

void GameManager::PickupMessage(cv::Vec3 pos, const std::string& data, int type, float t) {
    cv::Object* obj = messagePool.pop();
    objTempMessage = obj;
    obj->localPosition = {pos.x, type == 4 ? 75.0f : pos.y, -3};
    StopBody(obj);
    obj->SetActive(true);

    cv::Object* labelObj = obj->FindChild("Label");
    auto* label = labelObj ? labelObj->GetComponent<cv::UILabel>() : nullptr;
    cv::Object* background = obj->FindChild("background");
    if (auto* panel = obj->GetComponent<cv::UIPanel>())
        panel->depth = 7;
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
        style(cv::Localization::Language() == "Korean" ? krFont : pickupFont,
              type == 0 ? whiteColor : greenColor, true);
        break;
    case 1:
        style(enFont, orangeColor, false);
        break;
    case 2:
        style(enFont, redColor, false);
        if (label)
            label->fontSize = 40;
        break;
    case 3: {
        if (label)
            label->depth = 4;
        obj->localPosition = {pos.x, pos.y, -3};
        // A score that is not a number floats like a small one.
        const int score = ParseDecimalInt(data).value_or(0);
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
        style(enFont, greenColor, false);
        Push(obj, {0, lift, 0});
        break;
    }
    default:
        break;
    }
    StartCoroutine(PushGO(messagePool, obj, t));
}

void GameManager::DisplayError(const std::string& data, float time, int type) {
    PickupMessage({0, 0, 0}, data, type, time);
}

void GameManager::PickupDamage(int dmg, cv::Object* tempObj, bool bCritical, bool bReturn) {
    cv::Object* obj = damagePool.pop();
    objTempDamage = obj;
    if (auto* label = obj->GetComponent<cv::UILabel>()) {
        if (bCritical) {
            label->text = "CRITICAL\n" + std::to_string(dmg);
            label->color = cirticalColor;
        } else {
            label->text = std::to_string(dmg);
            label->color = bReturn ? returnColor : whiteColor;
        }
    }
    const cv::Vec3 at = tempObj ? tempObj->localPosition : cv::Vec3{};
    obj->localPosition = {at.x, at.y, -10};
    StopBody(obj);
    obj->localScale = Size1;
    obj->SetActive(true);

    // The hero's numbers fly back to the left, everyone else's to the right.
    const bool hero = tempObj && tempObj->name == "Character";
    const int x = hero ? cv::Random::RangeExclusive(-30, -10) : cv::Random::Range(20, 39);
    const int y = cv::Random::Range(80, 149);
    Push(obj, {static_cast<float>(x), static_cast<float>(y), 0});
    StartCoroutine(PushGO(damagePool, obj, 0.6f));
}

// ---------------------------------------------------------------------------------------------------------
// The air-hit combo.

int GameManager::GetMonsterHitCount() {
    const double now = cv::Time::GameTime();
    hitCount = now - timeHitCount < 1.0 ? hitCount + 1 : 1;
    timeHitCount = now;
    return hitCount;
}

void GameManager::DisplayHitCombo(cv::Object* objTrans) {
    tempHitCount = GetMonsterHitCount();
    if (!hitLabel)
        return;
    hitLabel->text = std::to_string(tempHitCount) + "HIT";
    tempPos = (objTrans ? objTrans->localPosition : cv::Vec3{}) + cv::Vec3{300, 0, 0};
    hitLabel->gameObject->localPosition = tempPos;
    if (hitLabel->gameObject->activeSelf()) {
        hitLabel->gameObject->SetActive(false);
        CancelInvoke("DisappearHitCount");
    }
    hitLabel->gameObject->SetActive(true);
    Invoke("DisappearHitCount", 1.0f);
    ports_.achievements->ReportAirCombo(tempHitCount);
}

void GameManager::DisappearHitCount() {
    tempPos.x -= 500;
    AddScore(HitComboScore(hitCount), tempPos);
    hitCount = 0;
    if (hitLabel)
        hitLabel->gameObject->SetActive(false);
}

std::string GameManager::PickupDialogue() {
    return cv::Localization::Get("Dialogue" + std::to_string(cv::Random::Range(1, 114)));
}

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
    objTempFireball = fireballPool.pop();
    fireballPos = {-130, -150, -2};
    objTempFireball->localPosition = fireballPos;
    objTempFireball->SetActive(true);
}

void GameManager::PickupBomb() {
    objTempBomb = bombPool.pop();
    bombPos = {-130, -150, -5};
    objTempBomb->localPosition = bombPos;
    objTempBomb->SetActive(true);
    StopBody(objTempBomb);
    power = {static_cast<float>(cv::Random::Range(60, 149)), static_cast<float>(cv::Random::Range(80, 149)),
             0};
    Push(objTempBomb, power);
}

void GameManager::PickupMeteo() {
    for (int i = 0; i < 5; ++i)
        Invoke("ShootMeteo", cv::Random::RangeFloat(0, 0.4f));
}

void GameManager::ShootMeteo() {
    objTempMeteo = meteoPool.pop();
    meteoPos = {static_cast<float>(cv::Random::Range(-620, -231)), 500, -6};
    objTempMeteo->localPosition = meteoPos;
    objTempMeteo->SetActive(true);
    StopBody(objTempMeteo);
    StartCoroutine(PushGO(meteoPool, objTempMeteo, 2.1f));
    power = {100, -120, 0};
    Push(objTempMeteo, power);
}

void GameManager::PickupHornshot(cv::Vec3 pos) {
    objTempHornshot = hornPool.pop();
    objTempHornshot->SetPosition(pos);
    objTempHornshot->SetPosition(pos - cv::Vec3{0, BOSS_SHOT_DROP, 0});
    objTempHornshot->SetActive(true);
    StopBody(objTempHornshot);
    power = {static_cast<float>(cv::Random::RangeExclusive(-200, -160)), 0, 0};
    Push(objTempHornshot, power);
}

void GameManager::PickupBossFire(cv::Vec3 pos) {
    objTempBossFire = BossfirePool.pop();
    objTempBossFire->SetPosition(pos);
    objTempBossFire->SetPosition(pos - cv::Vec3{0, BOSS_SHOT_DROP, 0});
    objTempBossFire->SetActive(true);
    StopBody(objTempBossFire);
    power = {static_cast<float>(cv::Random::RangeExclusive(-200, -160)), 0, 0};
    Push(objTempBossFire, power);
}

} // namespace corvane
