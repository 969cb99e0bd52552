/*
 * Plays short generated clips through the SDL audio backend on SDL's disk driver and judges the
 * result by the raw samples left in a file. PlayToDisk opens a backend, lets the test act on it,
 * waits in real time while the device runs, and closes it. Measure then reduces the file to a
 * sample count and a peak, which the tests compare with bounds. The driver variables must be set
 * before the backend opens, and the file is read after it is gone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "SdlTestSupport.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/MixLevels.h"
#include "platform/backend/sdl/SdlAudioBackend.h"
#include "platform/core/Log.h"

namespace {

using namespace cv;
using namespace cv::sdl;

struct Loudness {
    std::size_t samples = 0;
    int peak = 0;
};

// The disk driver writes what the device would have played, as raw 16-bit samples.
Loudness Measure(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Loudness l;
    l.samples = bytes.size() / 2;
    // A lone byte at the end is skipped: 5 bytes count as 2 samples, read at offsets 0 and 2.
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        int16_t s;
        std::memcpy(&s, &bytes[i], 2);
        // Widened to int first, so the lowest sample, -32768, has a positive counterpart.
        l.peak = std::max(l.peak, std::abs(static_cast<int>(s)));
    }
    return l;
}

// The path, not the file name, is what the log lines show: "ghost" is reported as sound/ghost,
// without its extension.
AudioClip Clip(const std::string& file, const std::string& name, uint64_t id) {
    AudioClip c;
    c.path = "sound/" + name;
    c.file = file;
    c.name = name;
    c.id = id;
    return c;
}

class SdlAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::Clear();
        Log::SetEcho(false);
        test::MakeWav(dir.File("beep.wav"), 0.3, 440);
        beep = Clip(dir.File("beep.wav"), "beep", 1);
    }
    void TearDown() override { unsetenv("SDL_AUDIODRIVER"); }

    // Plays through a fresh device writing into its own file; what reached it.
    Loudness PlayToDisk(const std::string& name, const std::function<void(SdlAudioBackend&)>& play) {
        const std::string out = dir.File(name + ".raw");
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
        {
            // The backend lives only in this inner block, so it is destroyed before Measure reads
            // the file.
            auto audio = SdlAudioBackend::Open();
            EXPECT_NE(audio, nullptr);
            // EXPECT_NE records the failure but carries on, and ASSERT_NE cannot be used in a
            // function that returns a value, so null is stopped here.
            if (!audio)
                return {};
            play(*audio);
            // Longer than the 0.3 s clips, so a one-shot can play to its end.
            SDL_Delay(450);
        }
        return Measure(out);
    }

    test::TempDir dir;
    AudioClip beep;
};

TEST_F(SdlAudioTest, WhatIsPlayedReachesTheDevice) {
    struct Case {
        const char* name;
        std::function<void(SdlAudioBackend&)> play;
        int minPeak;
        int maxPeak;
    };
    // Effects reach the device at the mix's effects level (the beep alone peaks at 12000).
    const auto effects = [](int level) { return static_cast<int>(level * kEffectsGain); };
    // The bounds leave room around the expected peak. At volume 0.25 the beep peaks at 12000 *
    // 0.25 = 3000 before the effects gain, midway between 1500 and 4500. Music is checked against
    // a plain 8000, without that gain.
    const Case cases[] = {
        {"one-shot", [&](SdlAudioBackend& a) { a.PlayOneShot(a.CreateGroup(), beep, 1.0f); }, effects(8000),
         32767},
        {"quiet one-shot", [&](SdlAudioBackend& a) { a.PlayOneShot(a.CreateGroup(), beep, 0.25f); },
         effects(1500), effects(4500)},
        {"looped clip", [&](SdlAudioBackend& a) { a.Play(a.CreateGroup(), beep, true, 1.0f); }, effects(8000),
         32767},
        {"music", [&](SdlAudioBackend& a) { a.PlayMusic(beep, false, 1.0f); }, 8000, 32767},
        {"muted group",
         [&](SdlAudioBackend& a) {
             int g = a.CreateGroup();
             a.SetMute(g, true);
             a.PlayOneShot(g, beep, 1.0f);
             a.Play(g, beep, true, 1.0f);
         },
         0, 0},
        {"stopped group",
         [&](SdlAudioBackend& a) {
             int g = a.CreateGroup();
             a.Play(g, beep, true, 1.0f);
             a.PlayOneShot(g, beep, 1.0f);
             EXPECT_TRUE(a.IsPlaying(g));
             a.Stop(g);
             EXPECT_FALSE(a.IsPlaying(g));
         },
         0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Loudness l = PlayToDisk(c.name, c.play);
        // The silent cases expect a peak of 0, which an empty file would give too; the count
        // proves that the device really ran.
        EXPECT_GT(l.samples, 4000u);
        EXPECT_GE(l.peak, c.minPeak);
        EXPECT_LE(l.peak, c.maxPeak);
    }
}

TEST_F(SdlAudioTest, OneShotsOverlapWithinAGroup) {
    // Two one-shots at once on one source mix louder than one: the second did not cut the first.
    Loudness one =
        PlayToDisk("single", [&](SdlAudioBackend& a) { a.PlayOneShot(a.CreateGroup(), beep, 0.5f); });
    Loudness two = PlayToDisk("double", [&](SdlAudioBackend& a) {
        int g = a.CreateGroup();
        a.PlayOneShot(g, beep, 0.5f);
        a.PlayOneShot(g, beep, 0.5f);
    });
    // If one beep peaks at 4000, the pair must pass 6000. A second shot that replaced the first
    // would stay near 4000.
    EXPECT_GT(two.peak, one.peak * 3 / 2);
}

TEST_F(SdlAudioTest, AClipNotPlayedForAWhileIsFreedUnlessItStillSounds) {
    test::MakeWav(dir.File("hum.wav"), 0.3, 220);
    test::MakeWav(dir.File("tick.wav"), 0.3, 880);
    const AudioClip hum = Clip(dir.File("hum.wav"), "hum", 2), tick = Clip(dir.File("tick.wav"), "tick", 3);
    uint64_t now = 1000;
    // Only the last beep is played loud: the peak says the clip decoded again was heard.
    Loudness l = PlayToDisk("idle", [&](SdlAudioBackend& a) {
        // Set before anything plays, so that idle time follows the test's variable. The mixer
        // still runs in real time, hence both the delay and the jump of now below.
        a.SetClock([&] { return now; });
        const int g = a.CreateGroup();
        a.PlayOneShot(g, beep, 0.0f);
        const std::size_t one = a.DecodedClipBytes();
        EXPECT_GT(one, 0u);
        a.Play(a.CreateGroup(), hum, true, 0.0f); // looped: it sounds all along
        SDL_Delay(400);                           // the beep has ended
        now += 60000;
        a.PlayOneShot(g, tick, 0.0f); // a minute on: the idle beep goes, the sounding hum stays
        // The three clips are equally long and decode to the same size, so multiples of one count
        // clips: beep and hum, then hum and tick, then all three.
        EXPECT_EQ(a.DecodedClipBytes(), 2 * one);
        a.PlayOneShot(g, beep, 1.0f);
        EXPECT_EQ(a.DecodedClipBytes(), 3 * one);
    });
    EXPECT_GT(l.peak, static_cast<int>(8000 * kEffectsGain));
}

TEST_F(SdlAudioTest, AMissingClipIsSilentWithALogLine) {
    // This file is never created, so each way of playing must cope with a clip that cannot be
    // loaded.
    AudioClip ghost = Clip(dir.File("ghost.ogg"), "ghost", 9);
    Loudness l = PlayToDisk("missing", [&](SdlAudioBackend& a) {
        int g = a.CreateGroup();
        a.PlayOneShot(g, ghost, 1.0f);
        a.Play(g, ghost, true, 1.0f);
        a.PlayMusic(ghost, true, 1.0f);
        EXPECT_FALSE(a.IsPlaying(g));
    });
    EXPECT_EQ(l.peak, 0);
    EXPECT_TRUE(Log::Contains("sound clip missing: sound/ghost"));
    EXPECT_TRUE(Log::Contains("music missing: sound/ghost"));
}

TEST_F(SdlAudioTest, NoAudioDeviceFailsSoftly) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    EXPECT_EQ(SdlAudioBackend::Open(), nullptr);
    EXPECT_TRUE(Log::Contains("audio:"));
}

} // namespace
