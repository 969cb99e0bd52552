#pragma once
// A mana potion: it glides to the mana-potion button and adds one potion to the hero's.
#include "run/Collectible.h"

namespace corvane {

class ManaPotionManager : public Collectible {
    CV_TYPE(ManaPotionManager)
public:
    static const CollectibleKind kKind;

    ManaPotionManager() : Collectible(kKind) {}
    bool& GlideFlag() override { return bToPotion; }

    bool bToPotion = false;

protected:
    void Credit() override;
};

} // namespace corvane
