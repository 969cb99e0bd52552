/*
 * Writes each sound call as one journal line and, in place of playback, keeps the clock time at
 * which the sound would end. Starting a clip or music adds its length to Time::RealTime(), and the
 * playing queries just compare that end with the clock, so nothing needs a tick. Volume and mute
 * calls leave the end times alone.
 */
#include "platform/backend/null/NullAudioBackend.h"

#include <algorithm>
#include <limits>

#include "platform/audio/AudioClip.h"
#include "platform/audio/ClipLength.h"
#include "platform/core/Time.h"
#include "platform/core/Value.h"

namespace cv {
namespace {

// Later than any clock reading, so a loop counts as playing until its end time is overwritten.
constexpr double kForever = std::numeric_limits<double>::infinity();

std::string Volume(float v) { return FormatFloatShortest(v); }

} // namespace

// The file is read once per clip id; whatever that first read returns is kept for the backend's
// life.
double NullAudioBackend::ClipSeconds(const AudioClip& clip) {
    auto it = clipSeconds_.find(clip.id);
    if (it != clipSeconds_.end())
        return it->second;
    double seconds = ReadClipSeconds(clip.file);
    clipSeconds_[clip.id] = seconds;
    return seconds;
}

// The call that finds 20000 lines erases the oldest 10000 before adding its own, leaving 10001.
void NullAudioBackend::Write(std::string line) {
    // Trimmed in halves, so a line costs the same however long the run.
    if (journal_.size() >= 2 * kJournalKept)
        journal_.erase(journal_.begin(), journal_.begin() + static_cast<std::ptrdiff_t>(kJournalKept));
    journal_.push_back(std::move(line));
}

int NullAudioBackend::CreateGroup() {
    int id = nextGroup_++;
    groups_[id] = Group{};
    return id;
}

void NullAudioBackend::PlayOneShot(int group, const AudioClip& clip, float volume) {
    Write("oneshot " + std::to_string(group) + " " + clip.path + " " + Volume(volume));
    Group& g = groups_[group];
    // A short one-shot must not cut a longer one: 3 s started at 10 ends at 13, and 1 s started at
    // 11 leaves that 13 in place.
    g.oneShotEnd = std::max(g.oneShotEnd, Time::RealTime() + ClipSeconds(clip));
}

void NullAudioBackend::Play(int group, const AudioClip& clip, bool loop, float volume) {
    Write("play " + std::to_string(group) + " " + clip.path + " " + Volume(volume) + (loop ? " loop" : ""));
    groups_[group].mainEnd = loop ? kForever : Time::RealTime() + ClipSeconds(clip);
}

void NullAudioBackend::Stop(int group) {
    Write("stop " + std::to_string(group));
    groups_[group] = Group{};
}

void NullAudioBackend::StopClip(int group) {
    Write("stopclip " + std::to_string(group));
    // Running one-shots keep their end time here, while Stop resets both.
    groups_[group].mainEnd = 0;
}

void NullAudioBackend::SetVolume(int group, float volume) {
    Write("volume " + std::to_string(group) + " " + Volume(volume));
}

void NullAudioBackend::SetMute(int group, bool mute) {
    Write("mute " + std::to_string(group) + (mute ? " on" : " off"));
}

bool NullAudioBackend::IsPlaying(int group) {
    // Looked up with find, since indexing would add a group for an unknown id.
    auto it = groups_.find(group);
    if (it == groups_.end())
        return false;
    double now = Time::RealTime();
    return it->second.mainEnd > now || it->second.oneShotEnd > now;
}

void NullAudioBackend::PlayMusic(const AudioClip& clip, bool loop, float volume) {
    Write("music " + clip.path + " " + Volume(volume) + (loop ? " loop" : ""));
    musicEnd_ = loop ? kForever : Time::RealTime() + ClipSeconds(clip);
}

void NullAudioBackend::StopMusic() {
    Write("stopmusic");
    musicEnd_ = 0;
}

void NullAudioBackend::SetMusicVolume(float volume) { Write("musicvolume " + Volume(volume)); }

bool NullAudioBackend::JournalContains(std::string_view text) const {
    // Matches any part of a line, so "stop 2" is also found in "stop 21".
    for (const std::string& line : journal_)
        if (line.find(text) != std::string::npos)
            return true;
    return false;
}

bool NullAudioBackend::MusicPlaying() const { return musicEnd_ > Time::RealTime(); }

} // namespace cv
