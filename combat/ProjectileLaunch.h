#pragma once
// One launch of a pooled projectile: the hand-out it went out under. However many returns are asked for
// (two contacts in one step, a contact and the right edge, a landing and the time limit), only the first
// puts the object back, and never the object's next launch: the pool is last in first out, so a late
// return would otherwise take back the projectile someone has just thrown again.
#include <cstdint>

namespace cv {
class Object;
}

namespace corvane {

class ObjectPool;

class ProjectileLaunch {
public:
    // At activation, right after the pool handed obj out.
    void Begin(ObjectPool* fromPool, cv::Object* obj);
    // Ends this launch: hidden and pushed under its own number. False when it has ended already.
    bool End();
    bool IsOut() const { return out; }
    uint64_t Number() const { return number; }

private:
    ObjectPool* pool = nullptr;
    cv::Object* object = nullptr;
    uint64_t number = 0;
    bool out = false;
};

} // namespace corvane
