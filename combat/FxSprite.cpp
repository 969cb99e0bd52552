/*
 * Passes a texture path to the SpriteRenderer on the same object; without one nothing happens.
 */
#include "combat/FxSprite.h"

#include "platform/core/Object.h"
#include "platform/render/SpriteRenderer.h"

namespace corvane {

void FxSprite::SetTexturePath(const std::string& path) {
    if (auto* sprite = gameObject->GetComponent<cv::SpriteRenderer>())
        sprite->SetTexture(path);
}

} // namespace corvane
