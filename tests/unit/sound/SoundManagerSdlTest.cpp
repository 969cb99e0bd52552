// Listening through the real mixer: SDL's disk driver writes what the device would play into a file of
// 16-bit stereo samples at 44.1 kHz, in real time. SDL_DISKAUDIOFILE, when set, names that file (to keep
// it for a closer listen); otherwise a temporary one is used.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "SoundTestSupport.h"
#include "platform/audio/AudioBackend.h"
#include "platform/backend/sdl/SdlAudioBackend.h"

namespace {

using corvane::SoundManager;
using corvane::test::SoundTest;

constexpr int kRate = 44100;

struct Loudness {
    double rms = 0;
    int peak = 0;
};

// Over both channels of the frames in [from, to) seconds.
Loudness Measure(const std::vector<int16_t>& samples, double from, double to) {
    std::size_t first = static_cast<std::size_t>(from * kRate) * 2;
    std::size_t last = std::min(samples.size(), static_cast<std::size_t>(to * kRate) * 2);
    Loudness l;
    double sum = 0;
    for (std::size_t i = first; i < last; ++i) {
        sum += double(samples[i]) * samples[i];
        l.peak = std::max(l.peak, std::abs(int(samples[i])));
    }
    if (last > first)
        l.rms = std::sqrt(sum / double(last - first));
    return l;
}

std::optional<std::string> Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::optional<std::string>(v) : std::nullopt;
}

void Restore(const char* name, const std::optional<std::string>& value) {
    if (value)
        setenv(name, value->c_str(), 1);
    else
        unsetenv(name);
}

// Runs engine frames in real time, doing each step once its time has come.
void PlayInRealTime(double seconds, std::vector<std::pair<double, std::function<void()>>> steps) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    std::size_t next = 0;
    for (;;) {
        double now = std::chrono::duration<double>(Clock::now() - start).count();
        while (next < steps.size() && steps[next].first <= now)
            steps[next++].second();
        if (now >= seconds)
            break;
        cv::Engine::Frame(1.0 / 60.0);
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
    }
}

TEST_F(SoundTest, StageMusicAndThreeEffectsReachTheDevice) {
    const auto oldDriver = Env("SDL_AUDIODRIVER");
    const auto oldFile = Env("SDL_DISKAUDIOFILE");
    // Own file per process: parallel test runs (two build trees, ctest -j) must not mix their captures.
    const std::string file = oldFile ? *oldFile
                                     : (std::filesystem::temp_directory_path() /
                                        ("corvane-sound-test-" + std::to_string(getpid()) + ".raw"))
                                           .string();
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    auto device = cv::sdl::SdlAudioBackend::Open();
    Restore("SDL_AUDIODRIVER", oldDriver);
    Restore("SDL_DISKAUDIOFILE", oldFile);
    if (!device)
        GTEST_SKIP() << "no SDL disk audio driver";
    cv::Audio::SetBackend(std::move(device));

    SoundManager* sound = Loaded();
    PlayInRealTime(2.6, {
                            {0.0, [&] { sound->PlayBGM("sfx_bgm_stage1", 0.35f); }},
                            {0.8, [&] { sound->Play_Effect_Sound("sfx_se_sword_01", false, 0.65f); }},
                            {1.2, [&] { sound->Play_Effect_Sound("sfx_se_get_gold_01", false, 0.4f); }},
                            {1.6, [&] { sound->Play_Effect_Sound("sfx_se_bomb_explosion", false, 0.65f); }},
                        });
    cv::Audio::SetBackend(nullptr); // closes the device: the file is complete

    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<int16_t> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    if (!oldFile)
        std::filesystem::remove(file);

    const double seconds = double(samples.size()) / 2 / kRate;
    const Loudness music = Measure(samples, 0.2, 0.7);
    const Loudness effects = Measure(samples, 0.8, 2.4);
    std::printf("recorded %.2f s; music alone rms %.0f peak %d; with effects rms %.0f peak %d\n", seconds,
                music.rms, music.peak, effects.rms, effects.peak);
    ASSERT_GT(seconds, 2.0);
    EXPECT_GT(music.rms, 100);    // the stage music is playing, not silence
    EXPECT_LT(music.peak, 32767); // at 0.35 it never reaches full scale
    EXPECT_GT(effects.peak, music.peak);
}

} // namespace
