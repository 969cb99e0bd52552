#pragma once
// A button: press, release and click each call a handler by name on a target object (the first component
// there that publishes the operation), with fixed arguments. Its hit rectangle needs no collider: it is
// the button's own size, or else the size of the widget on its object. The look follows its state: a
// pressed or disabled tint on the widgets of `lookTarget`, and optional sprite names per state.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Value.h"
#include "platform/render/DrawList.h"

namespace cv {

struct UIHandler {
    Object* target = nullptr; // null: the button's own object
    std::string method;       // empty: no handler
    std::vector<Value> args;
};

class UIButton : public Component {
    CV_TYPE(UIButton)
public:
    ~UIButton() override;

    UIHandler onPress, onRelease, onClick;
    bool isEnabled = true;

    Object* lookTarget = nullptr;                            // null: the button's own object
    std::string normalSprite, pressedSprite, disabledSprite; // empty: the sprite is left alone
    Color pressedTint{0.72f, 0.72f, 0.72f, 1};
    Color disabledTint{0.5f, 0.5f, 0.5f, 1};

    Vec2 hitSize;   // (0, 0): the widget's drawn size
    Vec2 hitOffset; // from the object's position
    int depth = 0;  // hit order when the object carries no widget

    // What a touch does, also called directly by the scenario runner. A disabled or inactive button
    // ignores a press and a click; a release after a press always arrives.
    void Press();
    void Release();
    void Click();
    bool pressed() const { return pressed_; }

    // Whether the point (canvas units: 0..1280 x 0..720, origin bottom left) is on the button.
    bool Contains(Vec2 canvasPoint) const;
    // Draw order of the button (its widget's when it has one): the top-most button takes a touch.
    SortKey HitOrder() const;
    bool CanReact() const { return isEnabled && IsActiveAndEnabled(); }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    bool GetProperty(std::string_view property, Value& out) const override;

    // Buttons enabled on active objects, in the order they were enabled.
    static const std::vector<UIButton*>& Active();

private:
    void Call(const UIHandler& handler);
    void ApplyLook();
    bool pressed_ = false;
    bool lookDisabled_ = false, lookDown_ = false;
};

} // namespace cv
