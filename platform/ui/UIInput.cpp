#include "platform/ui/UIInput.h"

#include <algorithm>
#include <map>
#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/input/Input.h"
#include "platform/render/Backend.h"
#include "platform/ui/LiveObject.h"
#include "platform/ui/UIButton.h"

namespace cv {
namespace {

// What a finger went down on: a button or a picked world object, each with its instance id, so that a
// pointer left over from a destroyed object is never followed.
struct Held {
    UIButton* button = nullptr;
    Object* object = nullptr;
    uint64_t id = 0;
};

struct InputState {
    std::map<int, Held> held;
    std::function<Object*(Vec2)> picker;
    UIButton* selected = nullptr;
    uint64_t selectedId = 0;
    uint64_t generation = 0;
};

InputState& State() {
    static InputState state;
    return state;
}

bool StillActive(const UIButton* b, uint64_t id) {
    auto& all = UIButton::Active();
    return b && std::find(all.begin(), all.end(), b) != all.end() && b->InstanceId() == id;
}

bool StillLive(const Object* o, uint64_t id) { return IsLiveObject(o) && o->InstanceId() == id; }

Vec2 ToStage(Vec2 canvas) { return canvas - Vec2{kCanvasWidth / 2, kCanvasHeight / 2}; }

void SendMessage(Object* obj, const std::string& method, std::initializer_list<Value> args) {
    std::vector<Value> values(args);
    // Index loop: a handler may add components.
    for (std::size_t i = 0; i < obj->components().size(); ++i) {
        Component* c = obj->components()[i].get();
        const MethodInfo* m = c->GetType().FindMethod(method);
        if (!m)
            continue;
        std::size_t n = std::min(values.size(), static_cast<std::size_t>(m->arity));
        try {
            c->CallMethod(method, std::span<const Value>(values.data(), n));
        } catch (const BadCall& e) {
            Log::Error("UIInput: " + method + " on " + obj->name + " " + e.what());
        }
    }
}

Object* Pick(Vec2 canvas) {
    InputState& s = State();
    if (!s.picker)
        return nullptr;
    // The picker looks in the world as it stands, not as the camera's offset draws it.
    Object* obj = s.picker(ToStage(canvas) - Display::LayerOffset(RenderLayer::WORLD));
    return obj && obj->activeInHierarchy() ? obj : nullptr;
}

Held Begin(Vec2 canvas) {
    Held h;
    if (UIButton* b = UIInput::ButtonAt(canvas)) {
        h.button = b;
        h.id = b->InstanceId();
        b->Press();
    } else if (Object* o = Pick(canvas)) {
        h.object = o;
        h.id = o->InstanceId();
        SendMessage(o, "OnPress", {true});
    }
    return h;
}

void End(const Held& h, bool ended, Vec2 canvas) {
    if (h.button) {
        if (!StillActive(h.button, h.id))
            return;
        bool over = ended && UIInput::ButtonAt(canvas) == h.button;
        h.button->Release();
        // The release handler may have hidden the button.
        if (over && StillActive(h.button, h.id))
            h.button->Click();
    } else if (h.object) {
        if (!StillLive(h.object, h.id))
            return;
        bool over = ended && Pick(canvas) == h.object;
        SendMessage(h.object, "OnPress", {false});
        if (over && StillLive(h.object, h.id))
            SendMessage(h.object, "OnClick", {});
    }
}

} // namespace

UIButton* UIInput::ButtonAt(Vec2 canvasPoint) {
    UIButton* best = nullptr;
    SortKey bestKey;
    // Later buttons draw over earlier ones with the same key, so ties go to the later.
    for (UIButton* b : UIButton::Active()) {
        if (!b->CanReact() || !b->Contains(canvasPoint))
            continue;
        SortKey k = b->HitOrder();
        if (!best || CompareDrawOrder(k, bestKey) >= 0) {
            best = b;
            bestKey = k;
        }
    }
    return best;
}

void UIInput::Process() {
    InputState& s = State();
    std::vector<Touch> touches = Input::Touches();
    for (const Touch& t : touches) {
        auto it = s.held.find(t.fingerId);
        switch (t.phase) {
        case TouchPhase::BEGAN:
            if (it != s.held.end()) {
                Held old = it->second;
                s.held.erase(it);
                End(old, false, t.position);
            }
            s.held[t.fingerId] = Begin(t.position);
            break;
        case TouchPhase::MOVED:
        case TouchPhase::STATIONARY:
            break;
        case TouchPhase::ENDED:
        case TouchPhase::CANCELED: {
            bool ended = t.phase == TouchPhase::ENDED;
            if (it != s.held.end()) {
                Held h = it->second;
                s.held.erase(it);
                End(h, ended, t.position);
            } else if (ended) {
                // Down and up within one frame: the input state only kept the end.
                End(Begin(t.position), true, t.position);
            }
            break;
        }
        }
    }
    // A finger that vanished without an end (the input was reset) lets go without a click.
    for (auto it = s.held.begin(); it != s.held.end();) {
        bool present = std::any_of(touches.begin(), touches.end(),
                                   [&](const Touch& t) { return t.fingerId == it->first; });
        if (present) {
            ++it;
            continue;
        }
        Held h = it->second;
        it = s.held.erase(it);
        End(h, false, {});
    }
}

void UIInput::Install() {
    InputState& s = State();
    s.held.clear();
    // Engine::Reset drops the hooks; a second Install without a reset leaves the older hook idle.
    uint64_t generation = ++s.generation;
    Engine::AddBeginFrameHook([generation](double) {
        if (State().generation == generation)
            Process();
    });
}

void UIInput::Reset() {
    InputState& s = State();
    s.held.clear();
    s.selected = nullptr;
    s.selectedId = 0;
}

void UIInput::SetWorldPicker(std::function<Object*(Vec2 stagePoint)> picker) {
    State().picker = std::move(picker);
}

void UIInput::SetSelected(UIButton* button) {
    InputState& s = State();
    s.selected = button;
    s.selectedId = button ? button->InstanceId() : 0;
}

UIButton* UIInput::Selected() {
    InputState& s = State();
    return StillActive(s.selected, s.selectedId) ? s.selected : nullptr;
}

bool UIInput::Submit() {
    UIButton* b = Selected();
    if (!b || !b->CanReact())
        return false;
    uint64_t id = b->InstanceId();
    b->Press();
    if (StillActive(b, id))
        b->Release();
    if (StillActive(b, id))
        b->Click();
    return true;
}

bool UIInput::IsTouchOnButton(int fingerId) {
    auto& held = State().held;
    auto it = held.find(fingerId);
    return it != held.end() && it->second.button && StillActive(it->second.button, it->second.id);
}

} // namespace cv
