/*
 * Turns presses, releases and clicks into method calls by name on a target object, and keeps the
 * tint and sprite of the target's widgets in step with the button's state. Enabled buttons sit in
 * one process-wide list, which UIInput searches; OnEnable adds to it, OnDisable and the destructor
 * take out. Press and Release set the state and the look before they call the handler, because a
 * handler may hide the button. Update only catches direct writes to isEnabled. Contains and
 * HitOrder tell UIInput whether a point hits the button and which of several overlapping buttons
 * wins.
 */
#include "platform/ui/UIButton.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Reflection.h"
#include "platform/core/Scene.h"
#include "platform/render/DrawOrder.h"
#include "platform/ui/LiveObject.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UIWidget.h"

namespace cv {
namespace {

// Never destroyed: buttons leave it in their destructors, which may run as the process exits.
std::vector<UIButton*>& ActiveButtons() {
    static auto* buttons = new std::vector<UIButton*>();
    return *buttons;
}

} // namespace

// Compares addresses and never reads through obj, so a pointer to an object already freed may be
// passed. An object still listed in its scene but marked destroyed counts as gone.
bool IsLiveObject(const Object* obj) {
    if (!obj)
        return false;
    for (Scene* scene : {SceneManager::ActiveScene(), SceneManager::PersistentScene()}) {
        if (!scene)
            continue;
        for (auto& o : scene->objects())
            if (o.get() == obj)
                return !o->IsDestroyed();
    }
    return false;
}

CV_DESCRIBE(UIButton) {
    t.Field("isEnabled", &UIButton::isEnabled);
    t.Method("Press", &UIButton::Press);
    t.Method("Release", &UIButton::Release);
    t.Method("Click", &UIButton::Click);
}

// Erasing a pointer that is not in the list does nothing, so this also works after OnDisable has
// run.
UIButton::~UIButton() { std::erase(ActiveButtons(), this); }

const std::vector<UIButton*>& UIButton::Active() { return ActiveButtons(); }

void UIButton::OnEnable() {
    auto& all = ActiveButtons();
    // Keeps one entry per button even if OnEnable runs twice. The order matters: UIInput::ButtonAt
    // gives a tie in draw order to the later entry.
    if (std::find(all.begin(), all.end(), this) == all.end())
        all.push_back(this);
    ApplyLook();
}

void UIButton::OnDisable() {
    std::erase(ActiveButtons(), this);
    // A press in progress ends here without a call to onRelease.
    pressed_ = false;
    ApplyLook();
}

void UIButton::Update() {
    // isEnabled is a plain field: the look catches up once a frame.
    if (lookDisabled_ != !isEnabled || lookDown_ != (pressed_ && isEnabled))
        ApplyLook();
}

void UIButton::Call(const UIHandler& handler) {
    if (handler.method.empty())
        return;
    Object* target = handler.target ? handler.target : gameObject;
    const std::string self = gameObject ? gameObject->name : std::string("?");
    if (!target || !IsLiveObject(target)) {
        Log::Error("UIButton " + self + ": the target of " + handler.method + " is gone");
        return;
    }
    // The first component that publishes the method takes the call, and later ones are not asked,
    // even when the call throws BadCall.
    for (std::size_t i = 0; i < target->components().size(); ++i) {
        Component* c = target->components()[i].get();
        const MethodInfo* m = c->GetType().FindMethod(handler.method);
        if (!m)
            continue;
        // Surplus arguments are dropped: three arguments for a method of arity 1 pass just the
        // first.
        std::size_t n = std::min(handler.args.size(), static_cast<std::size_t>(m->arity));
        try {
            c->CallMethod(handler.method, std::span<const Value>(handler.args.data(), n));
        } catch (const BadCall& e) {
            Log::Error("UIButton " + self + ": " + handler.method + " " + e.what());
        }
        return;
    }
    Log::Error("UIButton " + self + ": no operation " + handler.method + " on " + target->name);
}

void UIButton::Press() {
    if (!CanReact())
        return;
    pressed_ = true;
    ApplyLook();
    Call(onPress);
}

void UIButton::Release() {
    // A pressed button lets go even if isEnabled was cleared meanwhile. Without a press, the
    // release handler runs only when the button can react.
    if (!pressed_ && !CanReact())
        return;
    pressed_ = false;
    ApplyLook();
    Call(onRelease);
}

void UIButton::Click() {
    if (!CanReact())
        return;
    Call(onClick);
}

void UIButton::ApplyLook() {
    Object* target = lookTarget ? lookTarget : gameObject;
    // This return leaves lookDisabled_ and lookDown_ as they were, so Update tries again each
    // frame while they differ from the state.
    if (!target || (lookTarget && !IsLiveObject(lookTarget)))
        return;
    bool disabled = !isEnabled;
    bool down = pressed_ && !disabled;
    lookDisabled_ = disabled;
    lookDown_ = down;
    Color tint = disabled ? disabledTint : (down ? pressedTint : Color{});
    // Disabled beats pressed, and a state without its own sprite falls back to normalSprite.
    const std::string& sprite = disabled && !disabledSprite.empty()
                                    ? disabledSprite
                                    : (down && !pressedSprite.empty() ? pressedSprite : normalSprite);
    for (auto& c : target->components()) {
        auto* w = dynamic_cast<UIWidget*>(c.get());
        if (!w)
            continue;
        w->stateTint = tint;
        if (!sprite.empty())
            if (auto* s = dynamic_cast<UISprite*>(w))
                s->spriteName = sprite;
    }
}

bool UIButton::Contains(Vec2 canvasPoint) const {
    if (!gameObject)
        return false;
    Vec2 center = gameObject->GetPosition().XY();
    Vec2 extent;
    Vec3 scale = gameObject->GetLossyScale();
    if (hitSize.x > 0 || hitSize.y > 0) {
        // The size takes the scale's magnitude, but the offset keeps its sign, so the hit area
        // mirrors with the object. With scale.x -2, a hitSize.x of 100 gives width 200 and a
        // hitOffset.x of 10 moves it by -20.
        extent = {hitSize.x * std::fabs(scale.x), hitSize.y * std::fabs(scale.y)};
        center = center + Vec2{hitOffset.x * scale.x, hitOffset.y * scale.y};
    } else if (auto* w = gameObject->GetComponent<UIWidget>()) {
        extent = w->DrawnSize();
        center = w->DrawnCenter() + Vec2{hitOffset.x * scale.x, hitOffset.y * scale.y};
    } else {
        return false;
    }
    // A button in a moved layer is hit where it is drawn.
    Vec2 p = canvasPoint - Vec2{kCanvasWidth / 2, kCanvasHeight / 2} - Display::LayerOffset(HitOrder().layer);
    // Edges count as hits: a width of 200 around x 0 takes -100 to 100.
    return std::fabs(p.x - center.x) <= extent.x / 2 && std::fabs(p.y - center.y) <= extent.y / 2;
}

SortKey UIButton::HitOrder() const {
    if (auto* w = gameObject ? gameObject->GetComponent<UIWidget>() : nullptr)
        return w->GetSortKey();
    return WorldSortKey(gameObject, depth);
}

bool UIButton::GetProperty(std::string_view property, Value& out) const {
    if (property == "isEnabled" || property == "enabled")
        out = isEnabled;
    else if (property == "pressed")
        out = pressed_;
    else
        return false;
    return true;
}

} // namespace cv
