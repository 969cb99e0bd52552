/*
 * Installs the null devices into Display, Audio and Rumble, and finds them again by type.
 */
#include "platform/backend/null/NullBackends.h"

#include <memory>

#include "platform/backend/null/NullAudioBackend.h"
#include "platform/backend/null/NullRenderBackend.h"
#include "platform/input/Rumble.h"

namespace cv {

NullBackends NullBackends::Install() {
    auto render = std::make_unique<NullRenderBackend>();
    auto audio = std::make_unique<NullAudioBackend>();
    auto rumble = std::make_unique<NullRumbleDevice>();
    // The raw pointers are taken before the moves empty the unique_ptrs. Display, Audio and Rumble
    // own the objects from then on, so replacing a backend ends the use of its pointer.
    NullBackends out{render.get(), audio.get(), rumble.get()};
    Display::SetBackend(std::move(render));
    Audio::SetBackend(std::move(audio));
    Rumble::SetDevice(std::move(rumble));
    Rumble::ClearJournal();
    return out;
}

NullBackends NullBackends::Current() {
    return {dynamic_cast<NullRenderBackend*>(Display::Backend()),
            dynamic_cast<NullAudioBackend*>(Audio::Backend()),
            dynamic_cast<NullRumbleDevice*>(Rumble::Device())};
}

} // namespace cv
