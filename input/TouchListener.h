#pragma once
// The run's touch input: on the camera object, it turns each frame's touches into messages by name to the
// objects under the fingers ("OnTouchDown", "OnTouchDrag", "OnTouchOver", "OnTouchEnter", "OnTouchExit",
// "OnTouchUpAsButton", "OnTouchUp"). Scenery and chests listen for "OnTouchEnter", so that one slide breaks
// and opens everything it passes over, wherever it began (on a chest, on the attack button). The interface
// is drawn over the world: where one of its buttons lies, the finger is on the button, not on the world.
// While it is in its scene it is also the toolkit's world picker: a tap that hits no button goes as the
// press messages ("OnPress") to the top-most collider under it that answers them (a monster).
//
// A message goes to every component of an active object that publishes an operation of that name. The
// touch record travels flattened, cut to the operation's arity, so a receiver takes what it needs:
//   OnTouchEnter(), OnTouchEnter(int fingerId), ... up to
//   OnTouchEnter(int fingerId, float x, float y, int phase, float deltaX, float deltaY)
// with the position in canvas units (0..1280 x 0..720, origin at the bottom left) and the phase as
// cv::TouchPhase (began 0, moved 1, stationary 2, ended 3, canceled 4).
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/SceneSingleton.h"
#include "platform/input/Input.h"

namespace corvane {

// How a position finds its object: `Collider` takes the top-most collider under it, whatever its depth;
// `Collider2D` takes the top-most one within the camera's depth window.
enum class ColliderMode : int32_t { Collider = 0, Collider2D = 1 };

std::span<const char* const> EnumValueNames(ColliderMode);

// A finger that went down on an object, and the touch as it was then.
struct TrackedObject {
    cv::Touch touch;
    cv::Object* gameObject = nullptr;
    uint64_t objectId = 0; // so that an object destroyed meanwhile is never followed
};

// Where a finger was in the previous frame.
struct TrackedTouch {
    int fingerId = 0;
    cv::Vec2 position; // canvas units
};

class TouchListener : public cv::Component, public cv::SceneSingleton<TouchListener> {
    CV_TYPE(TouchListener)
public:
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The object under a canvas position by the current mode, or null; null under a button of the interface.
    cv::Object* HitTest(cv::Vec2 canvasPosition) const;
    // The top-most active object under a stage point (as the world stands) that answers "OnPress", or null.
    static cv::Object* PressTargetAt(cv::Vec2 stagePoint);

    ColliderMode colliderMode = ColliderMode::Collider2D;
    cv::Object* parentCamera = nullptr; // the object this is on, found at start
    // The depth window of the `Collider2D` test, relative to the camera's z (smaller z is nearer).
    float nearPlane = -1000.0f;
    float farPlane = 1000.0f;

    std::vector<TrackedObject> trackedObjectList;
    std::vector<TrackedTouch> trackedTouchList;

private:
    void HandleTouch(const cv::Touch& touch);
    cv::Vec2 PreviousPosition(const cv::Touch& touch) const;
    TrackedObject* FindTracked(int fingerId);
    bool IsTracked(const cv::Object* obj) const;
    void ForgetFinger(int fingerId);
    void ForgetLostFingers(const std::vector<cv::Touch>& touches);
};

} // namespace corvane
