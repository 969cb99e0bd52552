#pragma once
// Touches to buttons, once a frame after the input state is fed: a touch that begins over the top-most
// button presses it; ending over the same button releases and clicks it, ending anywhere else only
// releases it. A tap that begins and ends within one frame presses, releases and clicks at once. A touch
// that hits no button may go to a world picker (colliders), whose object gets the press messages
// "OnPress"(true), "OnPress"(false) and "OnClick" on every component that publishes them.
#include <functional>

#include "platform/core/Math.h"

namespace cv {

class Object;
class UIButton;

class UIInput {
public:
    // One pass over this frame's touches.
    static void Process();
    // Runs Process at the start of every frame (a begin-frame hook); call it again after Engine::Reset.
    static void Install();
    // Forgets touches in progress and the selection.
    static void Reset();

    // The top-most reacting button under a canvas point, or null.
    static UIButton* ButtonAt(Vec2 canvasPoint);

    // Finds the object under a stage-local point when no button is hit (null: none). The point is where
    // the world stands: the world layer's offset (a camera shake) is taken out of it.
    static void SetWorldPicker(std::function<Object*(Vec2 stagePoint)> picker);

    // The button a pad or keyboard acts on; Submit presses, releases and clicks it.
    static void SetSelected(UIButton* button);
    static UIButton* Selected();
    static bool Submit();

    // Whether some touch is holding a button now (the game's own touch handling can skip those).
    static bool IsTouchOnButton(int fingerId);
};

} // namespace cv
