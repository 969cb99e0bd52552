#include "platform/audio/AudioBackend.h"
#include "platform/backend/null/NullAudioBackend.h"

namespace cv {
namespace {

std::unique_ptr<AudioBackend>& Current() {
    static std::unique_ptr<AudioBackend> backend;
    return backend;
}

} // namespace

AudioBackend* Audio::Backend() {
    // Without a sound device the game runs silent, and the journal says what it would have played.
    if (!Current())
        Current() = std::make_unique<NullAudioBackend>();
    return Current().get();
}

void Audio::SetBackend(std::unique_ptr<AudioBackend> backend) { Current() = std::move(backend); }

} // namespace cv
