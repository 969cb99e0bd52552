#pragma once
// The chest template "Treasure": a closed chest that rides the ground; copies are named "Treasure(Clone)".
namespace cv {
class Object;
}

namespace corvane {

struct RunPorts;

// Registers the template as the resource "Pool/Treasure" (again on every call); every copy is connected to
// ports.
void RegisterTreasureTemplate(const RunPorts& ports);
void BuildTreasure(cv::Object& o, const RunPorts& ports);

} // namespace corvane
