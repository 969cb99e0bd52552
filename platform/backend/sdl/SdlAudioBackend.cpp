/*
 * Plays effects and music through SDL_mixer, keeping decoded effects and opened music in caches
 * keyed by clip. Open sets up the device and hooks MixEnd into the end of the mix; the play calls
 * find a group, get a chunk from Impl::Chunk, which also sweeps out stale ones, and start a mixer
 * channel. Channels below kPoolChannels are shared by one-shots, and each group owns one channel
 * above them. MixEnd::Run works in the mixer's callback and passes its measurements to
 * TakeMixReport through two atomics.
 */
#include "platform/backend/sdl/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/Limiter.h"
#include "platform/audio/MixLevels.h"
#include "platform/core/Log.h"
#include "platform/render/CacheBudget.h"

namespace cv::sdl {
namespace {

// Decoded effects (16-bit stereo at the device's rate: a few seconds are a megabyte) not played for this
// long are freed and decoded again when next played; above the budget the stalest go sooner. A clip still
// sounding is never freed.
constexpr uint64_t kUnusedClipMilliseconds = 30000;
constexpr std::size_t kClipBudgetBytes = std::size_t{4} << 20;
constexpr uint64_t kSweepMilliseconds = 1000;

// The mixer counts volume in whole steps up to MIX_MAX_VOLUME (128), so 0.5 becomes 64. Values
// outside 0..1 are clamped.
int MixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

// Effects are scaled once when they load, to their bus level and the mixer's headroom; the channel volume
// stays the game's own.
void ScaleChunk(Mix_Chunk* chunk, float gain) {
    // alen counts bytes, so 8 bytes are 4 samples, left and right counted apart. The cast back
    // does not clamp, so gain must not exceed 1, and since the samples change in place a chunk may
    // be scaled just once.
    const std::size_t count = chunk->alen / sizeof(Sint16);
    auto* samples = reinterpret_cast<Sint16*>(chunk->abuf);
    for (std::size_t i = 0; i < count; ++i)
        samples[i] = static_cast<Sint16>(std::lround(samples[i] * gain));
}

// The end of the mix: the summed stream, kMixHeadroom below its level, back up through the limiter.
struct MixEnd {
    Limiter limiter;
    int channels;
    // Run leaves these two for TakeMixReport on another thread. 0 and 1 are neutral starts that a
    // louder peak or a lower gain replaces.
    std::atomic<float> streamPeak{0};
    std::atomic<float> lowestGain{1};

    MixEnd(int channels_, int rate)
        : limiter(channels_, rate, kLimiterCeiling, kLimiterLookaheadSeconds, kLimiterReleaseSeconds),
          channels(channels_) {}

    // The length arrives in bytes, while Run wants samples over all channels. self is the pointer
    // given to Mix_SetPostMix, so the MixEnd must outlive that registration.
    static void Process(void* self, Uint8* stream, int length) {
        static_cast<MixEnd*>(self)->Run(reinterpret_cast<Sint16*>(stream),
                                        length / static_cast<int>(sizeof(Sint16)));
    }

    void Run(Sint16* samples, int count) {
        constexpr int kBlock = 1024;
        float block[kBlock];
        // The largest multiple of channels that fits, so no block splits a sample frame: 1024 for
        // stereo, 170 * 6 = 1020 for six channels. A stereo buffer of 1500 samples runs as 1024
        // and then 476.
        const int step = kBlock / channels * channels;
        float peak = 0;
        for (int at = 0; at < count; at += step) {
            const int n = std::min(step, count - at);
            for (int i = 0; i < n; ++i) {
                const float v = samples[at + i] / 32768.0f;
                // The peak is taken before the headroom is undone. The division can lift a value
                // above 1, which a float holds without clipping until the limiter brings it down.
                peak = std::max(peak, std::fabs(v));
                block[i] = v / kMixHeadroom;
            }
            limiter.Process(block, n / channels);
            // Scaling by 32767 keeps a sample of +1 inside Sint16, which relies on the limiter's
            // ceiling being no higher than 1.
            for (int i = 0; i < n; ++i)
                samples[at + i] = static_cast<Sint16>(std::lround(block[i] * 32767.0f));
        }
        Keep(streamPeak, peak, [](float a, float b) { return a > b; });
        Keep(lowestGain, limiter.TakeLowestGain(), [](float a, float b) { return a < b; });
    }

    // Stores v when it beats what is there (the reader may be swapping it out meanwhile).
    template <class Beats> static void Keep(std::atomic<float>& slot, float v, Beats beats) {
        // A failed exchange reloads old with the current value and beats is asked again, so a
        // reset by TakeMixReport in between is noticed.
        float old = slot.load();
        while (beats(v, old) && !slot.compare_exchange_weak(old, v)) {
        }
    }
};

// A clip without an id is known by its address, with the top bit set to keep it apart from
// ordinary ids. This holds as long as the clip object stays where it is.
uint64_t KeyOf(const AudioClip& clip) {
    return clip.id ? clip.id : (static_cast<uint64_t>(reinterpret_cast<uintptr_t>(&clip)) | (1ull << 63));
}

} // namespace

struct SdlAudioBackend::Impl {
    struct Group {
        int channel = -1; // the channel Play uses
        float volume = 1;
        bool muted = false;
    };
    struct Borrowed {
        int owner = -1;
        // A one-shot started at 0.25 in a group at 0.5 gets scale 0.5, so a later SetVolume(1)
        // moves it to 0.5.
        float scale = 1; // of the group's volume when it started
        // An order number taken from shots, not a time; the smallest is the oldest.
        uint64_t started = 0;
    };
    std::vector<Group> groups;
    std::array<Borrowed, kPoolChannels> pool{};
    uint64_t shots = 0;
    struct Decoded {
        Mix_Chunk* chunk = nullptr; // null: the clip could not be loaded
        uint64_t played = 0;        // milliseconds on the clock
    };
    std::unordered_map<uint64_t, Decoded> chunks;
    std::function<uint64_t()> clock = [] { return static_cast<uint64_t>(SDL_GetTicks64()); };
    uint64_t lastSweep = 0;
    std::unordered_map<uint64_t, Mix_Music*> music;
    float musicVolume = 1;
    std::unique_ptr<MixEnd> mixEnd; // null when the device's format is not 16-bit (nothing is limited)

    ~Impl() {
        // Playback stops first, so no channel reads a chunk being freed. The callback is unhooked
        // while mixEnd still exists, since members are destroyed after this body, and the sounds
        // are freed before the mixer closes.
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        Mix_SetPostMix(nullptr, nullptr);
        for (auto& [k, d] : chunks)
            if (d.chunk)
                Mix_FreeChunk(d.chunk);
        for (auto& [k, m] : music)
            if (m)
                Mix_FreeMusic(m);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    Group* Find(int group) {
        return group >= 0 && group < static_cast<int>(groups.size()) ? &groups[group] : nullptr;
    }

    Mix_Chunk* Chunk(const AudioClip& clip) {
        const uint64_t now = clock();
        // The sweep comes before the lookup, so the chunk returned by this call cannot be freed by
        // it. After a sweep at 5000 ms the next runs on the first request at 6000 or later.
        if (now >= lastSweep + kSweepMilliseconds) {
            lastSweep = now;
            FreeIdleChunks(now);
        }
        auto found = chunks.find(KeyOf(clip));
        if (found != chunks.end()) {
            found->second.played = now;
            return found->second.chunk;
        }
        Mix_Chunk* chunk = clip.file.empty() ? nullptr : Mix_LoadWAV(clip.file.c_str());
        if (!chunk)
            Log::Warning("sound clip missing: " + clip.path + " (" + clip.file + "): " + Mix_GetError());
        else if (mixEnd)
            ScaleChunk(chunk, kEffectsGain * kMixHeadroom);
        // A failure is stored as null too, so later requests neither touch the file nor log again.
        chunks[KeyOf(clip)] = {chunk, now};
        return chunk;
    }

    // Mix_GetChunk can still name a channel's last chunk after it has ended, so Mix_Playing is
    // asked as well.
    bool IsSounding(const Mix_Chunk* chunk) const {
        const int channels = Mix_AllocateChannels(-1);
        for (int i = 0; i < channels; ++i)
            if (Mix_Playing(i) && Mix_GetChunk(i) == chunk)
                return true;
        return false;
    }

    void FreeIdleChunks(uint64_t now) {
        // Candidates are gathered first and freed afterwards, since erasing from chunks would
        // break the loop over it.
        std::vector<CachedItem> held;
        for (auto& [key, d] : chunks) {
            if (!d.chunk)
                continue; // a clip that would not load stays remembered, so it is not tried again
            // A looping clip is requested once but may sound for minutes; renewing its time here
            // keeps its idle time at 0.
            if (IsSounding(d.chunk))
                d.played = now;
            held.push_back({key, d.played, d.chunk->alen});
        }
        static const CacheBudget budget(kClipBudgetBytes, kUnusedClipMilliseconds, 0);
        for (uint64_t key : budget.Pick(std::move(held), now)) {
            auto found = chunks.find(key);
            Mix_FreeChunk(found->second.chunk);
            chunks.erase(found);
        }
    }

    std::size_t DecodedBytes() const {
        std::size_t bytes = 0;
        for (const auto& [key, d] : chunks)
            bytes += d.chunk ? d.chunk->alen : 0;
        return bytes;
    }

    void Apply(int groupIndex) {
        // Muting sends 0 to the mixer but leaves volume and scale alone, so unmuting restores the
        // levels. A finished one-shot may still name this group as owner; that is harmless,
        // because PlayOneShot sets the volume afresh.
        const Group& g = groups[groupIndex];
        Mix_Volume(g.channel, g.muted ? 0 : MixVolume(g.volume));
        for (int i = 0; i < kPoolChannels; ++i)
            if (pool[i].owner == groupIndex)
                Mix_Volume(i, g.muted ? 0 : MixVolume(g.volume * pool[i].scale));
    }
};

SdlAudioBackend::SdlAudioBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
SdlAudioBackend::~SdlAudioBackend() = default;

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("audio: no audio driver: ") + SDL_GetError());
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        // No Impl exists yet whose destructor would clean up, so the steps so far are undone by
        // hand.
        Log::Warning(std::string("audio: cannot open the audio device: ") + Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kPoolChannels);
    Log::Write(std::string("audio: ") + (SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?"));
    auto impl = std::make_unique<Impl>();
    int rate = 0, channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&rate, &format, &channels) && format == AUDIO_S16SYS && channels > 0) {
        // The callback keeps a raw pointer to a heap object, which stays put when impl is moved
        // into the backend. Run reads native 16-bit samples, hence the format test.
        impl->mixEnd = std::make_unique<MixEnd>(channels, rate);
        Mix_SetPostMix(&MixEnd::Process, impl->mixEnd.get());
    } else {
        Log::Warning("audio: the device is not 16-bit; the mix is not limited");
    }
    return std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend(std::move(impl)));
}

int SdlAudioBackend::CreateGroup() {
    Impl::Group g;
    // With 24 pool channels the first group gets channel 24 and the second 25. Groups are never
    // removed, so numbers and channels stay valid.
    g.channel = kPoolChannels + static_cast<int>(impl_->groups.size());
    impl_->groups.push_back(g);
    Mix_AllocateChannels(kPoolChannels + static_cast<int>(impl_->groups.size()));
    Mix_Volume(g.channel, MIX_MAX_VOLUME);
    return static_cast<int>(impl_->groups.size()) - 1;
}

void SdlAudioBackend::PlayOneShot(int group, const AudioClip& clip, float volume) {
    Impl::Group* g = impl_->Find(group);
    if (!g)
        return;
    Mix_Chunk* chunk = impl_->Chunk(clip);
    if (!chunk)
        return;
    // A free pool channel, else the one playing longest.
    int channel = -1;
    for (int i = 0; i < kPoolChannels && channel < 0; ++i)
        if (!Mix_Playing(i))
            channel = i;
    if (channel < 0)
        channel = static_cast<int>(
            std::min_element(impl_->pool.begin(), impl_->pool.end(),
                             [](const auto& a, const auto& b) { return a.started < b.started; }) -
            impl_->pool.begin());
    Mix_HaltChannel(channel);
    volume = std::max(volume, 0.0f);
    // The new owner also detaches a taken-over channel from its former group. A group at volume 0
    // gives no ratio, so the scale falls back to 1.
    impl_->pool[channel] = {group, g->volume > 0 ? volume / g->volume : 1, ++impl_->shots};
    Mix_Volume(channel, g->muted ? 0 : MixVolume(volume));
    Mix_PlayChannel(channel, chunk, 0);
}

void SdlAudioBackend::Play(int group, const AudioClip& clip, bool loop, float volume) {
    Impl::Group* g = impl_->Find(group);
    if (!g)
        return;
    g->volume = volume;
    impl_->Apply(group);
    Mix_HaltChannel(g->channel); // a clip that will not load replaces the old one with silence
    if (Mix_Chunk* chunk = impl_->Chunk(clip))
        Mix_PlayChannel(g->channel, chunk, loop ? -1 : 0);
}

void SdlAudioBackend::Stop(int group) {
    Impl::Group* g = impl_->Find(group);
    if (!g)
        return;
    Mix_HaltChannel(g->channel);
    for (int i = 0; i < kPoolChannels; ++i)
        if (impl_->pool[i].owner == group)
            Mix_HaltChannel(i);
}

void SdlAudioBackend::StopClip(int group) {
    if (Impl::Group* g = impl_->Find(group))
        Mix_HaltChannel(g->channel);
}

void SdlAudioBackend::SetVolume(int group, float volume) {
    if (Impl::Group* g = impl_->Find(group)) {
        g->volume = volume;
        impl_->Apply(group);
    }
}

void SdlAudioBackend::SetMute(int group, bool mute) {
    if (Impl::Group* g = impl_->Find(group)) {
        g->muted = mute;
        impl_->Apply(group);
    }
}

bool SdlAudioBackend::IsPlaying(int group) {
    Impl::Group* g = impl_->Find(group);
    if (!g)
        return false;
    if (Mix_Playing(g->channel))
        return true;
    for (int i = 0; i < kPoolChannels; ++i)
        if (impl_->pool[i].owner == group && Mix_Playing(i))
            return true;
    return false;
}

void SdlAudioBackend::PlayMusic(const AudioClip& clip, bool loop, float volume) {
    auto found = impl_->music.find(KeyOf(clip));
    Mix_Music* music = nullptr;
    if (found != impl_->music.end()) {
        music = found->second;
    } else {
        music = clip.file.empty() ? nullptr : Mix_LoadMUS(clip.file.c_str());
        if (!music)
            Log::Warning("music missing: " + clip.path + " (" + clip.file + "): " + Mix_GetError());
        impl_->music[KeyOf(clip)] = music;
    }
    // The old music stops even when the new one failed to load, and the volume is set before the
    // start so that the first samples have it.
    Mix_HaltMusic();
    SetMusicVolume(volume);
    if (music)
        Mix_PlayMusic(music, loop ? -1 : 0);
}

void SdlAudioBackend::StopMusic() { Mix_HaltMusic(); }

void SdlAudioBackend::SetMusicVolume(float volume) {
    impl_->musicVolume = volume;
    // Run later divides kMixHeadroom out again, leaving the volume times kMusicGain. Without a
    // limiter nothing would bring the level back up, so the plain volume is used.
    const float level = impl_->mixEnd ? std::clamp(volume, 0.0f, 1.0f) * kMusicGain * kMixHeadroom : volume;
    Mix_VolumeMusic(MixVolume(level));
}

std::size_t SdlAudioBackend::DecodedClipBytes() const { return impl_->DecodedBytes(); }

void SdlAudioBackend::SetClock(std::function<uint64_t()> milliseconds) {
    impl_->clock = std::move(milliseconds);
}

SdlAudioBackend::MixReport SdlAudioBackend::TakeMixReport() {
    if (!impl_->mixEnd)
        return {};
    // Each exchange reads and resets in one step, but the two are separate, so the values may stem
    // from different buffers.
    return {impl_->mixEnd->streamPeak.exchange(0), impl_->mixEnd->lowestGain.exchange(1)};
}

} // namespace cv::sdl
