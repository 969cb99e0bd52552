#include "platform/backend/sdl/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"

namespace cv::sdl {
namespace {

int MixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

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
        float scale = 1; // of the group's volume when it started
        uint64_t started = 0;
    };
    std::vector<Group> groups;
    std::array<Borrowed, kPoolChannels> pool{};
    uint64_t shots = 0;
    std::unordered_map<uint64_t, Mix_Chunk*> chunks; // null: the clip could not be loaded
    std::unordered_map<uint64_t, Mix_Music*> music;
    float musicVolume = 1;

    ~Impl() {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        for (auto& [k, c] : chunks)
            if (c)
                Mix_FreeChunk(c);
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
        auto found = chunks.find(KeyOf(clip));
        if (found != chunks.end())
            return found->second;
        Mix_Chunk* chunk = clip.file.empty() ? nullptr : Mix_LoadWAV(clip.file.c_str());
        if (!chunk)
            Log::Warning("sound clip missing: " + clip.path + " (" + clip.file + "): " + Mix_GetError());
        chunks[KeyOf(clip)] = chunk;
        return chunk;
    }

    void Apply(int groupIndex) {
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
        Log::Warning(std::string("audio: cannot open the audio device: ") + Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kPoolChannels);
    Log::Write(std::string("audio: ") + (SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?"));
    return std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend(std::make_unique<Impl>()));
}

int SdlAudioBackend::CreateGroup() {
    Impl::Group g;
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
    Mix_HaltMusic();
    SetMusicVolume(volume);
    if (music)
        Mix_PlayMusic(music, loop ? -1 : 0);
}

void SdlAudioBackend::StopMusic() { Mix_HaltMusic(); }

void SdlAudioBackend::SetMusicVolume(float volume) {
    impl_->musicVolume = volume;
    Mix_VolumeMusic(MixVolume(volume));
}

} // namespace cv::sdl
