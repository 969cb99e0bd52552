/*
 * Passes the health potion's fixed settings to Collectible and credits one potion through the hero
 * port.
 */
#include "run/PotionManager.h"

#include "run/GameManager.h"

namespace corvane {

const CollectibleKind PotionManager::kKind{
    PoolKind::Potion, "HPPotionButton", 0, 8, 8, "sfx_se_get_potion_01", 0.65f};

CV_DESCRIBE(PotionManager) { DescribeCollectible(t, "bToPotion"); }

void PotionManager::Credit() { ports_.hero->AddHPPotion(1); }

} // namespace corvane
