/*
 * Passes the gem's fixed settings to Collectible and credits one gem through the hero port.
 */
#include "run/GemManager.h"

#include "run/GameManager.h"

namespace corvane {

const CollectibleKind GemManager::kKind{PoolKind::Gem, "Gem", 0, 5, 8, "sfx_se_get_crystal_01", 0.65f};

CV_DESCRIBE(GemManager) { DescribeCollectible(t, "bToGem"); }

void GemManager::Credit() { ports_.hero->AddGem(1); }

} // namespace corvane
