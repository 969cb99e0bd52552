// The drops besides coins: gems, keys, potions, the chest's used key and the special items.
#include "persistence/EncryptedPlayerPrefs.h"
#include "persistence/SaveKeys.h"
#include "platform/core/Random.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Localization.h"
#include "platform/ui/UITexture.h"
#include "run/GameManager.h"
#include "run/GemManager.h"
#include "run/KeyManager.h"
#include "run/ManaPotionManager.h"
#include "run/PotionManager.h"
#include "run/SpecialItemManager.h"

namespace corvane {
namespace {

// One object of pool thrown as its collectible C with a force drawn from the given ranges; a pool that
// is not built (a scene without pickups) or a copy without its controller throws nothing.
template <class C>
C* ThrowFrom(ObjectPool& pool, cv::Object*& last, cv::Vec3 pos, float minX, float maxX, float minY,
             float maxY) {
    if (!pool.IsBuilt())
        return nullptr;
    cv::Object* obj = pool.pop();
    last = obj;
    if (!obj)
        return nullptr;
    auto* c = obj->GetComponent<C>();
    if (!c) {
        pool.push(obj);
        return nullptr;
    }
    c->Throw(pos, {cv::Random::RangeFloat(minX, maxX), cv::Random::RangeFloat(minY, maxY), 0});
    return c;
}

void SetSpecialPicture(cv::Object* obj, const cv::Texture* texture) {
    if (auto* widget = obj->GetComponentInChildren<cv::UITexture>(true))
        widget->SetTexture(texture);
    else if (auto* sprite = obj->GetComponentInChildren<cv::SpriteRenderer>(true))
        sprite->texture = texture;
}

} // namespace

void GameManager::DropGem(int amount, cv::Vec3 pos) {
    for (int i = 0; i < amount; ++i)
        PickupGem(pos);
}

void GameManager::PickupGem(cv::Vec3 pos) {
    ThrowFrom<GemManager>(gemPool, objTempGem, pos, -100, 100, 100, 250);
}

void GameManager::PickupKey(cv::Vec3 pos) {
    ThrowFrom<KeyManager>(keyPool, objTempKey, pos, -100, 100, 100, 250);
}

void GameManager::PickupPotion(cv::Vec3 pos) {
    if (IsClearedStage())
        return;
    ThrowFrom<PotionManager>(potionPool, objTempPotion, pos, -100, 100, 100, 250);
}

void GameManager::PickupManaPotion(cv::Vec3 pos) {
    if (IsClearedStage())
        return;
    cv::Object* last = nullptr;
    ThrowFrom<ManaPotionManager>(manaPotionPool, last, pos, -100, 100, 100, 250);
}

void GameManager::PickupUsedKey(cv::Vec3 pos) {
    if (!usedKeyPool.IsBuilt())
        return;
    cv::Object* obj = usedKeyPool.pop();
    objTempUsedKey = obj;
    if (!obj)
        return;
    obj->localPosition = {pos.x, pos.y, -3};
    auto* body = obj->GetComponent<cv::Rigidbody>();
    if (body)
        body->velocity = {};
    obj->SetActive(true);
    if (body)
        body->AddForce({0, 30, 0});
    StartCoroutine(PushGO(usedKeyPool, obj, 0.5f));
}

void GameManager::DropSpecialItem(int chance, cv::Vec3 pos) {
    if (cv::Random::RangeExclusive(0, 100) < chance)
        PickupSpecailItem(cv::Random::RangeExclusive(0, SpecialItemManager::kKinds), pos);
}

void GameManager::PickupSpecailItem(int type, cv::Vec3 pos) {
    if (type < 0 || static_cast<std::size_t>(type) >= specialTexture.size() || !specialPool.IsBuilt())
        return;
    cv::Object* obj = specialPool.pop();
    objTempSpecial = obj;
    if (!obj)
        return;
    auto* item = obj->GetComponent<SpecialItemManager>();
    if (!item) {
        specialPool.push(obj);
        return;
    }
    SetSpecialPicture(obj, specialTexture[static_cast<std::size_t>(type)]);
    item->bForce = false;
    item->Throw(pos, {cv::Random::RangeFloat(50, 100), cv::Random::RangeFloat(200, 250), 0});
}

void GameManager::SetSpecialItem(const std::string& name) {
    const int kind = SpecialItemManager::KindOf(name);
    if (kind == 0)
        return; // the textures are checked at load: a name without a kind digit is not one of them
    typeSpecial = kind;
    if (textureSpecailItem && static_cast<std::size_t>(kind) <= specialTexture.size()) {
        textureSpecailItem->SetTexture(specialTexture[static_cast<std::size_t>(kind - 1)]);
        textureSpecailItem->gameObject->SetActive(true);
    }
    if (EncryptedPlayerPrefs::GetInt(SaveKeys::tutorialTipSpecial, 0) == 1)
        DisplaySpecialItem(kind);
}

void GameManager::DisplaySpecialItem(int type) {
    static const char* const tips[] = {"MushroomTip", "ScrollTip", "ShoesTip",
                                       "SwordTip",    "PotionTip", "BombTip"};
    if (type < 1 || type > SpecialItemManager::kKinds)
        return;
    DisplayError(cv::Localization::Get(tips[type - 1]), 2.0f, 0);
}

void GameManager::UseSpecialItem() {
    HeroPort& hero = *ports_.hero;
    if (gameState != GameState::PLAY || hero.GetState() == CharState::DEAD)
        return;
    switch (typeSpecial) {
    case 1:
        hero.OnPowerEffect();
        break;
    case 2:
        PickupMeteo();
        break;
    case 3:
        hero.OnRunEffect();
        break;
    case 4:
        hero.OnSpeedEffect();
        break;
    case 5:
        hero.UseSpecialItem5();
        break;
    case 6:
        for (int i = 0; i < 3; ++i)
            PickupBomb();
        break;
    default:
        break;
    }
    if (textureSpecailItem) {
        textureSpecailItem->SetTexture(static_cast<const cv::Texture*>(nullptr));
        textureSpecailItem->gameObject->SetActive(false);
    }
    typeSpecial = 0;
}

} // namespace corvane
