#pragma once
// Sound through SDL2_mixer. Each channel group (an audio source) owns one channel for what it plays with
// Play (a clip that replaces the last, looped or not) and borrows channels from a shared pool for its
// one-shots, which overlap. Volumes are absolute: Play's volume becomes the group's volume, a one-shot
// plays at the volume it is given, and a later SetVolume scales the one-shots still playing in proportion.
// Mute silences the whole group without losing its volumes. Mixer volumes stop at 1.
//
// The mix (see platform/audio/MixLevels.h): effects are mixed at kEffectsGain and the music at kMusicGain,
// every voice kMixHeadroom below that in the mixer's 16-bit stream, and the finished stream is brought
// back up through a limiter (SDL_mixer's post-mix callback), so no number of voices reaches full scale.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/audio/AudioBackend.h"

namespace cv::sdl {

class SdlAudioBackend : public AudioBackend {
public:
    // Opens the audio device; null (with a log line) when there is none, so the caller can fall back to
    // the null backend.
    static std::unique_ptr<SdlAudioBackend> Open();
    ~SdlAudioBackend() override;

    int CreateGroup() override;
    void PlayOneShot(int group, const AudioClip& clip, float volume) override;
    void Play(int group, const AudioClip& clip, bool loop, float volume) override;
    void Stop(int group) override;
    void StopClip(int group) override;
    void SetVolume(int group, float volume) override;
    void SetMute(int group, bool mute) override;
    bool IsPlaying(int group) override;
    void PlayMusic(const AudioClip& clip, bool loop, float volume) override;
    void StopMusic() override;
    void SetMusicVolume(float volume) override;

    // What the end of the mix saw since the last call: the loudest sample of the mixed stream before it
    // was brought back up (1 is where the mixer itself would have clamped), and the limiter's lowest gain.
    struct MixReport {
        float streamPeak = 0;
        float lowestGain = 1;
    };
    MixReport TakeMixReport();

    // Bytes of decoded effects held (the music streams from its file).
    std::size_t DecodedClipBytes() const;
    // The clock, in milliseconds, by which clips not played for a while are freed (SDL's ticks unless set).
    void SetClock(std::function<uint64_t()> milliseconds);

    static constexpr int kPoolChannels = 24;
    struct Impl;

private:
    explicit SdlAudioBackend(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

} // namespace cv::sdl
