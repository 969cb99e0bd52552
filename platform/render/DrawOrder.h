#pragma once
// Where a visual on an object stands in the draw order: the layer of the nearest LayerGroup and the depth
// of the nearest panel on the object or above it, then its own depth (a widget's depth, a renderer's
// sorting order) and the object's z.
#include "platform/render/DrawList.h"

namespace cv {

class Object;

SortKey WorldSortKey(const Object* obj, int sortingOrder);

} // namespace cv
