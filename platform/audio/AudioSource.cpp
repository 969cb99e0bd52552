/*
 * Plays clips through the current audio backend, choosing between a channel group of the source's
 * own and the one music channel shared by all sources. The group is created on the first play that
 * needs it. Whichever music source played last owns the music channel, and only the owner's stop,
 * volume and mute calls reach it. Volume and mute are kept here as well, so they can be set before
 * anything has played.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Reflection.h"

namespace cv {
namespace {

// The source whose clip holds the music channel, so that another source's stop leaves it alone.
const AudioSource* musicOwner = nullptr;

std::string OwnerName(const Component& c) { return c.gameObject ? c.gameObject->name : std::string("?"); }

} // namespace

CV_DESCRIBE(AudioSource) {
    t.Field("loop", &AudioSource::loop);
    t.Field("music", &AudioSource::music);
    t.Method("Play", &AudioSource::Play);
    t.Method("Stop", &AudioSource::Stop);
}

int AudioSource::Group() const {
    // Only the playing paths call this. The others compare group_ and groupBackend_ themselves, so
    // stopping or muting a source that never played creates no group.
    AudioBackend* backend = Audio::Backend();
    // A new device (tests install fresh ones) knows nothing of the old group.
    if (group_ == 0 || groupBackend_ != backend) {
        group_ = backend->CreateGroup();
        groupBackend_ = backend;
        // A mute set before the group existed was only stored, so it is passed on now. Volume
        // needs no such step: each play call carries it.
        if (mute_)
            backend->SetMute(group_, true);
    }
    return group_;
}

void AudioSource::SetVolume(float v) {
    float clamped = v < 0 ? 0 : (v > 1 ? 1 : v);
    // NaN fails both comparisons above and comes through unclamped; it is also the one value not
    // equal to itself.
    if (!(clamped == clamped))
        clamped = 0; // NaN
    if (clamped == volume_)
        return;
    volume_ = clamped;
    if (music) {
        if (musicOwner == this)
            Audio::Backend()->SetMusicVolume(mute_ ? 0 : volume_);
    } else if (group_ != 0 && groupBackend_ == Audio::Backend()) {
        Audio::Backend()->SetVolume(group_, volume_);
    }
}

void AudioSource::SetMute(bool m) {
    if (m == mute_)
        return;
    mute_ = m;
    if (music) {
        // The music channel has no mute of its own, so mute is sent as volume 0 and unmuting sends
        // volume_ again.
        if (musicOwner == this)
            Audio::Backend()->SetMusicVolume(mute_ ? 0 : volume_);
    } else if (group_ != 0 && groupBackend_ == Audio::Backend()) {
        Audio::Backend()->SetMute(group_, mute_);
    }
}

void AudioSource::Play() {
    if (!clip) {
        Log::Write("AudioSource: no clip to play on " + OwnerName(*this));
        return;
    }
    if (music) {
        // Takes the channel from any earlier owner, whose later Stop then does nothing to this
        // clip.
        musicOwner = this;
        Audio::Backend()->PlayMusic(*clip, loop, mute_ ? 0 : volume_);
        return;
    }
    Audio::Backend()->Play(Group(), *clip, loop, volume_);
}

void AudioSource::Stop() {
    if (music) {
        if (musicOwner == this) {
            Audio::Backend()->StopMusic();
            musicOwner = nullptr;
        }
        return;
    }
    if (group_ != 0 && groupBackend_ == Audio::Backend())
        Audio::Backend()->Stop(group_);
}

void AudioSource::StopClip() {
    if (music) {
        // The music channel holds a single clip and no one-shots, so both kinds of stop are the
        // same there.
        Stop();
        return;
    }
    if (group_ != 0 && groupBackend_ == Audio::Backend())
        Audio::Backend()->StopClip(group_);
}

void AudioSource::PlayOneShot(const AudioClip* oneShot, float volumeScale) {
    if (!oneShot) {
        Log::Write("AudioSource: no clip for a one-shot on " + OwnerName(*this));
        return;
    }
    if (volumeScale < 0)
        volumeScale = 0;
    // A source at 0.5 with a scale of 0.5 hands the backend 0.25. One-shots go to the group even
    // when the source is marked music.
    Audio::Backend()->PlayOneShot(Group(), *oneShot, volume_ * volumeScale);
}

bool AudioSource::isPlaying() const {
    if (music)
        return musicOwner == this;
    return group_ != 0 && groupBackend_ == Audio::Backend() && Audio::Backend()->IsPlaying(group_);
}

void AudioSource::OnEnable() {
    // The clip is checked here so that a source without one doesn't log a line through Play.
    if (playOnAwake && clip)
        Play();
}

void AudioSource::OnDisable() {
    // A source on an inactive object is silent.
    if (music ? musicOwner == this : isPlaying())
        Stop();
}

AudioSource::~AudioSource() {
    // Left in place, the pointer would dangle, and a later source built at the same address would
    // pass for the owner.
    if (musicOwner == this)
        musicOwner = nullptr;
}

// An unknown name returns false and leaves out untouched; a source without a clip reports an empty
// name.
bool AudioSource::GetProperty(std::string_view property, Value& out) const {
    if (property == "clip")
        out = clip ? clip->name : std::string();
    else if (property == "volume")
        out = volume_;
    else if (property == "mute")
        out = mute_;
    else if (property == "loop")
        out = loop;
    else if (property == "playing")
        out = isPlaying();
    else
        return false;
    return true;
}

} // namespace cv
