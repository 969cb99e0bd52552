#pragma once
// The scenery template "Deco": a piece that rides the ground and breaks for gold when tapped or hit.
// Copies are named "Deco(Clone)", tagged "Deco".
namespace cv {
class Object;
}

namespace corvane {

struct RunPorts;

// Registers the template as the resource "Pool/Deco" (again on every call); every copy is connected to
// ports.
void RegisterDecoTemplate(const RunPorts& ports);
void BuildDeco(cv::Object& o, const RunPorts& ports);

} // namespace corvane
