#pragma once
// A gem: it glides to the gem counter and adds one gem to the hero's.
#include "run/Collectible.h"

namespace corvane {

class GemManager : public Collectible {
    CV_TYPE(GemManager)
public:
    static const CollectibleKind kKind;

    GemManager() : Collectible(kKind) {}
    bool& GlideFlag() override { return bToGem; }

    bool bToGem = false;

protected:
    void Credit() override;
};

} // namespace corvane
