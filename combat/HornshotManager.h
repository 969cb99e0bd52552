#pragma once
// The Horned Demon's horn shot: 2000..2999 to the hero; a laser breaks it without a spark.
#include "combat/BossShotManager.h"
#include "platform/core/Reflection.h"

namespace corvane {

class HornshotManager : public BossShotManager {
    CV_TYPE(HornshotManager)
protected:
    Kind Rules() const override { return {false, false}; }
    ObjectPool& Pool() override { return Ports().pools->GetHornshotPool(); }
    int HeroDamage() const override;
};

} // namespace corvane
