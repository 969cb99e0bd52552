#include "platform/render/DrawOrder.h"

#include "platform/core/Object.h"
#include "platform/render/LayerGroup.h"
#include "platform/ui/UIPanel.h"

namespace cv {

SortKey WorldSortKey(const Object* obj, int sortingOrder) {
    SortKey key;
    key.widgetDepth = sortingOrder;
    key.z = obj ? obj->GetPosition().z : 0;
    // One walk up for both, comparing exact types (both classes are final): every visual asks every frame,
    // and a dynamic cast per component of every ancestor is what such a walk would cost most.
    static const TypeInfo* const panelType = &UIPanel::StaticType();
    static const TypeInfo* const groupType = &LayerGroup::StaticType();
    bool panelFound = false, layerFound = false;
    for (const Object* at = obj; at && !(panelFound && layerFound); at = at->parent())
        for (const auto& c : at->components()) {
            const TypeInfo* type = &c->GetType();
            if (type == panelType && !panelFound) {
                key.panelDepth = static_cast<const UIPanel*>(c.get())->depth;
                panelFound = true;
            } else if (type == groupType && !layerFound) {
                key.layer = static_cast<const LayerGroup*>(c.get())->layer;
                layerFound = true;
            }
        }
    return key;
}

} // namespace cv
