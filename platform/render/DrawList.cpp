#include "platform/render/DrawList.h"

#include <algorithm>

namespace cv {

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
        if (a.key.panelDepth != b.key.panelDepth)
            return a.key.panelDepth < b.key.panelDepth;
        if (a.key.widgetDepth != b.key.widgetDepth)
            return a.key.widgetDepth < b.key.widgetDepth;
        if (a.key.z != b.key.z)
            return a.key.z > b.key.z;
        return a.sequence < b.sequence;
    });
}

} // namespace cv
