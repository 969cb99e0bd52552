/*
 * Holds the save slot and the record of ports through which the run's parts reach each other. The
 * constructor points the record at the wiring's own members, the setters add the parts made by the
 * builder, and Connect adds the controllers and hands the record round. Connect skips an angel,
 * princess, artifacts or shop that was not set, so the setters must come first.
 */
#include "scenes/RunWiring.h"

#include "combat/AngelManager.h"
#include "combat/CharacterManager.h"
#include "combat/FxManager.h"
#include "combat/PrincessManager.h"
#include "persistence/SaveDomains.h"
#include "persistence/SaveKeys.h"
#include "progression/ArtifactCollection.h"
#include "progression/ItemTabManager.h"
#include "progression/ShopManager.h"
#include "run/GameManager.h"
#include "services/AchievementsManager.h"
#include "services/AdvertManager.h"
#include "services/ShareManager.h"
#include "services/SocialManager.h"

namespace corvane {
namespace {

// The order matters: the slot's number gives the prefix, and the prefix is part of the key for the
// chosen character.
SaveSlot ReadSlot() {
    SaveSlot slot;
    slot.posSlot = SaveDomains::GetInt(SaveKeys::SlotPos);
    slot.prefix = SaveKeys::SlotPrefix(slot.posSlot);
    slot.selectCharacter = SaveDomains::GetInt(slot.prefix + SaveKeys::SelectCharacter);
    return slot;
}

} // namespace

// These pointers lead into this object, so even a copy of the record is good only while the wiring
// lives.
RunWiring::RunWiring() : slot_(ReadSlot()) {
    ports_.slot = &slot_;
    ports_.monsters = &monsters_;
    ports_.bossPatterns = &bossPatterns_;
    ports_.storePage = &storePage_;
}

void RunWiring::SetAchievements(AchievementsManager& achievements) {
    achievements.LoadSlot(slot_.prefix);
    ports_.achievements = &achievements;
}

void RunWiring::SetFigures(AngelManager& angel, PrincessManager& princess,
                           const BossPatterns::Refs& bossEffects) {
    angel_ = &angel;
    princess_ = &princess;
    ports_.angel = &angel;
    ports_.princess = &princess;
    bossPatterns_.SetRefs(bossEffects);
}

void RunWiring::SetArtifacts(ArtifactCollection& artifacts) {
    artifacts_ = &artifacts;
    ports_.artifacts = &artifacts;
}

void RunWiring::SetShop(ShopManager& shop, ItemTabManager& itemTab) {
    shop_ = &shop;
    itemTab_ = &itemTab;
    ports_.shop = &shop;
}

void RunWiring::Connect(GameManager& gm, CharacterManager& hero, FxManager& fx) {
    ports_.run = &gm;
    ports_.wallet = &gm;
    ports_.score = &gm;
    ports_.drops = &gm;
    ports_.texts = &gm;
    ports_.tables = &gm;
    ports_.pools = &gm;
    ports_.tutorials = &gm;
    ports_.gameOver = &gm;
    ports_.hero = &hero;
    ports_.effects = &fx;
    // The games service outlives the scene; it is made at boot, or here when a run is started alone.
    ports_.leaderboard = SocialManager::Instance();
    auto* adverts = gameObject->AddComponent<AdvertManager>();
    adverts->Connect(&gm);
    ports_.adverts = adverts;
    // Share() dereferences this pointer, so it must not be called before Connect gets here.
    shareManager_ = gameObject->AddComponent<ShareManager>();
    ports_.share = shareManager_;
    // The hand-out starts only now, with the adverts and share ports filled, so that a part which
    // copies the record or uses it at once gets the whole of it.
    gm.Connect(ports_);
    shareManager_->Connect(ports_);
    hero.Connect(ports_);
    if (angel_)
        angel_->Connect(ports_);
    if (princess_)
        princess_->Connect(ports_);
    if (artifacts_)
        artifacts_->Connect(ports_);
    // SetShop sets both pointers together, so this test covers the item tab too.
    if (shop_) {
        shop_->Connect(ports_);
        itemTab_->Connect(ports_);
    }
}

} // namespace corvane
