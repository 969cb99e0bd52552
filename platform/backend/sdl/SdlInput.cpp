/*
 * Translates SDL events into the engine's input: Handle sorts each event and feeds keys, touches,
 * the pointer and the pad count. Keys pass through SetKey, which remembers in held_ which sources
 * hold each key, so that keyboard, d-pad and stick can share one. The mouse acts as touch 0 and
 * fingers as touches from 1 up, both mapped to the canvas by CanvasFromWindow, which needs the
 * sizes from SetLetterbox. Losing focus goes through Pause, which lets go of whatever is held.
 * Quit and full-screen requests are only noted as flags.
 */
#include "platform/backend/sdl/SdlInput.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace cv::sdl {
namespace {

// Works on keycodes, which follow the keyboard layout, not on key positions. On false, out is left
// unset, so the caller must test the result before using it.
bool KeyFromKeycode(SDL_Keycode code, Key& out) {
    switch (code) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
        out = Key::ESCAPE;
        return true;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        out = Key::RETURN;
        return true;
    case SDLK_SPACE:
        out = Key::SPACE;
        return true;
    case SDLK_v:
        out = Key::V;
        return true;
    case SDLK_s:
        out = Key::S;
        return true;
    case SDLK_z:
        out = Key::Z;
        return true;
    case SDLK_q:
        out = Key::Q;
        return true;
    case SDLK_w:
        out = Key::W;
        return true;
    case SDLK_a:
        out = Key::A;
        return true;
    case SDLK_x:
        out = Key::X;
        return true;
    case SDLK_UP:
        out = Key::UP;
        return true;
    case SDLK_DOWN:
        out = Key::DOWN;
        return true;
    case SDLK_LEFT:
        out = Key::LEFT;
        return true;
    case SDLK_RIGHT:
        out = Key::RIGHT;
        return true;
    case SDLK_F11:
        out = Key::F11;
        return true;
    case SDLK_TAB:
        out = Key::TAB;
        return true;
    case SDLK_BACKSPACE:
        out = Key::BACKSPACE;
        return true;
    default:
        return false;
    }
}

// A pad button presses its pad key; the d-pad presses the arrows. What a button means (A confirms, B goes
// back) is the game's table of actions, so a pad button never also stands for a keyboard key.
int PadKeys(Uint8 button, Key out[2]) {
    // Returns how many entries of out were filled, 0 for a button the game does not use. Callers
    // must supply room for two and read no further than the count.
    switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        out[0] = Key::UP;
        return 1;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        out[0] = Key::DOWN;
        return 1;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        out[0] = Key::LEFT;
        return 1;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        out[0] = Key::RIGHT;
        return 1;
    case SDL_CONTROLLER_BUTTON_A:
        out[0] = Key::PAD_A;
        return 1;
    case SDL_CONTROLLER_BUTTON_B:
        out[0] = Key::PAD_B;
        return 1;
    case SDL_CONTROLLER_BUTTON_X:
        out[0] = Key::PAD_X;
        return 1;
    case SDL_CONTROLLER_BUTTON_Y:
        out[0] = Key::PAD_Y;
        return 1;
    case SDL_CONTROLLER_BUTTON_START:
        out[0] = Key::PAD_START;
        return 1;
    case SDL_CONTROLLER_BUTTON_BACK:
        out[0] = Key::PAD_BACK;
        return 1;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
        out[0] = Key::PAD_LEFT_SHOULDER;
        return 1;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
        out[0] = Key::PAD_RIGHT_SHOULDER;
        return 1;
    default:
        return 0;
    }
}

} // namespace

InputTranslator::~InputTranslator() { CloseControllers(); }

void InputTranslator::SetLetterbox(const Letterbox& box, int windowWidth, int windowHeight) {
    box_ = box;
    // At least 1, because CanvasFromWindow divides by these sizes and a window may report 0.
    windowWidth_ = std::max(windowWidth, 1);
    windowHeight_ = std::max(windowHeight, 1);
}

Vec2 InputTranslator::CanvasFromWindow(float x, float y) const {
    // Events come in window units while the letterbox works in output pixels, and the two differ
    // on high-density displays. With a window 1280 wide and an output of 2560, x = 100 becomes
    // pixel 200.
    return box_.CanvasFromPixel(x * box_.outputWidth / windowWidth_, y * box_.outputHeight / windowHeight_);
}

bool InputTranslator::TakeFullscreenToggle() {
    // Reading clears the flag, so a request is acted on once.
    bool t = fullscreenToggle_;
    fullscreenToggle_ = false;
    return t;
}

uint64_t InputTranslator::SourceId(Source kind, int64_t instance, int detail) {
    // Packs the kind from bit 56 up, the instance in bits 16 to 47 and the detail in the low 16.
    // The handler for a removed pad takes the kind and instance apart with the same shifts, so
    // both places must change together.
    return (static_cast<uint64_t>(kind) << 56) | (static_cast<uint64_t>(instance & 0xFFFFFFFF) << 16) |
           static_cast<uint64_t>(detail & 0xFFFF);
}

void InputTranslator::SetKey(Key key, uint64_t source, bool down) {
    // The engine hears only about changes between no source and some source. With LEFT held by
    // both d-pad and stick, letting go of one leaves the key down, and the release is fed when the
    // second goes. Key repeat inserts a source already present, and a release without a press
    // erases nothing, so neither feeds anything.
    std::set<uint64_t>& sources = held_[key];
    const bool before = !sources.empty();
    if (down)
        sources.insert(source);
    else
        sources.erase(source);
    const bool after = !sources.empty();
    if (before != after)
        Input::FeedKey(key, after);
}

void InputTranslator::ReleaseAll() {
    for (auto& [key, sources] : held_)
        if (!sources.empty()) {
            sources.clear();
            Input::FeedKey(key, false);
        }
    // Touches end as canceled, not ended, at their last known position, since no event supplies a
    // current one. The release events that arrive later find nothing held and feed nothing.
    if (mouseDown_)
        Input::FeedTouch(0, TouchPhase::CANCELED, mouseLast_);
    mouseDown_ = false;
    for (auto& [sdlId, id] : fingers_)
        Input::FeedTouch(id, TouchPhase::CANCELED, fingerLast_[id]);
    fingers_.clear();
    fingerLast_.clear();
}

void InputTranslator::Pause(bool paused) {
    // Focus and background events can both report the same state, so only a real change goes on.
    // The releases are fed before the engine is told of the pause.
    if (paused == paused_)
        return;
    paused_ = paused;
    // Nothing stays held while the game does not see the keyboard and mouse.
    if (paused)
        ReleaseAll();
    Engine::SetApplicationPaused(paused);
}

void InputTranslator::Axis(int64_t instance, int axis, int value) {
    auto direction = [&](Key negative, Key positive) {
        // Each direction of an axis is a source of its own: axis 0 uses details 0 and 1, axis 1
        // uses 2 and 3. The held state is looked up per source, so a d-pad holding the same key
        // does not change the stick's threshold.
        const uint64_t neg = SourceId(Source::PAD_AXIS, instance, axis * 2);
        const uint64_t pos = SourceId(Source::PAD_AXIS, instance, axis * 2 + 1);
        const bool negHeld = held_[negative].count(neg) > 0, posHeld = held_[positive].count(pos) > 0;
        // Hysteresis, so a stick resting near the threshold does not chatter.
        SetKey(negative, neg, value <= -(negHeld ? kStickRelease : kStickPress));
        // Both directions are updated on every event, so a stick thrown from one side to the other
        // releases the first key before pressing the second, even when no event reports the
        // middle.
        SetKey(positive, pos, value >= (posHeld ? kStickRelease : kStickPress));
    };
    switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX:
        direction(Key::LEFT, Key::RIGHT);
        break;
    case SDL_CONTROLLER_AXIS_LEFTY:
        direction(Key::UP, Key::DOWN);
        break; // SDL's y grows downwards
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
        SetKey(Key::PAD_RIGHT_TRIGGER, SourceId(Source::PAD_AXIS, instance, axis), value >= kTriggerPress);
        break;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
        SetKey(Key::PAD_LEFT_TRIGGER, SourceId(Source::PAD_AXIS, instance, axis), value >= kTriggerPress);
        break;
    default:
        break;
    }
}

void InputTranslator::RumblePads(float strength, float seconds) {
    // Strength is clamped and spread over SDL's 16-bit range, so 0.5 becomes 32768, and time is
    // capped at 60 seconds: 0.25 gives 250 ms. A pad that cannot rumble is logged and the others
    // still get their turn.
    const auto level = static_cast<Uint16>(std::lround(std::clamp(strength, 0.0f, 1.0f) * 0xFFFF));
    const auto ms = static_cast<Uint32>(std::lround(std::clamp(seconds, 0.0f, 60.0f) * 1000));
    for (auto& [id, pad] : controllers_)
        if (pad && SDL_GameControllerRumble(pad, level, level, ms) != 0)
            Log::Write(std::string("pad: no rumble: ") + SDL_GetError());
}

void InputTranslator::StopPadRumble() {
    // Rumble at zero strength cancels whatever effect is still running.
    for (auto& [id, pad] : controllers_)
        if (pad)
            SDL_GameControllerRumble(pad, 0, 0, 0);
}

void InputTranslator::CloseControllers() {
    for (auto& [id, pad] : controllers_)
        if (pad)
            SDL_GameControllerClose(pad);
    controllers_.clear();
    // The engine's count is kept in step with controllers_ wherever pads are added or dropped.
    Input::SetPadCount(0);
}

void InputTranslator::Handle(const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT:
        quit_ = true;
        break;

    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
            Pause(true);
        else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
            Pause(false);
        break;
    case SDL_APP_DIDENTERBACKGROUND:
        Pause(true);
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        Pause(false);
        break;

    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION: {
        if (e.type == SDL_MOUSEMOTION ? e.motion.which == SDL_TOUCH_MOUSEID
                                      : e.button.which == SDL_TOUCH_MOUSEID)
            break; // SDL's copy of a touch: the touch itself is handled below
        const bool motion = e.type == SDL_MOUSEMOTION;
        const Vec2 raw =
            motion ? CanvasFromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y))
                   : CanvasFromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
        // raw decides whether a press hits the canvas, and pos is what the game gets. The clamped
        // position could not tell a press in the bars from one at the edge.
        const Vec2 pos = Letterbox::Clamp(raw);
        Input::SetPointer(pos);
        if (motion) {
            // A drag that leaves the canvas goes on, held at the edge by the clamping, and the
            // button going up outside still ends it.
            if (mouseDown_)
                Input::FeedTouch(0, TouchPhase::MOVED, pos);
        } else if (e.button.button == SDL_BUTTON_LEFT) {
            if (e.type == SDL_MOUSEBUTTONDOWN) {
                if (!Letterbox::Contains(raw))
                    break; // in the black bars
                mouseDown_ = true;
                Input::FeedTouch(0, TouchPhase::BEGAN, pos);
            } else if (mouseDown_) {
                // A press in the bars never set mouseDown_, so its release is passed over here.
                mouseDown_ = false;
                Input::FeedTouch(0, TouchPhase::ENDED, pos);
            }
        }
        // Kept for ReleaseAll, which has no event to take a position from.
        if (mouseDown_)
            mouseLast_ = pos;
        break;
    }

    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // Finger coordinates are 0..1 of the window.
        const Vec2 raw = CanvasFromWindow(e.tfinger.x * windowWidth_, e.tfinger.y * windowHeight_);
        const Vec2 pos = Letterbox::Clamp(raw);
        const auto sdlId =
            std::make_pair(static_cast<int64_t>(e.tfinger.touchId), static_cast<int64_t>(e.tfinger.fingerId));
        auto found = fingers_.find(sdlId);
        if (e.type == SDL_FINGERDOWN) {
            // A finger that lands in the bars is not recorded, so its later motion and lift find
            // no entry and are ignored.
            if (found != fingers_.end() || !Letterbox::Contains(raw))
                break;
            // Picks the lowest free number, leaving 0 to the mouse. With 1 and 3 in use, 1 is
            // found taken, 2 is free and the loop ends; a lifted finger's number is thus used
            // again.
            int id = 1;
            for (bool taken = true; taken;) {
                taken = false;
                for (auto& [k, v] : fingers_)
                    taken = taken || v == id;
                if (taken)
                    ++id;
            }
            fingers_[sdlId] = id;
            fingerLast_[id] = pos;
            Input::FeedTouch(id, TouchPhase::BEGAN, pos);
        } else if (found != fingers_.end()) {
            // The id is copied first, since erasing the entry makes found invalid.
            const int id = found->second;
            if (e.type == SDL_FINGERUP) {
                fingers_.erase(found);
                fingerLast_.erase(id);
                Input::FeedTouch(id, TouchPhase::ENDED, pos);
            } else {
                fingerLast_[id] = pos;
                Input::FeedTouch(id, TouchPhase::MOVED, pos);
            }
        }
        break;
    }

    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const bool down = e.type == SDL_KEYDOWN;
        const SDL_Keycode code = e.key.keysym.sym;
        // Repeats are left out, so holding F11 does not flip the window again and again. F11 goes
        // on to the game as a key as well, while this Alt+Enter press stops here and its release
        // finds no source to remove.
        if (down && !e.key.repeat &&
            (code == SDLK_F11 ||
             ((code == SDLK_RETURN || code == SDLK_KP_ENTER) && (e.key.keysym.mod & KMOD_ALT)))) {
            fullscreenToggle_ = true;
            if (code != SDLK_F11)
                break; // Alt+Enter is for the window, not a confirm
        }
        Key key;
        if (KeyFromKeycode(code, key))
            SetKey(key, SourceId(Source::KEYBOARD, 0, 0), down);
        break;
    }

    case SDL_CONTROLLERDEVICEADDED: {
        // which is a device index here; the controller is known afterwards by its instance id.
        SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which);
        if (!pad) {
            Log::Warning(std::string("pad: cannot open controller: ") + SDL_GetError());
            break;
        }
        const int64_t id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
        // Opening a pad twice yields the same controller with a raised reference count, so the
        // extra close gives back just that one reference.
        if (controllers_.count(id)) {
            SDL_GameControllerClose(pad); // already open: SDL reports the pads present at start-up too
            break;
        }
        controllers_[id] = pad;
        Input::SetPadCount(ControllerCount());
        const char* name = SDL_GameControllerName(pad);
        Log::Write(std::string("pad: connected ") + (name ? name : "controller"));
        break;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
        const int64_t id = e.cdevice.which;
        // Whatever the unplugged pad held goes up.
        for (auto& [key, sources] : held_) {
            // Only this pad's sources are removed, and a key goes up only if nothing else holds
            // it. The kind has to be tested too: the keyboard uses instance 0, which a pad may
            // also have, and without the test unplugging that pad would release keyboard keys.
            const bool before = !sources.empty();
            std::erase_if(sources, [&](uint64_t s) {
                return (s >> 56) != static_cast<uint64_t>(Source::KEYBOARD) &&
                       ((s >> 16) & 0xFFFFFFFF) == static_cast<uint64_t>(id & 0xFFFFFFFF);
            });
            if (before && sources.empty())
                Input::FeedKey(key, false);
        }
        // A pad that could not be opened has no entry here, so its removal changes neither the
        // count nor the log.
        auto found = controllers_.find(id);
        if (found != controllers_.end()) {
            if (found->second)
                SDL_GameControllerClose(found->second);
            controllers_.erase(found);
            Input::SetPadCount(ControllerCount());
            Log::Write("pad: disconnected");
        }
        break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        Key keys[2];
        const int n = PadKeys(e.cbutton.button, keys);
        // The pad's instance is part of the source, so two pads pressing the same button count
        // separately and the key stays down until both let go.
        for (int i = 0; i < n; ++i)
            SetKey(keys[i], SourceId(Source::PAD_BUTTON, e.cbutton.which, e.cbutton.button),
                   e.type == SDL_CONTROLLERBUTTONDOWN);
        break;
    }
    case SDL_CONTROLLERAXISMOTION:
        Axis(e.caxis.which, e.caxis.axis, e.caxis.value);
        break;
    default:
        break;
    }
}

} // namespace cv::sdl
