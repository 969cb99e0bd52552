/*
 * Describes a group's layer field and the layers' names to reflection, and finds an object's layer
 * by climbing its parents.
 */
#include "platform/render/LayerGroup.h"

#include "platform/core/Object.h"
#include "platform/core/Reflection.h"

namespace cv {

std::span<const char* const> EnumValueNames(RenderLayer) {
    static const char* const names[] = {kRenderLayers[0].name, kRenderLayers[1].name, kRenderLayers[2].name,
                                        kRenderLayers[3].name};
    // If the number of layers changes, the build stops here until the list above has as many
    // names.
    static_assert(std::size(names) == kRenderLayerCount);
    return names;
}

CV_DESCRIBE(LayerGroup) { t.Field("layer", &LayerGroup::layer); }

RenderLayer FindRenderLayer(const Object* obj) {
    for (const Object* at = obj; at; at = at->parent())
        if (auto* g = at->GetComponent<LayerGroup>())
            return g->layer;
    return RenderLayer::WORLD;
}

} // namespace cv
