#pragma once
// Headless: installs the null display and the null sound device and hands back both for inspection.
namespace cv {

class NullRenderBackend;
class NullAudioBackend;

struct NullBackends {
    NullRenderBackend* render = nullptr;
    NullAudioBackend* audio = nullptr;

    // Fresh backends (an empty journal, no recorded frame), replacing whatever was installed.
    static NullBackends Install();
    // The installed null backends; a member is null when that backend is not the null one.
    static NullBackends Current();
};

} // namespace cv
