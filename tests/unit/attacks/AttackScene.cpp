/*
 * Publishes the recorder's two methods by name for the blows to find.
 */
#include "AttackScene.h"

namespace corvane::attacks {

CV_DESCRIBE(StrikeRecorder) {
    t.Method("Hitted", &StrikeRecorder::Hitted);
    t.Method("DropCoin", &StrikeRecorder::DropCoin);
}

} // namespace corvane::attacks
