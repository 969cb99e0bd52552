/*
 * Passes the key's fixed settings to Collectible and credits one key through the hero port.
 */
#include "run/KeyManager.h"

#include "run/GameManager.h"

namespace corvane {

const CollectibleKind KeyManager::kKind{PoolKind::Key, "Key", 0, 5, 8, "sfx_se_get_chest_key_01", 0.65f};

CV_DESCRIBE(KeyManager) { DescribeCollectible(t, "bToKey"); }

void KeyManager::Credit() { ports_.hero->AddKey(1); }

} // namespace corvane
