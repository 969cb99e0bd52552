#pragma once
// The chest template "Treasure": a closed chest that rides the ground; copies are named "Treasure(Clone)".
namespace cv {
class Object;
}

namespace corvane {

// Registers the template as the resource "Pool/Treasure" (again on every call).
void RegisterTreasureTemplate();
void BuildTreasure(cv::Object& o);

} // namespace corvane
