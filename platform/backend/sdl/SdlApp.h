#pragma once
// The desktop: a resizable window with the canvas letterboxed in it, its renderer, the sound device and
// the event pump. The application's frame loop reads:
//
//     cv::sdl::SdlApp app;
//     if (!app.Open(options)) … fall back to headless …
//     cv::Display::SetBackend(app.ShareRenderer());
//     if (auto audio = app.ShareAudio()) cv::Audio::SetBackend(std::move(audio)); else … null audio …
//     while (app.PollEvents()) {            // Input::BeginFrame, then this frame's events
//         cv::Engine::Frame(app.FrameSeconds());
//         app.Present();
//         app.FrameDelay();                 // the 60 per second cap when vsync is off
//     }
//     … commit the store …
//     app.Close();
#include <functional>
#include <memory>
#include <string>

#include "platform/audio/AudioBackend.h"
#include "platform/backend/sdl/SdlInput.h"
#include "platform/backend/sdl/SdlRenderBackend.h"
#include "platform/render/Backend.h"

struct SDL_Window;

namespace cv::sdl {

class SdlAudioBackend;

struct DesktopOptions {
    std::string title = "Corvane";
    int width = 1280; // shrunk to 90 % of a smaller display
    int height = 720;
    bool fullscreen = false; // desktop-sized borderless full screen
    bool vsync = true;
    bool softwareRenderer = false; // never try the accelerated renderer
    bool audio = true;             // open the sound device
};

class SdlApp {
public:
    SdlApp();
    ~SdlApp();
    SdlApp(const SdlApp&) = delete;
    SdlApp& operator=(const SdlApp&) = delete;

    // Window, renderer and (when asked) sound. False, with log lines and everything undone, when there is
    // no display or no renderer; a missing sound device only leaves AudioOrNull() null.
    bool Open(const DesktopOptions& options);
    bool IsOpen() const;
    // Input::BeginFrame, then every pending event into the engine's input (F11 and Alt+Enter switch full
    // screen here). False once the window was closed or the engine was asked to quit.
    bool PollEvents();

    RenderBackend& Renderer(); // valid between Open and Close
    SdlRenderBackend& SdlRenderer();
    AudioBackend* AudioOrNull();
    // Handles for Display::SetBackend and Audio::SetBackend, which take ownership: they forward to this
    // app's renderer and sound while it is open and do nothing after Close, whichever goes first.
    std::unique_ptr<RenderBackend> ShareRenderer();
    std::unique_ptr<AudioBackend> ShareAudio(); // null without a sound device

    // Shows the drawn frame.
    void Present();
    // Seconds since the previous call (the first call: 1/60), for Engine::Frame.
    double FrameSeconds();
    // Without vsync, where vsync turns out not to wait (the first 30 frames tell), or while the window is
    // hidden, sleeps out the rest of 1/60 s since the previous frame.
    void FrameDelay();
    void ToggleFullscreen();
    bool IsFullscreen() const;

    InputTranslator& Translator();
    SDL_Window* Window() const;
    void Close();

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

// The whole desktop loop for a quick start: open, run frames until quit (beforeFrame runs after the
// events are in, before Engine::Frame), close. 0 on a clean quit, 1 when no window could be opened.
int RunDesktop(const DesktopOptions& options, std::function<void()> beforeFrame = {});

} // namespace cv::sdl
