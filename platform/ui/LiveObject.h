#pragma once
// Scene references are plain pointers; before calling through one kept across frames, check that the
// object is still in a scene and not on its way out.
namespace cv {

class Object;

bool IsLiveObject(const Object* obj);

} // namespace cv
