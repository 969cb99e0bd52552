// Sound sources over the headless device: what each call leaves in the journal, clip lengths from the
// files, and missing clips that stay silent.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipLength.h"
#include "platform/backend/null/NullAudioBackend.h"
#include "platform/backend/null/NullBackends.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/res/Resources.h"

namespace {

namespace fs = std::filesystem;
using namespace cv;

// Writes the lowest byte first, as WAV and Ogg files need. 8000 is 0x1F40, so four bytes come out
// as 40 1F 00 00. With fewer bytes the high part is dropped, and more than four would shift past
// the width of v.
void PutLe(std::string& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// A silent 16-bit mono WAV of the given length, with an extra chunk before "data" to step over.
std::string Wav(double seconds, uint32_t rate = 8000) {
    // Each sample takes two bytes, so half a second at 8000 Hz is 4000 samples and 8000 bytes. A
    // part of a sample is cut off.
    uint32_t dataSize = static_cast<uint32_t>(seconds * rate) * 2;
    std::string w = "RIFF";
    // The RIFF size leaves out its own first 8 bytes. The 36 covers "WAVE", the 24-byte format
    // chunk and the data header, and the 12 covers the LIST chunk with its padding. Change it
    // along with any chunk added here.
    PutLe(w, 36 + 12 + dataSize, 4);
    w += "WAVEfmt ";
    PutLe(w, 16, 4);
    PutLe(w, 1, 2);
    PutLe(w, 1, 2);
    PutLe(w, rate, 4);
    // Bytes per second, which turns the data size back into a length: 8000 / 16000 is 0.5 s.
    PutLe(w, rate * 2, 4);
    PutLe(w, 2, 2);
    PutLe(w, 16, 2);
    w += "LIST";
    // The size says 3 although 4 bytes follow, because padding is not counted. A reader that skips
    // only 3 would look for "data" one byte too early.
    PutLe(w, 3, 4);
    w += "abc";
    w += '\0'; // odd chunks are padded
    w += "data";
    PutLe(w, dataSize, 4);
    w += std::string(dataSize, '\0');
    return w;
}

// The two pages of an Ogg Vorbis file that matter for its length: the identification header and a last
// page with the final granule position.
std::string Ogg(uint32_t rate, uint64_t lastGranule) {
    auto page = [](uint64_t granule, const std::string& packet) {
        std::string p = "OggS";
        p += '\0';
        p += '\0';
        // PutLe takes 32 bits, so the 64-bit granule position goes out in two halves, the low one
        // first.
        PutLe(p, static_cast<uint32_t>(granule), 4);
        PutLe(p, static_cast<uint32_t>(granule >> 32), 4);
        PutLe(p, 1, 4); // serial
        PutLe(p, 0, 4); // sequence
        PutLe(p, 0, 4); // checksum (not checked)
        p += static_cast<char>(1);
        // The page has a single segment, whose length is this one byte. A packet must therefore
        // stay under 255 bytes, since 255 would mean that it goes on in another segment.
        p += static_cast<char>(packet.size());
        return p + packet;
    };
    std::string id = "\x01vorbis";
    PutLe(id, 0, 4);
    id += static_cast<char>(1);
    PutLe(id, rate, 4);
    PutLe(id, 0, 4);
    PutLe(id, 0, 4);
    PutLe(id, 0, 4);
    id += static_cast<char>(0xB8);
    id += static_cast<char>(1);
    // The middle page is there to mislead: a reader that stopped at its granule position of 1000
    // would report far too short a length. Only the last page holds the total number of samples.
    return page(0, id) + page(1000, std::string(40, 'x')) + page(lastGranule, std::string(20, 'y'));
}

// Gives each test a reset engine, an empty log, the headless device and a temporary resource
// folder with three short clips. The tests act on sources and then read the device's journal, so
// the device must be installed before any sound plays. The folder is deleted afterwards.
class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        Log::SetEcho(false);
        Log::Clear();
        backends = NullBackends::Install();
        // mkdtemp replaces the X's in place, so it needs a writable string, and the finished path
        // is read back from it.
        std::string pattern = (fs::temp_directory_path() / "corvane-audio-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        fs::create_directories(root / "Sounds");
        std::ofstream(root / "Sounds/sfx_se_get_gold_01.wav", std::ios::binary) << Wav(0.5);
        std::ofstream(root / "Sounds/sfx_bgm_stage_01.wav", std::ios::binary) << Wav(2);
        std::ofstream(root / "Sounds/sfx_se_ambient_rain.ogg", std::ios::binary) << Ogg(22050, 44100);
        Resources::SetRoot(root.string());
    }
    void TearDown() override {
        std::error_code ec;
        // With an error code, remove_all reports a failure there and does not throw out of
        // TearDown.
        fs::remove_all(root, ec);
    }
    const std::vector<std::string>& Journal() { return backends.audio->Journal(); }
    const AudioClip* Clip(const std::string& name) { return Resources::LoadAudioClip("Sounds/" + name); }

    NullBackends backends;
    fs::path root;
};

TEST_F(AudioTest, ClipLengthsComeFromTheFiles) {
    EXPECT_NEAR(ReadClipSeconds((root / "Sounds/sfx_se_get_gold_01.wav").string()), 0.5, 1e-9);
    // 44100 samples at 22050 a second make 2 s.
    EXPECT_NEAR(ReadClipSeconds((root / "Sounds/sfx_se_ambient_rain.ogg").string()), 2.0, 1e-9);
    // The file has the RIFF and WAVE marks but no chunks, so no length can be found. Both this and
    // a missing file give 0.
    std::ofstream(root / "junk.wav") << "RIFF....WAVE";
    EXPECT_EQ(ReadClipSeconds((root / "junk.wav").string()), 0);
    EXPECT_EQ(ReadClipSeconds((root / "none.wav").string()), 0);
}

// Sources on the effects device are numbered in the order they first appear, while music has lines
// without a number. Volumes set before playing leave no line of their own and show up in the play
// line.
TEST_F(AudioTest, EachCallLeavesItsJournalLine) {
    Object* player = Object::Create("SoundManager");
    auto* effects = player->AddComponent<AudioSource>();
    auto* loops = player->AddComponent<AudioSource>();
    effects->SetVolume(0.65f);
    effects->PlayOneShot(Clip("sfx_se_get_gold_01"));
    // The one-shot's own volume is multiplied by the source's: 0.5 of 0.65 is 0.325.
    effects->PlayOneShot(Clip("sfx_se_get_gold_01"), 0.5f);
    loops->clip = Clip("sfx_se_ambient_rain");
    loops->loop = true;
    loops->SetVolume(0.35f);
    loops->Play();
    loops->SetMute(true);
    loops->Stop();

    auto* music = Object::Create("Camera")->AddComponent<AudioSource>();
    // This flag sends the source to the music channel, so Play and Stop leave "music" and
    // "stopmusic" in place of numbered lines.
    music->music = true;
    music->clip = Clip("sfx_bgm_stage_01");
    music->loop = true;
    music->SetVolume(0.35f);
    music->Play();
    music->Stop();

    EXPECT_EQ(Journal(), (std::vector<std::string>{
                             "oneshot 1 Sounds/sfx_se_get_gold_01 0.65",
                             "oneshot 1 Sounds/sfx_se_get_gold_01 0.325",
                             "play 2 Sounds/sfx_se_ambient_rain 0.35 loop",
                             "mute 2 on",
                             "stop 2",
                             "music Sounds/sfx_bgm_stage_01 0.35 loop",
                             "stopmusic",
                         }));
}

// The source's own volume is held between 0 and 1, but the scale given to a one-shot is not. A
// change made while the clip plays is sent to the device at once.
TEST_F(AudioTest, VolumeIsClampedAndReachesWhatPlays) {
    auto* s = Object::Create("Source")->AddComponent<AudioSource>();
    s->clip = Clip("sfx_se_get_gold_01");
    struct Case {
        float in, out;
    };
    for (Case c : {Case{2.0f, 1}, Case{-1, 0}, Case{0.4f, 0.4f}}) {
        s->SetVolume(c.in);
        EXPECT_EQ(s->volume(), c.out);
    }
    s->Play();
    s->SetVolume(0.2f);
    EXPECT_EQ(Journal().back(), "volume 1 0.2");
    // A one-shot louder than the source stays as asked (the effects table goes up to 2).
    s->SetVolume(1);
    s->PlayOneShot(Clip("sfx_se_get_gold_01"), 2.0f);
    EXPECT_EQ(Journal().back(), "oneshot 1 Sounds/sfx_se_get_gold_01 2");
}

TEST_F(AudioTest, AClipPlaysForItsLengthALoopUntilStopped) {
    auto* s = Object::Create("Source")->AddComponent<AudioSource>();
    s->clip = Clip("sfx_se_get_gold_01");
    EXPECT_FALSE(s->isPlaying());
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    Engine::RunFrames(24, 1.0 / 60); // 0.4 s
    EXPECT_TRUE(s->isPlaying());
    // Twelve more frames make 0.6 s, past the clip's 0.5 s. The loop below runs for 2 s, four
    // times its length, and still plays.
    Engine::RunFrames(12, 1.0 / 60);
    EXPECT_FALSE(s->isPlaying());
    s->loop = true;
    s->Play();
    Engine::RunFrames(120, 1.0 / 60);
    EXPECT_TRUE(s->isPlaying());
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
}

// An unknown name loads as null, and playing null is allowed: the device gets nothing and the log
// says so.
TEST_F(AudioTest, AMissingClipIsSilentWithALogLine) {
    auto* s = Object::Create("Source")->AddComponent<AudioSource>();
    s->clip = Clip("sfx_no_such_sound");
    EXPECT_EQ(s->clip, nullptr);
    s->Play();
    s->PlayOneShot(nullptr);
    EXPECT_TRUE(Journal().empty());
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(Log::Contains("no clip"));
}

TEST_F(AudioTest, ASourceOnAHiddenObjectGoesQuiet) {
    Object* obj = Object::Create("Rain");
    auto* s = obj->AddComponent<AudioSource>();
    s->clip = Clip("sfx_se_ambient_rain");
    s->loop = true;
    s->Play();
    // No frame runs between hiding the object and the check, so the stop has to come from
    // SetActive itself.
    obj->SetActive(false);
    EXPECT_EQ(Journal().back(), "stop 1");
    EXPECT_FALSE(s->isPlaying());
}

// There is one music channel, and the source that played last owns it. The first source's Stop
// must not reach the device, or it would cut off the second one's music.
TEST_F(AudioTest, AStopFromASourceThatLostTheMusicLeavesItPlaying) {
    auto* first = Object::Create("Camera")->AddComponent<AudioSource>();
    auto* second = Object::Create("Camera")->AddComponent<AudioSource>();
    for (auto* s : {first, second}) {
        s->music = true;
        s->loop = true;
        s->clip = Clip("sfx_bgm_stage_01");
    }
    first->Play();
    second->Play();
    first->Stop(); // the channel is the second source's now
    EXPECT_TRUE(backends.audio->MusicPlaying());
    EXPECT_TRUE(second->isPlaying());
    EXPECT_FALSE(first->isPlaying());
    second->SetMute(true);
    // Muting music sets the channel's volume to 0, where an effects source would leave a "mute"
    // line.
    EXPECT_EQ(Journal().back(), "musicvolume 0");
}

TEST_F(AudioTest, TheDefaultDeviceIsTheHeadlessOne) {
    // Setting no device does not leave sound without one: the next call to Backend gives a
    // headless device.
    Audio::SetBackend(nullptr);
    EXPECT_NE(dynamic_cast<NullAudioBackend*>(Audio::Backend()), nullptr);
}

} // namespace
