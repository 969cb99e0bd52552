#pragma once
// A sound source on an object: one clip it plays (looped or not) and any number of overlapping one-shots,
// all in a channel group of its own, so that its volume and mute reach everything it plays. A source marked
// `music` plays on the device's one music channel instead. A missing clip plays nothing and logs a line.
#include <string_view>

#include "platform/core/Component.h"

namespace cv {

class AudioClip;
class AudioBackend;

class AudioSource : public Component {
    CV_TYPE(AudioSource)
public:
    ~AudioSource() override;
    const AudioClip* clip = nullptr;
    bool loop = false;
    bool playOnAwake = false;
    bool music = false;
    float spatialBlend = 0; // kept for the scene's settings; the game's sound is two-dimensional

    float volume() const { return volume_; }
    void SetVolume(float v); // clamped to 0..1
    bool mute() const { return mute_; }
    void SetMute(bool m);

    void Play();
    void Stop();     // the clip and every one-shot
    void StopClip(); // the clip alone: one-shots already sounding play out
    // Overlaps whatever plays; the volume is the source's volume times volumeScale.
    void PlayOneShot(const AudioClip* oneShot, float volumeScale = 1.0f);
    bool isPlaying() const;

    void OnEnable() override;
    void OnDisable() override;
    bool GetProperty(std::string_view property, Value& out) const override;

private:
    int Group() const;
    float volume_ = 1;
    bool mute_ = false;
    mutable int group_ = 0;
    mutable AudioBackend* groupBackend_ = nullptr;
};

} // namespace cv
