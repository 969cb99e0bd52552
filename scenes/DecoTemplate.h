#pragma once
// The scenery template "Deco": a piece that rides the ground and breaks for gold when tapped or hit.
// Copies are named "Deco(Clone)", tagged "Deco".
namespace cv {
class Object;
}

namespace corvane {

// Registers the template as the resource "Pool/Deco" (again on every call).
void RegisterDecoTemplate();
void BuildDeco(cv::Object& o);

} // namespace corvane
