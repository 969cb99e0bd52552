/*
 * Slows the popup's clip once at the start and hands the closing to ArtifactCollection, which
 * holds the reference to the popup.
 */
#include "progression/ArtifactManager.h"

#include "platform/anim/Animation.h"
#include "platform/core/Object.h"
#include "progression/ArtifactCollection.h"

namespace corvane {

CV_DESCRIBE(ArtifactManager) { t.Method("StopArtifact", &ArtifactManager::StopArtifact); }

void ArtifactManager::Start() {
    // Without the animation or its clip the speed is simply left alone.
    if (auto* anim = gameObject->GetComponent<cv::Animation>())
        if (cv::AnimationState* clip = anim->GetState("artifact"))
            clip->speed = kClipSpeed;
}

void ArtifactManager::StopArtifact() {
    if (ArtifactCollection* artifacts = ArtifactCollection::Instance())
        artifacts->DisableArtifact();
}

} // namespace corvane
