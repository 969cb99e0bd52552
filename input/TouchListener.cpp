#include "input/TouchListener.h"

#include <algorithm>
#include <array>

#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Backend.h"
#include "platform/render/LayerGroup.h"
#include "platform/ui/LiveObject.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIInput.h"

namespace corvane {
namespace {

// Within one frame an object found this frame stays in memory (a destroy only deactivates it until the
// frame ends), so being active is the whole test.
bool CanReceive(const cv::Object* obj) { return obj && obj->activeInHierarchy() && !obj->IsDestroyed(); }

void SendTouchMessage(cv::Object* obj, std::string_view message, const cv::Touch& touch) {
    if (!CanReceive(obj))
        return;
    const std::array<cv::Value, 6> record = {
        static_cast<int64_t>(touch.fingerId), touch.position.x,      touch.position.y,
        static_cast<int64_t>(touch.phase),    touch.deltaPosition.x, touch.deltaPosition.y};
    // Index loop: a receiver may add components.
    for (std::size_t i = 0; i < obj->components().size(); ++i) {
        cv::Component* c = obj->components()[i].get();
        const cv::MethodInfo* m = c->GetType().FindMethod(message);
        if (!m)
            continue;
        std::size_t n = std::min(record.size(), static_cast<std::size_t>(std::max(m->arity, 0)));
        try {
            c->CallMethod(message, std::span<const cv::Value>(record.data(), n));
        } catch (const cv::BadCall& e) {
            cv::Log::Error("TouchListener: " + std::string(message) + " on " + obj->name + " " + e.what());
        }
    }
}

} // namespace

std::span<const char* const> EnumValueNames(ColliderMode) {
    static const char* const names[] = {"Collider", "Collider2D"};
    return names;
}

void TouchListener::Start() {
    parentCamera = gameObject;
    cv::UIInput::SetWorldPicker(&TouchListener::PressTargetAt);
}

void TouchListener::OnDestroy() { cv::UIInput::SetWorldPicker({}); }

cv::Object* TouchListener::PressTargetAt(cv::Vec2 stagePoint) {
    for (cv::Collider* c : cv::Physics::OverlapPoint(stagePoint)) {
        cv::Object* obj = c->gameObject;
        if (!CanReceive(obj))
            continue;
        for (const auto& component : obj->components())
            if (component->GetType().FindMethod("OnPress"))
                return obj;
    }
    return nullptr;
}

void TouchListener::OnDisable() {
    // Touches go on while switched off; on return, old positions would fake a slide.
    trackedObjectList.clear();
    trackedTouchList.clear();
}

cv::Object* TouchListener::HitTest(cv::Vec2 canvasPosition) const {
    if (cv::UIButton* b = cv::UIInput::ButtonAt(canvasPosition);
        b && cv::FindRenderLayer(b->gameObject) == cv::RenderLayer::INTERFACE)
        return nullptr;
    // Objects are hit where they are drawn: a shake draws the world away from where it stands.
    cv::Vec2 point = canvasPosition - cv::Vec2{cv::kCanvasWidth / 2, cv::kCanvasHeight / 2} -
                     cv::Display::LayerOffset(cv::RenderLayer::WORLD);
    cv::Collider* hit = nullptr;
    if (colliderMode == ColliderMode::Collider2D) {
        const cv::Object* camera = parentCamera ? parentCamera : gameObject;
        float z = camera->GetPosition().z;
        auto found = cv::Physics::OverlapPoint(point, z + nearPlane, z + farPlane);
        if (!found.empty())
            hit = found.front();
    } else {
        hit = cv::Physics::TopmostAt(point);
    }
    return hit ? hit->gameObject : nullptr;
}

void TouchListener::Update() {
    std::vector<cv::Touch> touches = cv::Input::Touches();
    ForgetLostFingers(touches);
    for (const cv::Touch& touch : touches)
        HandleTouch(touch);
    trackedTouchList.clear();
    for (const cv::Touch& touch : touches)
        trackedTouchList.push_back({touch.fingerId, touch.position});
}

void TouchListener::HandleTouch(const cv::Touch& touch) {
    cv::Object* hit = HitTest(touch.position);
    switch (touch.phase) {
    case cv::TouchPhase::BEGAN:
        // A finger that begins again lost its end: what it held is over.
        ForgetFinger(touch.fingerId);
        if (hit && !IsTracked(hit)) {
            trackedObjectList.push_back({touch, hit, hit->InstanceId()});
            SendTouchMessage(hit, "OnTouchDown", touch);
        }
        break;
    case cv::TouchPhase::MOVED: {
        // The previous position goes through the same test as the current one: a finger resting on one
        // object meets it once, and then it is "over" it.
        cv::Object* previous = HitTest(PreviousPosition(touch));
        if (TrackedObject* tracked = FindTracked(touch.fingerId))
            SendTouchMessage(tracked->gameObject, "OnTouchDrag", touch);
        if (hit == previous) {
            if (hit)
                SendTouchMessage(hit, "OnTouchOver", touch);
        } else {
            if (hit)
                SendTouchMessage(hit, "OnTouchEnter", touch);
            if (previous)
                SendTouchMessage(previous, "OnTouchExit", touch);
        }
        break;
    }
    case cv::TouchPhase::STATIONARY:
        if (TrackedObject* tracked = FindTracked(touch.fingerId))
            SendTouchMessage(tracked->gameObject, "OnTouchDrag", touch);
        if (hit)
            SendTouchMessage(hit, "OnTouchOver", touch);
        break;
    case cv::TouchPhase::ENDED:
        if (TrackedObject* tracked = FindTracked(touch.fingerId)) {
            cv::Object* downOn = tracked->gameObject; // the up-as-button receiver may touch the list
            if (downOn == hit)
                SendTouchMessage(downOn, "OnTouchUpAsButton", touch);
            SendTouchMessage(downOn, "OnTouchUp", touch);
        }
        ForgetFinger(touch.fingerId);
        break;
    case cv::TouchPhase::CANCELED:
        ForgetFinger(touch.fingerId);
        break;
    }
}

cv::Vec2 TouchListener::PreviousPosition(const cv::Touch& touch) const {
    for (const TrackedTouch& t : trackedTouchList)
        if (t.fingerId == touch.fingerId)
            return t.position;
    return touch.position;
}

TrackedObject* TouchListener::FindTracked(int fingerId) {
    for (TrackedObject& t : trackedObjectList)
        if (t.touch.fingerId == fingerId)
            return &t;
    return nullptr;
}

bool TouchListener::IsTracked(const cv::Object* obj) const {
    return std::any_of(trackedObjectList.begin(), trackedObjectList.end(),
                       [obj](const TrackedObject& t) { return t.gameObject == obj; });
}

void TouchListener::ForgetFinger(int fingerId) {
    std::erase_if(trackedObjectList,
                  [fingerId](const TrackedObject& t) { return t.touch.fingerId == fingerId; });
}

void TouchListener::ForgetLostFingers(const std::vector<cv::Touch>& touches) {
    std::erase_if(trackedObjectList, [&touches](const TrackedObject& t) {
        // A finger gone without an end (the input was reset) would hold its object for good, and an
        // object destroyed since would leave a pointer that a new object may reuse.
        bool present = std::any_of(touches.begin(), touches.end(), [&t](const cv::Touch& touch) {
            return touch.fingerId == t.touch.fingerId;
        });
        return !present || !cv::IsLiveObject(t.gameObject) || t.gameObject->InstanceId() != t.objectId;
    });
}

CV_DESCRIBE(TouchListener) {
    using L = TouchListener;
    t.Field("colliderMode", &L::colliderMode);
    t.Field("parentCamera", &L::parentCamera);
    t.Field("nearPlane", &L::nearPlane);
    t.Field("farPlane", &L::farPlane);
    t.Field("trackedObjectCount", [](L& l) { return static_cast<int>(l.trackedObjectList.size()); });
    t.Field("trackedTouchCount", [](L& l) { return static_cast<int>(l.trackedTouchList.size()); });
}

} // namespace corvane
