/*
 * Forwards the end of the heart clip to the PrincessManager, looked up afresh at each call;
 * without the object or component nothing happens.
 */
#include "combat/HeartManager.h"

#include "combat/PrincessManager.h"
#include "platform/core/Object.h"

namespace corvane {

CV_DESCRIBE(HeartManager) { t.Method("DisableHeart", &HeartManager::DisableHeart); }

void HeartManager::DisableHeart() {
    if (cv::Object* princess = cv::Object::Find("Princess"))
        if (auto* manager = princess->GetComponent<PrincessManager>())
            manager->DisableHeart();
}

} // namespace corvane
