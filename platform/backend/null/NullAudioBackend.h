#pragma once
// The headless sound device: plays nothing and writes each call to a journal that tests and scenarios
// read: "oneshot 1 Sounds/sfx_coin 0.65", "play 2 Sounds/sfx_loop 0.5 loop", "stop 2", "stopclip 2", "volume
// 2 0.3", "mute 2 on", "music Sounds/sfx_bgm 0.35 loop", "stopmusic", "musicvolume 0.35". A clip counts as
// playing for its length in real time (read from the file), a looped one until it is stopped. The journal
// keeps the latest kJournalKept lines at least (at most twice that): a long headless run must not pay for its
// past.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace cv {

class NullAudioBackend : public AudioBackend {
public:
    // A test reads a few hundred lines at most; a minute of play writes a few hundred.
    static constexpr std::size_t kJournalKept = 10000;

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

    const std::vector<std::string>& Journal() const { return journal_; }
    bool JournalContains(std::string_view text) const;
    void ClearJournal() { journal_.clear(); }
    bool MusicPlaying() const;

private:
    struct Group {
        double mainEnd = 0;    // real time the played clip ends; infinite while looping
        double oneShotEnd = 0; // the latest end of the overlapping one-shots
    };
    double ClipSeconds(const AudioClip& clip);
    void Write(std::string line);

    std::vector<std::string> journal_;
    std::map<int, Group> groups_;
    std::map<uint64_t, double> clipSeconds_;
    int nextGroup_ = 1;
    double musicEnd_ = 0;
};

} // namespace cv
