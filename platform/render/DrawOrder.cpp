/*
 * Builds a visual's sort key by climbing from its object through the parents to the first panel
 * and the first layer group. WorldSortKey climbs on each call, while DrawPlace remembers the two
 * components and climbs again only for another object or after Object::Structure() has changed.
 * Both read depth, layer and z afresh, so a change to those needs no new climb.
 */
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
    // The two searches end separately: a panel on the object itself does not stop the climb for a
    // group further up. Whichever is not found leaves its default in the key, panel depth 0 or
    // layer WORLD.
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

void DrawPlace::Find(const Object* obj) const {
    static const TypeInfo* const panelType = &UIPanel::StaticType();
    static const TypeInfo* const groupType = &LayerGroup::StaticType();
    of_ = obj;
    at_ = Object::Structure();
    // A null left here after the climb is remembered as well, so an object under no panel or group
    // still climbs to the root for each call only when the structure keeps changing.
    panel_ = nullptr;
    group_ = nullptr;
    for (const Object* at = obj; at && !(panel_ && group_); at = at->parent())
        for (const auto& c : at->components()) {
            const TypeInfo* type = &c->GetType();
            if (type == panelType && !panel_)
                panel_ = static_cast<const UIPanel*>(c.get());
            else if (type == groupType && !group_)
                group_ = static_cast<const LayerGroup*>(c.get());
        }
}

SortKey DrawPlace::Key(const Object* obj, int sortingOrder) const {
    // This check has to come before panel_ and group_ are read: they are plain pointers, and a
    // structure change may have removed the component behind them.
    if (obj != of_ || at_ != Object::Structure())
        Find(obj);
    SortKey key;
    key.widgetDepth = sortingOrder;
    key.z = obj ? obj->GetPosition().z : 0;
    if (panel_)
        key.panelDepth = panel_->depth;
    if (group_)
        key.layer = group_->layer;
    return key;
}

const UIPanel* DrawPlace::Panel(const Object* obj) const {
    if (obj != of_ || at_ != Object::Structure())
        Find(obj);
    return panel_;
}

} // namespace cv
