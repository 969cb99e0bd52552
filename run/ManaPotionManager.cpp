#include "run/ManaPotionManager.h"

#include "combat/CharacterManager.h"
#include "run/GameManager.h"

namespace corvane {

const CollectibleKind ManaPotionManager::kKind{
    &GameManager::manaPotionPool, "ManaPotionButton", 0, 8, 8, "sfx_se_get_potion_01", 0.65f};

CV_DESCRIBE(ManaPotionManager) { DescribeCollectible(t, "bToPotion"); }

void ManaPotionManager::Credit() {
    if (CharacterManager* hero = CharacterManager::Instance())
        hero->AddManaPotion(1);
}

} // namespace corvane
