#pragma once
// What the engine needs of a sound device. The SDL backend mixes for real; the null backend records each
// call in a journal ("play sound/Coin 0.65", "music music/Stage1 loop").
#include <memory>
#include <string>
#include <vector>

namespace cv {

class AudioClip;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Channel groups are audio sources: one group per source, one-shots overlap within it.
    virtual int CreateGroup() = 0;
    virtual void PlayOneShot(int group, const AudioClip& clip, float volume) = 0;
    virtual void Play(int group, const AudioClip& clip, bool loop, float volume) = 0; // replaces what plays
    virtual void Stop(int group) = 0;     // the played clip and the group's one-shots
    virtual void StopClip(int group) = 0; // the played clip alone
    virtual void SetVolume(int group, float volume) = 0;
    virtual void SetMute(int group, bool mute) = 0;
    virtual bool IsPlaying(int group) = 0;
    virtual void PlayMusic(const AudioClip& clip, bool loop, float volume) = 0;
    virtual void StopMusic() = 0;
    virtual void SetMusicVolume(float volume) = 0;
};

class Audio {
public:
    static AudioBackend* Backend();
    static void SetBackend(std::unique_ptr<AudioBackend> backend);
};

} // namespace cv
