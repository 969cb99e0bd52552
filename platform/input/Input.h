#pragma once
// Per-frame input state. The backend feeds it before the frame runs; the game reads it during the frame.
// Touch positions are in canvas units: 0..1280 x 0..720, origin at the bottom left, y up (the stage's
// local position of a touch is position - (640, 360)).
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace cv {

enum class TouchPhase { BEGAN, MOVED, STATIONARY, ENDED, CANCELED };

struct Touch {
    int fingerId = 0;
    Vec2 position;
    Vec2 deltaPosition;
    TouchPhase phase = TouchPhase::BEGAN;
};

enum class Key {
    ESCAPE,
    RETURN,
    SPACE,
    V,
    S,
    Z,
    UP,
    DOWN,
    LEFT,
    RIGHT,
    F11,
    TAB,
    BACKSPACE,
    // Game pad buttons arrive as their own keys so the game can tell them apart where it must.
    PAD_A,
    PAD_B,
    PAD_X,
    PAD_Y,
    PAD_START,
    PAD_BACK,
    PAD_RIGHT_TRIGGER,
    PAD_LEFT_TRIGGER,
    // Later additions: the run's keyboard actions and the pad's shoulder buttons.
    Q,
    W,
    A,
    X,
    PAD_LEFT_SHOULDER,
    PAD_RIGHT_SHOULDER,
    COUNT
};

std::string_view KeyName(Key key);
bool ParseKeyName(std::string_view name, Key& out);

class Input {
public:
    // Backend side: once per frame before the frame runs.
    static void BeginFrame();
    static void FeedTouch(int fingerId, TouchPhase phase, Vec2 position);
    static void FeedKey(Key key, bool down);
    static void SetPointer(Vec2 position);
    // How many game pads are connected; the backend tells it at start-up and on every plug and unplug.
    static void SetPadCount(int count);

    // Game side.
    static const std::vector<Touch>& Touches();
    static int TouchCount() { return static_cast<int>(Touches().size()); }
    static bool GetKey(Key key);     // held
    static bool GetKeyDown(Key key); // went down this frame
    static bool GetKeyUp(Key key);   // went up this frame
    static Vec2 Pointer();
    static int PadCount();
    static void Reset();
};

} // namespace cv
