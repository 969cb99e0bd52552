#pragma once
// The run scene's world: the backdrop "MapManager" with "Map1" and "Map2", the ground "LandManager" with
// "Land1" and "Land2", and the weather "WeatherPanel" with "Rainfall" and "Snowfall".
namespace cv {
class Object;
}

namespace corvane::mainscene {

// The backdrop (a layer of its own, behind the world) and the ground go under world; the weather, a layer
// over the world and under the interface, under parent.
void BuildWorld(cv::Object* world, cv::Object* parent);

} // namespace corvane::mainscene
