#include "combat/ParticleManager.h"

#include "platform/core/Object.h"
#include "platform/render/ParticleSystem.h"

namespace corvane {

cv::ParticleSystem* ParticleManager::Particles() {
    if (!particles) {
        if (cv::Object* child = gameObject->FindChild("WaterfallParticles"))
            particles = child->GetComponent<cv::ParticleSystem>();
    }
    return particles;
}

void ParticleManager::Update() {
    cv::ParticleSystem* ps = Particles();
    if (!ps)
        return;
    float x = gameObject->GetPosition().x;
    bool outside = x > kVisibleHalfWidth || x < -kVisibleHalfWidth;
    if (outside) {
        if (ps->isPlaying())
            ps->Stop();
    } else if (!ps->isPlaying()) {
        ps->Play();
    }
}

} // namespace corvane
