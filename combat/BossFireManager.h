#pragma once
// A dragon's boss fire: 5500 to the hero from the Red Dragon, 3000 from the Purple Dragon, 2800 from any
// other; it throws a spark whatever breaks it.
#include "combat/BossShotManager.h"
#include "platform/core/Reflection.h"

namespace corvane {

class BossFireManager : public BossShotManager {
    CV_TYPE(BossFireManager)
protected:
    Kind Rules() const override { return {true, true}; }
    ObjectPool& Pool() override { return Ports().pools->GetBossFirePool(); }
    int HeroDamage() const override;
};

} // namespace corvane
