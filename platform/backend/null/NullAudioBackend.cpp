#include "platform/backend/null/NullAudioBackend.h"

#include <algorithm>
#include <limits>

#include "platform/audio/AudioClip.h"
#include "platform/audio/ClipLength.h"
#include "platform/core/Time.h"
#include "platform/core/Value.h"

namespace cv {
namespace {

constexpr double kForever = std::numeric_limits<double>::infinity();

std::string Volume(float v) { return FormatFloatShortest(v); }

} // namespace

double NullAudioBackend::ClipSeconds(const AudioClip& clip) {
    auto it = clipSeconds_.find(clip.id);
    if (it != clipSeconds_.end())
        return it->second;
    double seconds = ReadClipSeconds(clip.file);
    clipSeconds_[clip.id] = seconds;
    return seconds;
}

int NullAudioBackend::CreateGroup() {
    int id = nextGroup_++;
    groups_[id] = Group{};
    return id;
}

void NullAudioBackend::PlayOneShot(int group, const AudioClip& clip, float volume) {
    journal_.push_back("oneshot " + std::to_string(group) + " " + clip.path + " " + Volume(volume));
    Group& g = groups_[group];
    g.oneShotEnd = std::max(g.oneShotEnd, Time::RealTime() + ClipSeconds(clip));
}

void NullAudioBackend::Play(int group, const AudioClip& clip, bool loop, float volume) {
    journal_.push_back("play " + std::to_string(group) + " " + clip.path + " " + Volume(volume) +
                       (loop ? " loop" : ""));
    groups_[group].mainEnd = loop ? kForever : Time::RealTime() + ClipSeconds(clip);
}

void NullAudioBackend::Stop(int group) {
    journal_.push_back("stop " + std::to_string(group));
    groups_[group] = Group{};
}

void NullAudioBackend::SetVolume(int group, float volume) {
    journal_.push_back("volume " + std::to_string(group) + " " + Volume(volume));
}

void NullAudioBackend::SetMute(int group, bool mute) {
    journal_.push_back("mute " + std::to_string(group) + (mute ? " on" : " off"));
}

bool NullAudioBackend::IsPlaying(int group) {
    auto it = groups_.find(group);
    if (it == groups_.end())
        return false;
    double now = Time::RealTime();
    return it->second.mainEnd > now || it->second.oneShotEnd > now;
}

void NullAudioBackend::PlayMusic(const AudioClip& clip, bool loop, float volume) {
    journal_.push_back("music " + clip.path + " " + Volume(volume) + (loop ? " loop" : ""));
    musicEnd_ = loop ? kForever : Time::RealTime() + ClipSeconds(clip);
}

void NullAudioBackend::StopMusic() {
    journal_.push_back("stopmusic");
    musicEnd_ = 0;
}

void NullAudioBackend::SetMusicVolume(float volume) { journal_.push_back("musicvolume " + Volume(volume)); }

bool NullAudioBackend::JournalContains(std::string_view text) const {
    for (const std::string& line : journal_)
        if (line.find(text) != std::string::npos)
            return true;
    return false;
}

bool NullAudioBackend::MusicPlaying() const { return musicEnd_ > Time::RealTime(); }

} // namespace cv
