#pragma once
// Headless: installs the null display, the null sound device and a rumble device without pads, and hands
// them back for inspection.
namespace cv {

class NullRenderBackend;
class NullAudioBackend;
class NullRumbleDevice;

struct NullBackends {
    NullRenderBackend* render = nullptr;
    NullAudioBackend* audio = nullptr;
    NullRumbleDevice* rumble = nullptr; // no pad connected until a test sets one

    // Fresh backends (an empty journal, no recorded frame), replacing whatever was installed.
    static NullBackends Install();
    // The installed null backends; a member is null when that backend is not the null one.
    static NullBackends Current();
};

} // namespace cv
