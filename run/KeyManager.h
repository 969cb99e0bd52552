#pragma once
// A chest key: it glides to the key counter and adds one key to the hero's.
#include "run/Collectible.h"

namespace corvane {

class KeyManager : public Collectible {
    CV_TYPE(KeyManager)
public:
    static const CollectibleKind kKind;

    KeyManager() : Collectible(kKind) {}
    bool& GlideFlag() override { return bToKey; }

    bool bToKey = false;

protected:
    void Credit() override;
};

} // namespace corvane
