/*
 * Runs the engine in an SDL window: it opens video, renderer, sound and pads, passes events to the
 * input translator and paces the frames. RunDesktop shows the order: Open, then PollEvents,
 * Engine::Frame, Present and FrameDelay each turn until a quit is requested, then Close. The app
 * owns the renderer and the sound device through shared_ptr, while the engine gets wrappers that
 * hold only a weak_ptr and so may outlive them. Close undoes just what was opened, which lets Open
 * use it to clean up after a failure.
 */
#include "platform/backend/sdl/SdlApp.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <thread>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/audio/AudioClip.h"
#include "platform/backend/sdl/FramePacer.h"
#include "platform/backend/sdl/SdlAudioBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/input/Rumble.h"
#include "platform/services/PageOpener.h"
#include "platform/services/ShareClipboard.h"

namespace cv::sdl {
namespace {

constexpr double kFramePeriod = 1.0 / 60.0;
constexpr int kVsyncProbeFrames = 30;
// SDL counts starts per subsystem, so Open and Close must pass the same set.
constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS;

// Forwards to the app's renderer while it is open; after Close it draws nothing.
class SharedRenderBackend : public RenderBackend {
public:
    explicit SharedRenderBackend(std::weak_ptr<SdlRenderBackend> target) : target_(std::move(target)) {}
    TextSize MeasureText(const std::string& text, const std::string& font, int size,
                         float maxWidth) override {
        // The lock keeps the renderer alive for the length of the call; an expired target measures
        // as an empty size.
        auto t = target_.lock();
        return t ? t->MeasureText(text, font, size, maxWidth) : TextSize{};
    }
    void Draw(const DrawList& list) override {
        if (auto t = target_.lock())
            t->Draw(list);
    }
    bool Capture(Image& out) override {
        auto t = target_.lock();
        return t && t->Capture(out);
    }

private:
    std::weak_ptr<SdlRenderBackend> target_;
};

// The same forwarding for sound. Once the target is gone, CreateGroup returns -1, IsPlaying is
// false and the other calls do nothing.
class SharedAudioBackend : public AudioBackend {
public:
    explicit SharedAudioBackend(std::weak_ptr<SdlAudioBackend> target) : target_(std::move(target)) {}
    int CreateGroup() override {
        auto t = target_.lock();
        return t ? t->CreateGroup() : -1;
    }
    void PlayOneShot(int group, const AudioClip& clip, float volume) override {
        if (auto t = target_.lock())
            t->PlayOneShot(group, clip, volume);
    }
    void Play(int group, const AudioClip& clip, bool loop, float volume) override {
        if (auto t = target_.lock())
            t->Play(group, clip, loop, volume);
    }
    void Stop(int group) override {
        if (auto t = target_.lock())
            t->Stop(group);
    }
    void StopClip(int group) override {
        if (auto t = target_.lock())
            t->StopClip(group);
    }
    void SetVolume(int group, float volume) override {
        if (auto t = target_.lock())
            t->SetVolume(group, volume);
    }
    void SetMute(int group, bool mute) override {
        if (auto t = target_.lock())
            t->SetMute(group, mute);
    }
    bool IsPlaying(int group) override {
        auto t = target_.lock();
        return t && t->IsPlaying(group);
    }
    void PlayMusic(const AudioClip& clip, bool loop, float volume) override {
        if (auto t = target_.lock())
            t->PlayMusic(clip, loop, volume);
    }
    void StopMusic() override {
        if (auto t = target_.lock())
            t->StopMusic();
    }
    void SetMusicVolume(float volume) override {
        if (auto t = target_.lock())
            t->SetMusicVolume(volume);
    }

private:
    std::weak_ptr<SdlAudioBackend> target_;
};

// Seconds from an arbitrary start, so only differences between two readings mean anything.
double Now() {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

// The desktop's pads as the engine's rumble device.
class PadRumble : public RumbleDevice {
public:
    explicit PadRumble(InputTranslator& pads) : pads_(pads) {}
    int PadCount() const override { return pads_.ControllerCount(); }
    void Start(float strength, float seconds) override { pads_.RumblePads(strength, seconds); }
    void Stop() override { pads_.StopPadRumble(); }

private:
    // Not owned: the device must be taken out of Rumble before the translator is destroyed, which
    // Close does.
    InputTranslator& pads_;
};

} // namespace

struct SdlApp::Impl {
    SDL_Window* window = nullptr;
    std::shared_ptr<SdlRenderBackend> renderer;
    std::shared_ptr<SdlAudioBackend> audio;
    InputTranslator translator;
    bool subsystems = false;
    // Set when the controller subsystem started. The rumble device is installed in the same case,
    // so Close uses this flag to undo both.
    bool controllers = false;
    double lastFrame = 0;           // FrameSeconds
    FramePacer pacer{kFramePeriod}; // FrameDelay's deadlines
    // Whether presenting really waits for the display: some drivers accept vsync and never wait.
    bool vsyncWaits = false;
    int vsyncProbeFrames = 0;
    // Time of the first counted frame; the average is taken from here.
    double vsyncProbeStart = 0;

    // Window units and output pixels differ on high-DPI displays, so the translator gets both
    // sizes. A 1280 x 720 window with 2560 x 1440 output pixels has a letterbox scale of 2.
    void UpdateLetterbox() {
        if (!window || !renderer)
            return;
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window, &ww, &wh);
        int ow = 0, oh = 0;
        SDL_GetRendererOutputSize(renderer->Renderer(), &ow, &oh);
        translator.SetLetterbox(Letterbox::Fit(ow, oh), ww, wh);
    }
};

namespace {

// The OpenGL renderer this display would give, asked in a child process before this one starts its video:
// a software rasteriser found that way never loads into the game (its threads and memory stay out). Empty
// when it cannot be told (no OpenGL, no display, video already started here).
std::string ProbeOpenGlRenderer() {
    // The fork has to come before video starts here, or the child would inherit a live display
    // connection.
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0)
        return "";
    int fds[2];
    if (::pipe(fds) != 0)
        return "";
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        return "";
    }
    if (child == 0) {
        ::close(fds[0]);
        std::string name;
        if (SDL_Init(SDL_INIT_VIDEO) == 0) {
            SDL_Window* w = SDL_CreateWindow("", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
            SDL_GLContext gl = w ? SDL_GL_CreateContext(w) : nullptr;
            using GetString = const unsigned char* (*)(unsigned int);
            // Fetched through SDL at run time, so the program itself need not link OpenGL.
            auto getString = gl ? reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString")) : nullptr;
            constexpr unsigned int kGlRenderer = 0x1F01;
            if (const unsigned char* n = getString ? getString(kGlRenderer) : nullptr)
                name = reinterpret_cast<const char*>(n);
        }
        // If any step failed, the name is empty and the parent just sees the end of the pipe.
        // _exit skips the exit handlers and stream buffers the child copied from the parent.
        [[maybe_unused]] ssize_t written = ::write(fds[1], name.data(), name.size());
        ::_exit(0);
    }
    ::close(fds[1]);
    // The parent's write end is closed by now; while it stayed open, read could not report the end
    // after the child exits.
    std::string name;
    pollfd in{fds[0], POLLIN, 0};
    char buffer[256];
    // A driver that hangs must not hold the window: two seconds, then the child goes.
    while (::poll(&in, 1, 2000) > 0) {
        const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
        if (n <= 0)
            break;
        name.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fds[0]);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    // The child has been killed if it still ran, and waited for, so no zombie process is left.
    return name;
}

} // namespace

SdlApp::SdlApp() : impl_(std::make_unique<Impl>()) {}
SdlApp::~SdlApp() { Close(); }

// Starts by closing, so it can be called again on an open app. On false nothing stays open.
bool SdlApp::Open(const DesktopOptions& options) {
    Close();
    Impl& m = *impl_;
    // The click that brings the window to the front also counts as input, and a fullscreen window
    // stays up when the focus moves elsewhere.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    // The cheapest renderer where it runs: a real GPU keeps the accelerated one; OpenGL drawn by the
    // processor, or display.software, gives SDL's software renderer straight to the window.
    bool software = options.softwareRenderer;
    if (software) {
        Log::Write("render: display.software is set: SDL's software renderer, straight to the window");
    } else if (const std::string gl = ProbeOpenGlRenderer(); SdlRenderBackend::IsSoftwareRasteriser(gl)) {
        Log::Write("render: OpenGL here is " + gl + ", a rasteriser on the processor: SDL's software " +
                   "renderer draws straight to the window instead");
        software = true;
    }
    if (SDL_InitSubSystem(kSubsystems) != 0) {
        Log::Warning(std::string("desktop: no video: ") + SDL_GetError());
        return false;
    }
    // Set only after success, so that Close does not quit subsystems that never started.
    m.subsystems = true;
    // Without a display SDL falls back to drivers that show nothing: a window there is no window, unless
    // asked for by name (SDL_VIDEODRIVER).
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    const std::string shown = driver ? driver : "";
    // A fallback to "dummy" with the variable unset fails here, while SDL_VIDEODRIVER=dummy goes
    // on. A missing driver name counts as no display.
    if ((shown == "offscreen" || shown == "dummy" || shown.empty()) && !(asked && shown == asked)) {
        Log::Warning("desktop: no display (SDL would draw to \"" + shown + "\")");
        Close();
        return false;
    }
    // Pads are optional: a failure here costs only them and their rumble, and the window still
    // opens.
    m.controllers = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!m.controllers)
        Log::Warning(std::string("desktop: no game controllers: ") + SDL_GetError());
    else
        Rumble::SetDevice(std::make_unique<PadRumble>(m.translator));

    int width = std::max(options.width, 320), height = std::max(options.height, 180);
    SDL_Rect usable;
    // One factor for both sides keeps the proportions. For 1280 x 720 on a usable 1024 x 700 the
    // smaller ratio is 0.8, times 0.9 is 0.72, and the window becomes 921 x 518.
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && (usable.w < width || usable.h < height)) {
        const double fit =
            0.9 * std::min(static_cast<double>(usable.w) / width, static_cast<double>(usable.h) / height);
        width = static_cast<int>(width * fit);
        height = static_cast<int>(height * fit);
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    m.window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                height, flags);
    if (!m.window) {
        Log::Warning(std::string("desktop: cannot open a window: ") + SDL_GetError());
        Close();
        return false;
    }
    SDL_SetWindowMinimumSize(m.window, 320, 180);
    // Held as a shared_ptr so that ShareRenderer can hand out weak references to it.
    m.renderer = std::shared_ptr<SdlRenderBackend>(
        SdlRenderBackend::CreateForWindow(m.window, software, options.vsync).release());
    if (!m.renderer) {
        Close();
        return false;
    }
    // Missing sound does not fail the opening: the pointer stays null, and ShareAudio then returns
    // null.
    if (options.audio)
        m.audio = std::shared_ptr<SdlAudioBackend>(SdlAudioBackend::Open().release());
    m.UpdateLetterbox();
    // Forgets the times of an earlier window, so the first frame is not as long as the gap between
    // the two.
    m.lastFrame = 0;
    m.pacer.Reset();
    // SDL's software renderer takes the vsync flag but presents without waiting.
    m.vsyncWaits = m.renderer->HasVsync() && !m.renderer->IsSoftware();
    if (!m.vsyncWaits)
        Log::Write(std::string("render: ") +
                   (m.renderer->HasVsync() ? "vsync does not wait on this renderer" : "no vsync") +
                   "; capping at 60 frames a second, asleep between frames");
    m.vsyncProbeFrames = 0;
    // Installed last, when nothing can fail any more, and taken back by Close. SDL reports success
    // as 0, which becomes true here.
    ShareClipboard::SetWriter(
        [](const std::string& text) { return SDL_SetClipboardText(text.c_str()) == 0; });
    PageOpener::SetOpener([](const std::string& address) { return SDL_OpenURL(address.c_str()) == 0; });
    return true;
}

bool SdlApp::IsOpen() const { return impl_->window != nullptr; }

// Handles every waiting event, then returns false once either the translator or the engine has
// been asked to quit.
bool SdlApp::PollEvents() {
    Impl& m = *impl_;
    Input::BeginFrame();
    m.UpdateLetterbox();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // Events queued behind a resize must reach a translator that already knows the new size.
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            m.UpdateLetterbox();
        m.translator.Handle(e);
    }
    // Done after the queue is drained, so the window does not change mode while its events are
    // still being handled.
    if (m.translator.TakeFullscreenToggle())
        ToggleFullscreen();
    return !m.translator.QuitRequested() && !Engine::QuitRequested();
}

// Both references need an open app: the pointer is null before Open and after Close.
RenderBackend& SdlApp::Renderer() { return *impl_->renderer; }
SdlRenderBackend& SdlApp::SdlRenderer() { return *impl_->renderer; }
AudioBackend* SdlApp::AudioOrNull() { return impl_->audio.get(); }

// The wrapper takes no share in ownership, so Close still destroys the renderer while the engine
// holds it.
std::unique_ptr<RenderBackend> SdlApp::ShareRenderer() {
    return impl_->renderer ? std::make_unique<SharedRenderBackend>(impl_->renderer) : nullptr;
}

std::unique_ptr<AudioBackend> SdlApp::ShareAudio() {
    return impl_->audio ? std::make_unique<SharedAudioBackend>(impl_->audio) : nullptr;
}

void SdlApp::Present() {
    if (impl_->renderer)
        impl_->renderer->Present();
}

// Time since the previous call, so it must be called once a frame. The first call after Open has
// nothing to measure from and returns 1/60 s.
double SdlApp::FrameSeconds() {
    const double now = Now();
    const double dt = impl_->lastFrame > 0 ? now - impl_->lastFrame : kFramePeriod;
    impl_->lastFrame = now;
    return dt;
}

void SdlApp::FrameDelay() {
    Impl& m = *impl_;
    // Presenting to a minimized or hidden window may not wait for the display, so such a window is
    // paced by the clock even with vsync.
    const bool hidden =
        m.window && (SDL_GetWindowFlags(m.window) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN));
    const double now = Now();
    if (m.vsyncWaits && !hidden) {
        // The first call only stores the start, so the 31st call has 30 whole intervals behind it.
        // If they took 0.3 s, the average of 0.01 s is under 1/90 and the cap takes over; 0.5 s
        // averages about 0.0167 and leaves the pacing to vsync.
        if (m.vsyncProbeFrames++ == 0)
            m.vsyncProbeStart = now;
        if (m.vsyncProbeFrames == kVsyncProbeFrames + 1 &&
            (now - m.vsyncProbeStart) / kVsyncProbeFrames < 1.0 / 90.0) {
            m.vsyncWaits = false;
            Log::Write("render: vsync does not wait here; capping at 60 frames a second");
        }
        // Drops any old deadline, so that the cap starts from the current time when it next takes
        // over.
        m.pacer.Reset();
        return;
    }
    // With a deadline 10 ms ahead, the sleep takes 9.9 ms and the loop below spins through the
    // rest. If the sleep overshot, the loop ends at once.
    const double deadline = m.pacer.Next(now);
    if (const double sleep = FramePacer::SleepSeconds(now, deadline); sleep > 0)
        std::this_thread::sleep_for(std::chrono::duration<double>(sleep)); // to the microsecond, not the ms
    while (Now() < deadline) {
    }
}

void SdlApp::ToggleFullscreen() {
    if (!impl_->window)
        return;
    const bool full = IsFullscreen();
    SDL_SetWindowFullscreen(impl_->window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    impl_->UpdateLetterbox();
}

bool SdlApp::IsFullscreen() const {
    // SDL's desktop fullscreen flag contains this bit, so the test holds for that mode as well.
    return impl_->window && (SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_FULLSCREEN) != 0;
}

InputTranslator& SdlApp::Translator() { return impl_->translator; }
SDL_Window* SdlApp::Window() const { return impl_->window; }

// The order matters: the rumble device goes before the pads it refers to, the renderer before the
// window it draws in, and the subsystems after everything that uses them. Pointers and flags are
// cleared on the way, so a second call, such as the destructor's, finds nothing left to undo.
void SdlApp::Close() {
    Impl& m = *impl_;
    if (m.controllers)
        Rumble::SetDevice(nullptr);
    // Without a window Open never reached the point of installing these, so hooks set elsewhere
    // are left alone.
    if (m.window) {
        ShareClipboard::SetWriter({});
        PageOpener::SetOpener({});
    }
    m.translator.CloseControllers();
    m.audio.reset();
    m.renderer.reset();
    if (m.window)
        SDL_DestroyWindow(m.window);
    m.window = nullptr;
    if (m.controllers)
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    m.controllers = false;
    if (m.subsystems)
        SDL_QuitSubSystem(kSubsystems);
    m.subsystems = false;
}

// Returns 1 when the window cannot be opened and 0 after a normal quit. An empty beforeFrame is
// allowed.
int RunDesktop(const DesktopOptions& options, std::function<void()> beforeFrame) {
    SdlApp app;
    if (!app.Open(options))
        return 1;
    // The engine gets wrappers because Display and Audio keep their backends after app is gone.
    // Without sound, the Audio backend already installed stays.
    Display::SetBackend(app.ShareRenderer());
    if (auto audio = app.ShareAudio())
        Audio::SetBackend(std::move(audio));
    while (app.PollEvents()) {
        if (beforeFrame)
            beforeFrame();
        Engine::Frame(app.FrameSeconds());
        app.Present();
        // Waiting comes after presenting, so the finished picture is not held back, and the next
        // turn polls its input after the wait.
        app.FrameDelay();
    }
    app.Close();
    return 0;
}

} // namespace cv::sdl
