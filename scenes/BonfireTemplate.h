#pragma once
// The bonfire template "Bonfire" of endless mode (copies "Bonfire(Clone)"): its picture on the ground line,
// a box, and its controller. The run controller's pool copies it under the stage holder.
namespace cv {
class Object;
}

namespace corvane {

struct RunPorts;

void BuildBonfire(cv::Object& o, const RunPorts& ports);
// Registers it as "Pool/Bonfire", replacing any registered before; every copy is connected to ports.
void RegisterBonfireTemplate(const RunPorts& ports);

} // namespace corvane
