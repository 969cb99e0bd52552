/*
 * Passes the mana potion's fixed settings to Collectible and credits one potion through the hero
 * port.
 */
#include "run/ManaPotionManager.h"

#include "run/GameManager.h"

namespace corvane {

const CollectibleKind ManaPotionManager::kKind{
    PoolKind::ManaPotion, "ManaPotionButton", 0, 8, 8, "sfx_se_get_potion_01", 0.65f};

CV_DESCRIBE(ManaPotionManager) { DescribeCollectible(t, "bToPotion"); }

void ManaPotionManager::Credit() { ports_.hero->AddManaPotion(1); }

} // namespace corvane
