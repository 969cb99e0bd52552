#pragma once
// A health potion: it glides to the health-potion button and adds one potion to the hero's.
#include "run/Collectible.h"

namespace corvane {

class PotionManager : public Collectible {
    CV_TYPE(PotionManager)
public:
    static const CollectibleKind kKind;

    PotionManager() : Collectible(kKind) {}
    bool& GlideFlag() override { return bToPotion; }

    bool bToPotion = false;

protected:
    void Credit() override;
};

} // namespace corvane
