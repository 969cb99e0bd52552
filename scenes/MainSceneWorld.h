#pragma once
// The run scene's world: the backdrop "MapManager" with "Map1" and "Map2", the ground "LandManager" with
// "Land1" and "Land2", and the weather "WeatherPanel" with "Rainfall" and "Snowfall".
namespace cv {
class Object;
}

namespace corvane::mainscene {

// The backdrop and the ground go under world, behind everything placed there; the weather under parent,
// over the world and under the interface.
void BuildWorld(cv::Object* world, cv::Object* parent);

} // namespace corvane::mainscene
