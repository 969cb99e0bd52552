// The drops besides coins: gems, keys, potions, the chest's used key and the special items.
#include "persistence/SaveDomains.h"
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
C* ThrowFrom(PoolSet& pools, PoolKind kind, cv::Vec3 pos, float minX, float maxX, float minY, float maxY) {
    // Both early checks come before anything is taken, so an unbuilt pool is left untouched and
    // the caller gets null.
    ObjectPool& pool = pools.Get(kind);
    if (!pool.IsBuilt())
        return nullptr;
    cv::Object* obj = pools.Take(kind);
    if (!obj)
        return nullptr;
    auto* c = obj->GetComponent<C>();
    if (!c) {
        // The copy has already left the pool, so it is pushed back here; otherwise each failed
        // throw would cost the pool one object.
        pool.push(obj);
        return nullptr;
    }
    c->Throw(pos, {cv::Random::RangeFloat(minX, maxX), cv::Random::RangeFloat(minY, maxY), 0});
    return c;
}

// A UITexture widget in the object or its children wins over a SpriteRenderer; with neither, the
// picture stays as it was.
void SetSpecialPicture(cv::Object* obj, const cv::Texture* texture) {
    if (auto* widget = obj->GetComponentInChildren<cv::UITexture>(true))
        widget->SetTexture(texture);
    else if (auto* sprite = obj->GetComponentInChildren<cv::SpriteRenderer>(true))
        sprite->texture = texture;
}

} // namespace

// Takes one pooled gem per unit, each with its own random force, so the gems scatter. An amount of
// zero or less throws none.
void GameManager::DropGem(int amount, cv::Vec3 pos) {
    for (int i = 0; i < amount; ++i)
        PickupGem(pos);
}

void GameManager::PickupGem(cv::Vec3 pos) {
    ThrowFrom<GemManager>(pools_, PoolKind::Gem, pos, -100, 100, 100, 250);
}

void GameManager::PickupKey(cv::Vec3 pos) {
    ThrowFrom<KeyManager>(pools_, PoolKind::Key, pos, -100, 100, 100, 250);
}

// A cleared stage gives no potions, a limit that gems and keys do not have.
void GameManager::PickupPotion(cv::Vec3 pos) {
    if (IsClearedStage())
        return;
    ThrowFrom<PotionManager>(pools_, PoolKind::Potion, pos, -100, 100, 100, 250);
}

void GameManager::PickupManaPotion(cv::Vec3 pos) {
    if (IsClearedStage())
        return;
    ThrowFrom<ManaPotionManager>(pools_, PoolKind::ManaPotion, pos, -100, 100, 100, 250);
}

// The used key is moved by hand instead of through a controller's Throw: placed, stilled, shown,
// pushed up, then handed to PushGO with its pool and a 0.5 delay.
void GameManager::PickupUsedKey(cv::Vec3 pos) {
    if (!pools_.Get(PoolKind::UsedKey).IsBuilt())
        return;
    cv::Object* obj = pools_.Take(PoolKind::UsedKey);
    if (!obj)
        return;
    obj->localPosition = {pos.x, pos.y, -3};
    auto* body = obj->GetComponent<cv::Rigidbody>();
    // A reused copy may still carry speed from its last use; clearing it lets the upward push
    // below start from rest.
    if (body)
        body->velocity = {};
    obj->SetActive(true);
    if (body)
        body->AddForce({0, 30, 0});
    StartCoroutine(PushGO(pools_.Get(PoolKind::UsedKey), obj, 0.5f));
}

// The chance is a percentage: the roll is 0 to 99, so 30 succeeds on 0 to 29, 0 never drops and
// 100 always does.
void GameManager::DropSpecialItem(int chance, cv::Vec3 pos) {
    if (cv::Random::RangeExclusive(0, 100) < chance)
        PickupSpecailItem(cv::Random::RangeExclusive(0, SpecialItemManager::kKinds), pos);
}

// Here type counts from 0, as an index into the special textures, while the run's held item counts
// from 1. A bad type returns before a copy is taken.
void GameManager::PickupSpecailItem(int type, cv::Vec3 pos) {
    if (type < 0 || static_cast<std::size_t>(type) >= pools_.SpecialTextures().size() ||
        !pools_.Get(PoolKind::Special).IsBuilt())
        return;
    cv::Object* obj = pools_.Take(PoolKind::Special);
    if (!obj)
        return;
    auto* item = obj->GetComponent<SpecialItemManager>();
    if (!item) {
        pools_.Get(PoolKind::Special).push(obj);
        return;
    }
    // Copies are shared by all kinds, so the picture is set on every throw or a reused one would
    // show its previous kind.
    SetSpecialPicture(obj, pools_.SpecialTextures()[static_cast<std::size_t>(type)]);
    item->bForce = false;
    // Sideways force is 50 to 100, so special items fly only towards positive x, unlike gems,
    // which go either way.
    item->Throw(pos, {cv::Random::RangeFloat(50, 100), cv::Random::RangeFloat(200, 250), 0});
}

void GameManager::SetSpecialItem(const std::string& name) {
    const int kind = SpecialItemManager::KindOf(name);
    if (kind == 0)
        return; // the textures are checked at load: a name without a kind digit is not one of them
    run_.SetSpecialItem(kind);
    // Kind counts from 1, hence the comparison with <= and the index kind - 1: kind 3 shows
    // texture 2. The run holds the kind even when there is no picture to show.
    if (refs_.textureSpecailItem && static_cast<std::size_t>(kind) <= pools_.SpecialTextures().size()) {
        refs_.textureSpecailItem->SetTexture(pools_.SpecialTextures()[static_cast<std::size_t>(kind - 1)]);
        refs_.textureSpecailItem->gameObject->SetActive(true);
    }
    if (SaveDomains::GetInt(SaveKeys::tutorialTipSpecial, 0) == 1)
        DisplaySpecialItem(kind);
}

// Type counts from 1, so 1 reads MushroomTip and 6 BombTip. The tips table needs an entry for each
// kind up to kKinds.
void GameManager::DisplaySpecialItem(int type) {
    static const char* const tips[] = {"MushroomTip", "ScrollTip", "ShoesTip",
                                       "SwordTip",    "PotionTip", "BombTip"};
    if (type < 1 || type > SpecialItemManager::kKinds)
        return;
    DisplayError(cv::Localization::Get(tips[type - 1]), 2.0f, 0);
}

// Outside play, or with a dead hero, this returns early and the held item is kept.
void GameManager::UseSpecialItem() {
    HeroPort& hero = *ports_.hero;
    if (run_.State() != GameState::PLAY || hero.GetState() == CharState::DEAD)
        return;
    switch (run_.SpecialItem()) {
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
    if (refs_.textureSpecailItem) {
        refs_.textureSpecailItem->SetTexture(static_cast<const cv::Texture*>(nullptr));
        refs_.textureSpecailItem->gameObject->SetActive(false);
    }
    // Zero means nothing held: another press falls to the default case, so each item works once.
    run_.SetSpecialItem(0);
}

} // namespace corvane
