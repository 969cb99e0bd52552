#include "platform/render/DrawList.h"

#include <algorithm>

namespace cv {

int CompareDrawOrder(const SortKey& a, const SortKey& b) {
    if (a.layer != b.layer)
        return a.layer < b.layer ? -1 : 1;
    if (a.panelDepth != b.panelDepth)
        return a.panelDepth < b.panelDepth ? -1 : 1;
    if (a.widgetDepth != b.widgetDepth)
        return a.widgetDepth < b.widgetDepth ? -1 : 1;
    if (a.z != b.z)
        return a.z > b.z ? -1 : 1;
    return 0;
}

void DrawList::AddQuad(const SortKey& key, const DrawQuad& quad) {
    DrawItem item;
    item.kind = DrawItem::Kind::QUAD;
    item.key = key;
    item.sequence = next_++;
    item.quad = quad;
    items_.push_back(std::move(item));
}

void DrawList::AddText(const SortKey& key, const DrawText& text) {
    DrawItem item;
    item.kind = DrawItem::Kind::TEXT;
    item.key = key;
    item.sequence = next_++;
    item.text = text;
    items_.push_back(std::move(item));
}

void DrawList::Sort() {
    std::stable_sort(items_.begin(), items_.end(), [](const DrawItem& a, const DrawItem& b) {
        int order = CompareDrawOrder(a.key, b.key);
        return order != 0 ? order < 0 : a.sequence < b.sequence;
    });
}

void DrawList::MoveLayers(const std::array<Vec2, kRenderLayerCount>& offsets) {
    for (DrawItem& item : items_) {
        Vec2 o = offsets[static_cast<int>(item.key.layer)];
        if (item.kind == DrawItem::Kind::QUAD)
            item.quad.center = item.quad.center + o;
        else
            item.text.position = item.text.position + o;
    }
}

} // namespace cv
