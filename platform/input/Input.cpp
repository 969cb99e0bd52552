/*
 * Keeps one shared snapshot of touches, keys, pointer and pad count for the current frame.
 * BeginFrame first retires what belonged to the previous frame, then the Feed calls fold new
 * events into the snapshot, and the getters read it. Calling BeginFrame after feeding would erase
 * the key edges just recorded and turn new touches stationary. There is no locking, so feeding and
 * reading must not overlap across threads.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <string>

namespace cv {
namespace {

// Indexed by the numeric value of Key, so the names must stand in the enum's order. A key added to
// the enum without a name here still compiles and gets an empty name, while one inserted in the
// middle shifts the names after it.
constexpr std::array<std::string_view, static_cast<std::size_t>(Key::COUNT)> kKeyNames = {"Escape",
                                                                                          "Return",
                                                                                          "Space",
                                                                                          "V",
                                                                                          "S",
                                                                                          "Z",
                                                                                          "Up",
                                                                                          "Down",
                                                                                          "Left",
                                                                                          "Right",
                                                                                          "F11",
                                                                                          "Tab",
                                                                                          "Backspace",
                                                                                          "PadA",
                                                                                          "PadB",
                                                                                          "PadX",
                                                                                          "PadY",
                                                                                          "PadStart",
                                                                                          "PadBack",
                                                                                          "PadRightTrigger",
                                                                                          "PadLeftTrigger",
                                                                                          "Q",
                                                                                          "W",
                                                                                          "A",
                                                                                          "X",
                                                                                          "PadLeftShoulder",
                                                                                          "PadRightShoulder"};

struct InputState {
    std::vector<Touch> touches;
    // held lasts from press to release; down and up record changes and are wiped by BeginFrame.
    std::array<bool, static_cast<std::size_t>(Key::COUNT)> held{}, down{}, up{};
    Vec2 pointer;
    int pads = 0;
};

// Built on the first call, so it can be used during static initialisation of other files.
InputState& State() {
    static InputState state;
    return state;
}

} // namespace

// The index is not checked: key must be below Key::COUNT.
std::string_view KeyName(Key key) { return kKeyNames[static_cast<std::size_t>(key)]; }

// Compares without regard to case, so "padstart" finds PadStart. When nothing matches, it returns
// false and leaves out untouched.
bool ParseKeyName(std::string_view name, Key& out) {
    for (std::size_t i = 0; i < kKeyNames.size(); ++i) {
        std::string_view k = kKeyNames[i];
        // Equal lengths are needed before the loop below may index name with j.
        if (k.size() != name.size())
            continue;
        bool same = true;
        // The casts matter because tolower is undefined for negative char values.
        for (std::size_t j = 0; j < k.size() && same; ++j)
            same = std::tolower(static_cast<unsigned char>(k[j])) ==
                   std::tolower(static_cast<unsigned char>(name[j]));
        if (same) {
            out = static_cast<Key>(i);
            return true;
        }
    }
    return false;
}

void Input::BeginFrame() {
    InputState& s = State();
    // Ended and canceled touches live for one frame; the rest are stationary until they move.
    std::erase_if(s.touches, [](const Touch& t) {
        return t.phase == TouchPhase::ENDED || t.phase == TouchPhase::CANCELED;
    });
    for (Touch& t : s.touches) {
        t.phase = TouchPhase::STATIONARY;
        // Movement is counted per frame, so the sum FeedTouch builds up has to restart from zero.
        t.deltaPosition = {};
    }
    // held is deliberately left alone here: a key kept down produces no new event, yet must still
    // read as held.
    s.down.fill(false);
    s.up.fill(false);
}

void Input::FeedTouch(int fingerId, TouchPhase phase, Vec2 position) {
    InputState& s = State();
    auto it = std::find_if(s.touches.begin(), s.touches.end(),
                           [&](const Touch& t) { return t.fingerId == fingerId; });
    // A began for a finger already listed replaces the old touch, so a finger id appears once in
    // the list. A finger not yet known is added with whatever phase arrives, and with no movement
    // because there is no earlier position to measure from.
    if (phase == TouchPhase::BEGAN || it == s.touches.end()) {
        if (it != s.touches.end())
            s.touches.erase(it);
        s.touches.push_back({fingerId, position, {}, phase});
        return;
    }
    // Several events in one frame fold into one touch; a began stays began until the frame has seen it.
    it->deltaPosition = it->deltaPosition + (position - it->position);
    // Must come after the delta is added up, which needs the previous position. A touch at x = 100
    // that moves to 110 and then 115 within one frame ends with a delta of 10 + 5 = 15.
    it->position = position;
    // Position and delta are already updated at this point, so a touch that began and moved in the
    // same frame keeps its movement along with the began phase.
    if (it->phase == TouchPhase::BEGAN && phase == TouchPhase::MOVED)
        return;
    // A stationary event after a move would otherwise hide that the finger moved during this
    // frame.
    if (phase == TouchPhase::STATIONARY && it->phase == TouchPhase::MOVED)
        return;
    it->phase = phase;
}

void Input::FeedKey(Key key, bool isDown) {
    InputState& s = State();
    auto i = static_cast<std::size_t>(key);
    // Testing held first ignores repeated down events, so a key kept down reports a single press.
    // Press and release within one frame set both down and up and leave held false, so GetKeyDown
    // still sees a tap that GetKey misses.
    if (isDown && !s.held[i])
        s.down[i] = true;
    if (!isDown && s.held[i])
        s.up[i] = true;
    s.held[i] = isDown;
}

void Input::SetPointer(Vec2 position) { State().pointer = position; }
// Returns the live list, not a copy: later FeedTouch, BeginFrame or Reset calls change it and can
// invalidate references and iterators into it.
const std::vector<Touch>& Input::Touches() { return State().touches; }
bool Input::GetKey(Key key) { return State().held[static_cast<std::size_t>(key)]; }
bool Input::GetKeyDown(Key key) { return State().down[static_cast<std::size_t>(key)]; }
bool Input::GetKeyUp(Key key) { return State().up[static_cast<std::size_t>(key)]; }
Vec2 Input::Pointer() { return State().pointer; }
// Negative counts are stored as 0.
void Input::SetPadCount(int count) { State().pads = count > 0 ? count : 0; }
int Input::PadCount() { return State().pads; }
// Drops held keys without reporting them as released, and sets the pad count to 0 until
// SetPadCount is called again.
void Input::Reset() { State() = InputState(); }

} // namespace cv
