/*
 * Gathers a frame's quads and texts, stamps each with a rising sequence number and puts them in
 * drawing order. Sort compares keys first and then those numbers, so items with equal keys keep
 * the order they were added in. MoveLayers shifts positions and leaves the keys alone, so a sorted
 * list stays sorted.
 */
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
    // The test turns round here: z 5 against z 2 gives -1, so the item further back is drawn first
    // and the nearer one covers it.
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
    // The items are large (a quad and a text each): their places are sorted, then each item moves once.
    // Sequence numbers are unique, so the order is the stable one.
    order_.resize(items_.size());
    for (uint32_t i = 0; i < order_.size(); ++i)
        order_[i] = i;
    std::sort(order_.begin(), order_.end(), [this](uint32_t ia, uint32_t ib) {
        const DrawItem& a = items_[ia];
        const DrawItem& b = items_[ib];
        int order = CompareDrawOrder(a.key, b.key);
        return order != 0 ? order < 0 : a.sequence < b.sequence;
    });
    sorted_.clear();
    sorted_.reserve(items_.size());
    // Each index stands in order_ once, so no item is moved from twice.
    for (uint32_t i : order_)
        sorted_.push_back(std::move(items_[i]));
    // The swap leaves the old buffer in sorted_; clearing it drops the moved-from items but keeps
    // the capacity for the next Sort.
    items_.swap(sorted_);
    sorted_.clear();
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
