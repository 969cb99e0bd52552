#include "ProjectileScene.h"

namespace corvane::testing {

CV_DESCRIBE(HitRecorder) {
    t.Method("Hitted", &HitRecorder::Hitted);
    t.Method("DropCoin", &HitRecorder::DropCoin);
}

CV_DESCRIBE(HornshotStandIn) { t.Field("blockCount", &HornshotStandIn::blockCount); }

} // namespace corvane::testing
