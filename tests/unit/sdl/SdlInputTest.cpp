/*
 * Feeds SDL events to an InputTranslator and reads the outcome from the static Input state:
 * touches, keys and the number of pads. Most events are built by hand and handed straight to the
 * translator, while two tests send them through SDL's own queue. A frame starts with
 * Input::BeginFrame and then handles its events, so one-frame states such as a key going down are
 * checked before the next frame starts. Input outlives a test and is reset at the start of each,
 * while the translator is new every time.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "SdlTestSupport.h"
#include "platform/backend/sdl/SdlInput.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/input/Input.h"

namespace {

using namespace cv;
using namespace cv::sdl;

SDL_Event MouseButton(bool down, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.which = 0;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event MouseMotion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = 0;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

SDL_Event KeyEvent(bool down, SDL_Keycode key, Uint16 mod = 0) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = key;
    e.key.keysym.mod = mod;
    return e;
}

// The default pad id, 3, is shared with PadAxis, and the unplugging test removes that same id.
SDL_Event PadButton(bool down, Uint8 button, SDL_JoystickID pad = 3) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.which = pad;
    e.cbutton.button = button;
    return e;
}

SDL_Event PadAxis(Uint8 axis, Sint16 value, SDL_JoystickID pad = 3) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = pad;
    e.caxis.axis = axis;
    e.caxis.value = value;
    return e;
}

// SDL gives finger positions as fractions of the window, not pixels: 0.25 across a window 1600
// wide is 400.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// Returns null when no touch has that number. Callers look the touch up again after every frame
// rather than keep the pointer.
const Touch* FindTouch(int finger) {
    for (const Touch& t : Input::Touches())
        if (t.fingerId == finger)
            return &t;
    return nullptr;
}

// Keeps every pause call in order, so a repeated call shows up as an extra entry.
class PauseProbe : public Component {
public:
    std::vector<bool> seen;
    void OnApplicationPause(bool paused) override { seen.push_back(paused); }
};

class SdlInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        Input::Reset();
        // A 1600 x 720 window: the canvas at scale 1 between two 160-pixel bars.
        input.SetLetterbox(Letterbox::Fit(1600, 720), 1600, 720);
    }
    // BeginFrame must come first: it closes the previous frame, and the events then belong to the
    // new one. An empty list steps one frame with no input.
    void Frame(std::initializer_list<SDL_Event> events) {
        Input::BeginFrame();
        for (const SDL_Event& e : events)
            input.Handle(e);
    }
    InputTranslator input;
};

TEST_F(SdlInputTest, MouseDragIsFingerZeroInCanvasUnitsThroughTheLetterbox) {
    struct Step {
        std::vector<SDL_Event> events;
        TouchPhase phase;
        Vec2 position;
    };
    // The canvas's y runs upwards from the bottom and the window's downwards from the top. The
    // press at (260, 670) becomes (260 - 160, 720 - 670) = (100, 50). Two motions in one frame
    // give a single MOVED touch at the last position, (460 - 160, 720 - 520) = (300, 200).
    const Step steps[] = {
        {{MouseButton(true, 260, 670)}, TouchPhase::BEGAN, {100, 50}},
        {{MouseMotion(400, 600), MouseMotion(460, 520)}, TouchPhase::MOVED, {300, 200}},
        {{}, TouchPhase::STATIONARY, {300, 200}},
        {{MouseMotion(1700, 100)}, TouchPhase::MOVED, {1280, 620}}, // past the right bar: clamped
        {{MouseButton(false, 1700, 100)}, TouchPhase::ENDED, {1280, 620}},
    };
    for (const Step& s : steps) {
        Input::BeginFrame();
        for (const SDL_Event& e : s.events)
            input.Handle(e);
        ASSERT_EQ(Input::TouchCount(), 1);
        const Touch& t = Input::Touches()[0];
        EXPECT_EQ(t.fingerId, 0);
        EXPECT_EQ(t.phase, s.phase);
        EXPECT_FLOAT_EQ(t.position.x, s.position.x);
        EXPECT_FLOAT_EQ(t.position.y, s.position.y);
    }
    // An ended touch is listed for one frame and then goes, but the pointer keeps its last
    // position.
    Frame({});
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_FLOAT_EQ(Input::Pointer().x, 1280);
}

TEST_F(SdlInputTest, PushedEventsReachTheTouchesThroughTheEventQueue) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    // Drops whatever starting SDL has queued, so the frames below see just the events pushed here.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    // A window of 1280 x 1000: letterboxed with 140-pixel bars above and below.
    input.SetLetterbox(Letterbox::Fit(1280, 1000), 1280, 1000);
    std::vector<TouchPhase> phases;
    const std::vector<std::vector<SDL_Event>> frames = {
        {MouseButton(true, 640, 500)}, {MouseMotion(700, 600)}, {MouseButton(false, 700, 600)}};
    for (const auto& events : frames) {
        // Copied, because SDL_PushEvent takes a pointer to a non-const event.
        for (SDL_Event e : events)
            ASSERT_EQ(SDL_PushEvent(&e), 1);
        Input::BeginFrame();
        for (SDL_Event e; SDL_PollEvent(&e);)
            input.Handle(e);
        ASSERT_EQ(Input::TouchCount(), 1);
        phases.push_back(Input::Touches()[0].phase);
    }
    EXPECT_EQ(phases, (std::vector<TouchPhase>{TouchPhase::BEGAN, TouchPhase::MOVED, TouchPhase::ENDED}));
    const Touch& last = Input::Touches()[0];
    EXPECT_FLOAT_EQ(last.position.x, 700);
    // Row 600 is 460 below the canvas top once the 140-pixel bar is taken off, which makes y =
    // 260.
    EXPECT_FLOAT_EQ(last.position.y, 720 - (600 - 140));
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

TEST_F(SdlInputTest, APressInTheBlackBarsIsDropped) {
    Frame({MouseButton(true, 80, 300)});
    EXPECT_EQ(Input::TouchCount(), 0);
    // The drag enters the canvas and the button is released there, yet no touch appears: a touch
    // has to begin with a press inside the canvas.
    Frame({MouseMotion(400, 300), MouseButton(false, 400, 300)});
    EXPECT_EQ(Input::TouchCount(), 0);
    Frame({Finger(SDL_FINGERDOWN, 9, 0.05f, 0.5f)}); // 80 pixels in: the left bar
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(SdlInputTest, HighDensityWindowsMapPointsThroughPixels) {
    // 1280 x 720 points drawn at 2560 x 1440 pixels: an event's points land on the same canvas spot.
    input.SetLetterbox(Letterbox::Fit(2560, 1440), 1280, 720);
    // Point (320, 180) is pixel (640, 360). At two pixels per canvas unit that is 320 across and
    // 180 down, so y = 720 - 180 = 540.
    Frame({MouseButton(true, 320, 180)});
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_FLOAT_EQ(Input::Touches()[0].position.x, 320);
    EXPECT_FLOAT_EQ(Input::Touches()[0].position.y, 540);
}

TEST_F(SdlInputTest, RealTouchesAreFurtherFingersAndTouchMiceAreIgnored) {
    // SDL can also report a touch as a mouse event marked with this id. Taking it would count the
    // same contact twice, the second time as finger 0.
    SDL_Event fake = MouseButton(true, 800, 360);
    fake.button.which = SDL_TOUCH_MOUSEID;
    Frame({Finger(SDL_FINGERDOWN, 501, 0.5f, 0.5f), Finger(SDL_FINGERDOWN, 502, 0.25f, 0.25f), fake});
    ASSERT_EQ(Input::TouchCount(), 2);
    ASSERT_NE(FindTouch(1), nullptr);
    ASSERT_NE(FindTouch(2), nullptr);
    EXPECT_EQ(FindTouch(0), nullptr);
    EXPECT_FLOAT_EQ(FindTouch(1)->position.x, 640);
    // 0.25 * 1600 = 400 pixels, less the 160-pixel bar, is 240.
    EXPECT_FLOAT_EQ(FindTouch(2)->position.x, 240);
    EXPECT_FLOAT_EQ(FindTouch(2)->position.y, 540);
    // The lifted finger is still listed in this frame, as ENDED; its number is free from the next
    // one.
    Frame({Finger(SDL_FINGERUP, 501, 0.5f, 0.5f), Finger(SDL_FINGERMOTION, 502, 0.3f, 0.25f)});
    EXPECT_EQ(FindTouch(1)->phase, TouchPhase::ENDED);
    EXPECT_EQ(FindTouch(2)->phase, TouchPhase::MOVED);
    Frame({Finger(SDL_FINGERDOWN, 503, 0.5f, 0.5f)}); // the free number is handed out again
    ASSERT_NE(FindTouch(1), nullptr);
    EXPECT_EQ(FindTouch(1)->phase, TouchPhase::BEGAN);
}

TEST_F(SdlInputTest, KeysAndPadButtonsShareTheGameKeys) {
    Frame({KeyEvent(true, SDLK_ESCAPE), KeyEvent(true, SDLK_v), KeyEvent(true, SDLK_s),
           KeyEvent(true, SDLK_z)});
    for (Key k : {Key::ESCAPE, Key::V, Key::S, Key::Z})
        EXPECT_TRUE(Input::GetKeyDown(k)) << KeyName(k);

    struct Case {
        Uint8 button;
        std::vector<Key> keys;
    };
    // The d-pad gives the same keys as the keyboard's arrows, while A, B and Start have pad keys
    // of their own.
    const Case cases[] = {
        {SDL_CONTROLLER_BUTTON_A, {Key::PAD_A}},         {SDL_CONTROLLER_BUTTON_B, {Key::PAD_B}},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, {Key::UP}},      {SDL_CONTROLLER_BUTTON_DPAD_DOWN, {Key::DOWN}},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, {Key::LEFT}},  {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, {Key::RIGHT}},
        {SDL_CONTROLLER_BUTTON_START, {Key::PAD_START}},
    };
    // Escape has to be up before the check further down that pad button B does not hold it.
    Frame({KeyEvent(false, SDLK_ESCAPE)});
    for (const Case& c : cases) {
        Frame({PadButton(true, c.button)});
        for (Key k : c.keys)
            EXPECT_TRUE(Input::GetKeyDown(k)) << KeyName(k);
        Frame({PadButton(false, c.button)});
        for (Key k : c.keys)
            EXPECT_TRUE(Input::GetKeyUp(k)) << KeyName(k);
    }

    // A pad button stands for no keyboard key: the action table alone makes A a confirm.
    Frame({PadButton(true, SDL_CONTROLLER_BUTTON_A), PadButton(true, SDL_CONTROLLER_BUTTON_B)});
    EXPECT_FALSE(Input::GetKey(Key::RETURN));
    EXPECT_FALSE(Input::GetKey(Key::ESCAPE));
    Frame({PadButton(false, SDL_CONTROLLER_BUTTON_A), PadButton(false, SDL_CONTROLLER_BUTTON_B)});

    // Two sources hold Up (the arrow key and the d-pad): it goes up only when both let go.
    Frame({KeyEvent(true, SDLK_UP), PadButton(true, SDL_CONTROLLER_BUTTON_DPAD_UP)});
    // With a single held flag this release would raise the key although the arrow is still down.
    Frame({PadButton(false, SDL_CONTROLLER_BUTTON_DPAD_UP)});
    EXPECT_TRUE(Input::GetKey(Key::UP));
    EXPECT_FALSE(Input::GetKeyUp(Key::UP));
    Frame({KeyEvent(false, SDLK_UP)});
    EXPECT_TRUE(Input::GetKeyUp(Key::UP));
}

TEST_F(SdlInputTest, StickAndTriggersPressWithHysteresis) {
    struct Step {
        Uint8 axis;
        Sint16 value;
        Key key;
        bool held;
    };
    // The steps run in order on one pad, and each starts from the state the last one left. The
    // same distance gives two answers: at -12000 a held Left stays held, while 12000 does not
    // press a Right that was up. With only one threshold, a stick trembling around it would press
    // and release over and over. Swinging the y axis straight from 30000 to -30000 must also let
    // go of Down as it presses Up.
    const Step steps[] = {
        {SDL_CONTROLLER_AXIS_LEFTX, -20000, Key::LEFT, true},
        {SDL_CONTROLLER_AXIS_LEFTX, -12000, Key::LEFT, true}, // between the thresholds: still held
        {SDL_CONTROLLER_AXIS_LEFTX, -5000, Key::LEFT, false},
        {SDL_CONTROLLER_AXIS_LEFTX, 12000, Key::RIGHT, false}, // not far enough to press
        {SDL_CONTROLLER_AXIS_LEFTX, 30000, Key::RIGHT, true},
        {SDL_CONTROLLER_AXIS_LEFTY, 30000, Key::DOWN, true}, // SDL's y points down
        {SDL_CONTROLLER_AXIS_LEFTY, -30000, Key::UP, true},
        {SDL_CONTROLLER_AXIS_LEFTY, -30000, Key::DOWN, false},
        {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 25000, Key::PAD_RIGHT_TRIGGER, true},
        {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 2000, Key::PAD_RIGHT_TRIGGER, false},
    };
    for (const Step& s : steps) {
        Frame({PadAxis(s.axis, s.value)});
        EXPECT_EQ(Input::GetKey(s.key), s.held) << KeyName(s.key) << " at " << s.value;
    }
    // Unplugging the pad lets go of what it held.
    SDL_Event removed{};
    removed.type = SDL_CONTROLLERDEVICEREMOVED;
    removed.cdevice.which = 3;
    // Right is pressed and the pad removed within one frame. Up is still held from the y axis
    // steps above, so both axes have something to let go of.
    Frame({PadAxis(SDL_CONTROLLER_AXIS_LEFTX, 30000), removed});
    EXPECT_FALSE(Input::GetKey(Key::RIGHT));
    EXPECT_FALSE(Input::GetKey(Key::UP));
}

TEST_F(SdlInputTest, AltEnterAndF11AskForFullScreen) {
    Frame({KeyEvent(true, SDLK_RETURN, KMOD_LALT)});
    EXPECT_TRUE(input.TakeFullscreenToggle());
    // Taking the request clears it, so one key press switches the window once.
    EXPECT_FALSE(input.TakeFullscreenToggle());
    EXPECT_FALSE(Input::GetKeyDown(Key::RETURN)); // the window's shortcut, not a confirm
    Frame({KeyEvent(false, SDLK_RETURN, KMOD_LALT), KeyEvent(true, SDLK_F11)});
    EXPECT_TRUE(input.TakeFullscreenToggle());
}

TEST_F(SdlInputTest, FocusLossPausesTheApplicationAndLetsGoOfEverything) {
    Object* obj = Object::Create("Probe");
    PauseProbe* probe = obj->AddComponent<PauseProbe>();
    SDL_Event lost{}, gained{};
    lost.type = gained.type = SDL_WINDOWEVENT;
    lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    gained.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;

    Frame({MouseButton(true, 800, 360), KeyEvent(true, SDLK_RIGHT)});
    // Focus is reported lost twice, but the application must be paused once only. The finger and
    // the key held since the last frame end here without any release event.
    Frame({lost, lost});
    EXPECT_EQ(probe->seen, std::vector<bool>{true});
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::Touches()[0].phase, TouchPhase::CANCELED);
    EXPECT_TRUE(Input::GetKeyUp(Key::RIGHT));
    // The real button release arrives after the touch was canceled and must not start or end
    // another one.
    Frame({gained, MouseButton(false, 800, 360)});
    EXPECT_EQ(probe->seen, (std::vector<bool>{true, false}));
    EXPECT_EQ(Input::TouchCount(), 0); // the release of the canceled press is not a touch

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_FALSE(input.QuitRequested());
    Frame({quit});
    EXPECT_TRUE(input.QuitRequested());
}

} // namespace

// A virtual pad plugged in and pulled out through SDL itself: the input layer's pad count follows each
// event, and a pad that SDL reports twice (once at start-up, once as added) counts once.
TEST(SdlPadHotPlugTest, PluggingAndUnpluggingAPadReachesTheInputLayer) {
    // This test does not use the fixture, so it clears the static input state itself.
    Input::Reset();
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    InputTranslator input;
    // No BeginFrame is needed here, since only the pad counts are checked.
    auto pump = [&] {
        SDL_PumpEvents();
        SDL_Event e;
        while (SDL_PollEvent(&e))
            input.Handle(e);
    };
    pump();
    // Pads already connected to the machine were reported in the first pump, so the later checks
    // are relative to this count.
    const int before = Input::PadCount();
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    // Declared as a game controller with the full set of axes and buttons, so SDL reports it
    // through its controller events as well as its joystick ones.
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(index, 0) << SDL_GetError();
    pump();
    EXPECT_EQ(Input::PadCount(), before + 1);
    EXPECT_EQ(input.ControllerCount(), before + 1);

    SDL_Event again{};
    again.type = SDL_CONTROLLERDEVICEADDED;
    // For an added device SDL puts the device index in this field; for a removed one it is the
    // instance id.
    again.cdevice.which = index;
    input.Handle(again);
    EXPECT_EQ(Input::PadCount(), before + 1);

    ASSERT_EQ(SDL_JoystickDetachVirtual(index), 0) << SDL_GetError();
    // The count falls only once the removal event has been pumped and handled.
    pump();
    EXPECT_EQ(Input::PadCount(), before);
    // Lets go of the machine's own pads too, so the count is 0 even if it did not start there. It
    // comes before SDL's controller subsystem is shut down, because the translator itself lives
    // until the end of the test.
    input.CloseControllers();
    EXPECT_EQ(Input::PadCount(), 0);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}
