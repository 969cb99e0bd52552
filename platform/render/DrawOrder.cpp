#include "platform/render/DrawOrder.h"

#include "platform/core/Object.h"
#include "platform/render/LayerGroup.h"
#include "platform/ui/UIPanel.h"

namespace cv {

SortKey WorldSortKey(const Object* obj, int sortingOrder) {
    SortKey key;
    key.widgetDepth = sortingOrder;
    key.z = obj ? obj->GetPosition().z : 0;
    // One walk up for both: every visual asks every frame.
    bool panelFound = false, layerFound = false;
    for (const Object* at = obj; at && !(panelFound && layerFound); at = at->parent())
        for (const auto& c : at->components()) {
            if (!panelFound)
                if (auto* p = dynamic_cast<const UIPanel*>(c.get())) {
                    key.panelDepth = p->depth;
                    panelFound = true;
                }
            if (!layerFound)
                if (auto* g = dynamic_cast<const LayerGroup*>(c.get())) {
                    key.layer = g->layer;
                    layerFound = true;
                }
        }
    return key;
}

} // namespace cv
