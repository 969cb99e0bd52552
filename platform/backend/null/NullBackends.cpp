#include "platform/backend/null/NullBackends.h"

#include <memory>

#include "platform/backend/null/NullAudioBackend.h"
#include "platform/backend/null/NullRenderBackend.h"

namespace cv {

NullBackends NullBackends::Install() {
    auto render = std::make_unique<NullRenderBackend>();
    auto audio = std::make_unique<NullAudioBackend>();
    NullBackends out{render.get(), audio.get()};
    Display::SetBackend(std::move(render));
    Audio::SetBackend(std::move(audio));
    return out;
}

NullBackends NullBackends::Current() {
    return {dynamic_cast<NullRenderBackend*>(Display::Backend()),
            dynamic_cast<NullAudioBackend*>(Audio::Backend())};
}

} // namespace cv
