// The whole mix through the real mixer and SDL's disk driver: the stage music alone, then a heavy fight on
// top of it (slashes, hits, coins, a bomb, the lightning, all at once and again and again). Nothing may
// reach full scale, and the music must still be there. CORVANE_AUDIO_CAPTURE, when set, names a file that
// keeps the capture (16-bit stereo at 44.1 kHz) for a closer listen or `sox ... -n stat`.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "SdlTestSupport.h"
#include "platform/audio/AudioClip.h"
#include "platform/backend/sdl/SdlAudioBackend.h"
#include "platform/core/Log.h"
#include "platform/res/Resources.h"

namespace {

using namespace cv;
using namespace cv::sdl;

constexpr int kRate = 44100;

struct Loudness {
    double rms = 0;
    int peak = 0;
    std::size_t fullScale = 0; // samples at the top or bottom of the 16-bit range
};

Loudness Measure(const std::vector<int16_t>& s, double from, double to) {
    const std::size_t first = std::min(s.size(), static_cast<std::size_t>(from * kRate) * 2);
    const std::size_t last = std::min(s.size(), static_cast<std::size_t>(to * kRate) * 2);
    Loudness l;
    double sum = 0;
    for (std::size_t i = first; i < last; ++i) {
        sum += double(s[i]) * s[i];
        l.peak = std::max(l.peak, std::abs(int(s[i])));
        l.fullScale += s[i] >= 32767 || s[i] <= -32767;
    }
    if (last > first)
        l.rms = std::sqrt(sum / double(last - first));
    return l;
}

double Db(double rms) { return 20 * std::log10(std::max(rms, 1.0) / 32768.0); }

class SdlMixTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::Clear();
        Log::SetEcho(false);
        Resources::SetRoot(CORVANE_ASSET_DIR);
    }
    void TearDown() override {
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
    }
    const AudioClip& Clip(const std::string& name) {
        const AudioClip* c = Resources::LoadAudioClip("Sounds/" + name);
        EXPECT_NE(c, nullptr) << name;
        static AudioClip none;
        return c ? *c : none;
    }

    test::TempDir dir;
};

TEST_F(SdlMixTest, MusicAndAFightTogetherNeverClipAndTheMusicStays) {
    const char* keep = std::getenv("CORVANE_AUDIO_CAPTURE");
    const std::string file = keep ? keep : dir.File("fight.raw");
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    SdlAudioBackend::MixReport report;
    {
        auto audio = SdlAudioBackend::Open();
        ASSERT_NE(audio, nullptr);
        // The game's sources: the music, the hero, the monsters, the pickups, the interface.
        const int hero = audio->CreateGroup(), monsters = audio->CreateGroup(),
                  pickups = audio->CreateGroup(), skill = audio->CreateGroup();
        struct Shot {
            int group;
            const char* clip;
            float volume;
        };
        // The loudest moment of a fight: everything lands in the same frame.
        const std::vector<Shot> volley = {
            {hero, "sfx_se_sword_01", 0.65f},
            {hero, "sfx_se_sword_02", 0.65f},
            {monsters, "sfx_se_normal_hit_01", 0.65f},
            {monsters, "sfx_se_normal_hit_02", 0.65f},
            {monsters, "sfx_se_normal_hit_03", 0.65f},
            {monsters, "sfx_se_bomb_explosion", 0.65f},
            {monsters, "sfx_se_explosion_01", 0.65f},
            {skill, "sfx_se_skill_effect_01", 0.65f},
            {skill, "sfx_se_skill_effect_02", 0.65f},
            {hero, "sfx_se_reverse_attack", 2.0f},
            {pickups, "sfx_se_get_gold_01", 0.4f},
            {pickups, "sfx_se_get_gold_01", 0.4f},
            {pickups, "sfx_se_get_gold_01", 0.4f},
            {pickups, "sfx_se_get_crystal_01", 0.65f},
            {monsters, "sfx_se_monster_dead_effect_01", 0.65f},
        };
        using Clock = std::chrono::steady_clock;
        const auto start = Clock::now();
        auto at = [&](double seconds) {
            std::this_thread::sleep_until(
                start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds)));
        };
        audio->PlayMusic(Clip("sfx_bgm_stage1"), true, 0.35f);
        at(1.0);
        for (const Shot& s : volley)
            audio->PlayOneShot(s.group, Clip(s.clip), s.volume);
        // Then the fight goes on: a blow and a coin every tenth of a second, a bomb now and then.
        for (int i = 1; i <= 14; ++i) {
            at(1.0 + 0.1 * i);
            audio->PlayOneShot(hero, Clip(i % 2 ? "sfx_se_sword_03" : "sfx_se_sword_01"), 0.65f);
            audio->PlayOneShot(monsters, Clip("sfx_se_normal_hit_0" + std::to_string(1 + i % 3)), 0.65f);
            audio->PlayOneShot(pickups, Clip("sfx_se_get_gold_01"), 0.4f);
            if (i % 5 == 0)
                audio->PlayOneShot(monsters, Clip("sfx_se_bomb_explosion"), 0.65f);
        }
        at(3.2);
        report = audio->TakeMixReport();
    } // closing the device completes the file
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<int16_t> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    const double seconds = double(samples.size()) / 2 / kRate;
    ASSERT_GT(seconds, 3.0);

    const Loudness all = Measure(samples, 0, seconds);
    const Loudness music = Measure(samples, 0.2, 0.95);
    const Loudness fight = Measure(samples, 1.0, 2.6);
    std::printf("recorded %.2f s: peak %d, %zu samples at full scale; music alone rms %.1f dBFS, "
                "the fight rms %.1f dBFS (peak %d); inside the mixer the sum peaked at %.2f of its range, "
                "the limiter went down to %.2f\n",
                seconds, all.peak, all.fullScale, Db(music.rms), Db(fight.rms), fight.peak, report.streamPeak,
                report.lowestGain);
    EXPECT_EQ(all.fullScale, 0u);
    // The mixer's own sum never reached the top of its range either: nothing was clamped on the way.
    EXPECT_LT(report.streamPeak, 1.0f);
    EXPECT_LT(report.lowestGain, 1.0f); // the fight was loud enough to need the limiter
    EXPECT_GT(music.rms, 600);          // the stage music is well above silence (about -35 dBFS and louder)
    EXPECT_GT(fight.rms, music.rms);
}

} // namespace
