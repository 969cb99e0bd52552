#pragma once
// SDL events to the engine's per-frame input: the left mouse button is finger 0, real touches are
// fingers 1 and up, keys and game pad buttons are keys, positions are canvas units through the letterbox.
// A press that starts in the black bars is dropped; a held press that wanders into them is clamped to
// the canvas edge, so every began touch gets its moves and its end.
#include <cstdint>
#include <map>
#include <set>
#include <utility>

#include "platform/backend/sdl/Letterbox.h"
#include "platform/input/Input.h"

union SDL_Event;
struct _SDL_GameController;

namespace cv::sdl {

class InputTranslator {
public:
    ~InputTranslator();
    // box: the canvas in output pixels; windowWidth x windowHeight: the window in event coordinates
    // (points; they differ from pixels on a high-density display).
    void SetLetterbox(const Letterbox& box, int windowWidth, int windowHeight);
    void Handle(const SDL_Event& event);

    // Canvas units of a window position in event coordinates.
    Vec2 CanvasFromWindow(float x, float y) const;

    bool QuitRequested() const { return quit_; }
    // Alt+Enter or F11 since the last call.
    bool TakeFullscreenToggle();
    bool Paused() const { return paused_; }
    int ControllerCount() const { return static_cast<int>(controllers_.size()); }
    void CloseControllers();
    // Every open pad rumbles at strength 0..1 for that long; Stop ends it early.
    void RumblePads(float strength, float seconds);
    void StopPadRumble();

    // Stick deflection (of 32767) that presses a direction, and the one below which it lets go.
    static constexpr int kStickPress = 16000;
    static constexpr int kStickRelease = 9000;
    static constexpr int kTriggerPress = 16000;

private:
    enum class Source : uint64_t { KEYBOARD = 1, PAD_BUTTON = 2, PAD_AXIS = 3 };
    void SetKey(Key key, uint64_t source, bool down);
    static uint64_t SourceId(Source kind, int64_t instance, int detail);
    void ReleaseAll();
    void Pause(bool paused);
    void Axis(int64_t instance, int axis, int value);

    Letterbox box_;
    int windowWidth_ = 1280;
    int windowHeight_ = 720;
    bool mouseDown_ = false;
    Vec2 mouseLast_;
    std::map<std::pair<int64_t, int64_t>, int> fingers_; // SDL (touch, finger) -> finger id
    std::map<int, Vec2> fingerLast_;
    std::map<Key, std::set<uint64_t>> held_;              // which sources hold each key down
    std::map<int64_t, _SDL_GameController*> controllers_; // by joystick instance id
    bool quit_ = false;
    bool fullscreenToggle_ = false;
    bool paused_ = false;
};

} // namespace cv::sdl
