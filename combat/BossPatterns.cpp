/*
 * Forwards each monster-side boss call to the BossManager found on the given object; for a null
 * object or one without that component, Step and Hit answer false and SetUp and Stop do nothing.
 */
#include "combat/BossPatterns.h"

#include "platform/core/Object.h"

namespace corvane {

BossManager* BossPatterns::Find(cv::Object* boss) {
    return boss ? boss->GetComponent<BossManager>() : nullptr;
}

void BossPatterns::SetUp(cv::Object* boss) {
    if (BossManager* b = Find(boss))
        b->SetBossEffect(refs_.effects);
}

bool BossPatterns::Step(cv::Object* boss) {
    BossManager* b = Find(boss);
    return b && b->SetBossPattern();
}

bool BossPatterns::Hit(cv::Object* boss, int type) {
    BossManager* b = Find(boss);
    if (!b)
        return false;
    b->BossHitted(type);
    return true;
}

void BossPatterns::Stop(cv::Object* boss) {
    if (BossManager* b = Find(boss))
        b->Stop();
}

} // namespace corvane
