#pragma once
// Where a visual on an object stands in the draw order: the layer of the nearest LayerGroup and the depth
// of the nearest panel on the object or above it, then its own depth (a widget's depth, a renderer's
// sorting order) and the object's z.
#include <cstdint>

#include "platform/render/DrawList.h"

namespace cv {

class Object;
class UIPanel;
class LayerGroup;

SortKey WorldSortKey(const Object* obj, int sortingOrder);

// The nearest panel and layer group on an object or above it, found once and kept until Object::Structure
// moves (a parent, a child or a component changed): what a visual asks every frame for its draw order and
// its panel's alpha. Their depth, layer and alpha are read as they are at each call.
class DrawPlace {
public:
    SortKey Key(const Object* obj, int sortingOrder) const;
    const UIPanel* Panel(const Object* obj) const;

private:
    void Find(const Object* obj) const;
    mutable const Object* of_ = nullptr;
    mutable uint64_t at_ = 0;
    mutable const UIPanel* panel_ = nullptr;
    mutable const LayerGroup* group_ = nullptr;
};

} // namespace cv
