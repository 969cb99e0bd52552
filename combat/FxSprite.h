#pragma once
// Lets an effect's frame animation swap the picture of the sprite beside it: the sprite renderer does not
// take texture keys by itself.
#include <string>

#include "platform/anim/AnimationClip.h"
#include "platform/core/Component.h"

namespace corvane {

class FxSprite : public cv::Component, public cv::TextureTarget {
public:
    void SetTexturePath(const std::string& path) override;
};

} // namespace corvane
