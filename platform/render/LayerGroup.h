#pragma once
// Puts everything drawn on its object and below it into one render layer (see RenderLayer.h): the scene
// sets one on the backdrop's holder, the world's, the weather's and the interface's. The nearest group
// on the way up wins, so a panel inside the world may still draw in the interface.
#include "platform/core/Component.h"
#include "platform/render/RenderLayer.h"

namespace cv {

class LayerGroup final : public Component {
    CV_TYPE(LayerGroup)
public:
    RenderLayer layer = RenderLayer::WORLD;
};

// The layer of the nearest group on obj or above it; WORLD without one.
RenderLayer FindRenderLayer(const Object* obj);

} // namespace cv
