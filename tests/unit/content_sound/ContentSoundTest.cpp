// The game's sound clips: every name the sound player is asked for exists as a clean 44.1 kHz 16-bit clip,
// looping clips join without a click, and the generator gives the same bytes every time.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Holds the clips made by the build; the format, level and loop tests read them from here, while
// the generator tests write to scratch folders of their own.
const fs::path kSounds = fs::path(CORVANE_ASSET_DIR) / "Sounds";
// Doubles as the place for hand-made replacements, so IsReplaced looks here and not among the
// built clips.
const fs::path kRecipes = fs::path(CORVANE_SOURCE_DIR) / "assets" / "sound";
const fs::path kSoundgen = fs::path(CORVANE_ASSET_DIR) / ".." / "tools" / "soundgen" / "soundgen";

// A name with variants is played with a digit 1..variants appended.
struct NameSet {
    // Holds the whole name when variants is 0. Otherwise it is a stem and must already carry any
    // leading zero, since only the bare number is appended.
    const char* base;
    int variants;
};

// The stems end in "_0", so {"sfx_se_normal_hit_0", 3} stands for sfx_se_normal_hit_01 to
// sfx_se_normal_hit_03. A tenth variant would come out as "_010".
const NameSet kEffects[] = {
    {"sfx_se_ui_main_menu_select_01", 0},
    {"sfx_se_ui_menu_01", 0},
    {"sfx_se_ui_menu_02", 0},
    {"sfx_se_ui_menu_03", 0},
    {"sfx_se_ui_shop_tab_touch_01", 0},
    {"sfx_se_ui_shop_item_select_01", 0},
    {"sfx_se_ui_clickup_01", 0},
    {"sfx_se_ui_spend_money_01", 0},
    {"sfx_se_ui_addoption_01", 0},
    {"sfx_se_get_gold_01", 0},
    {"sfx_se_get_crystal_01", 0},
    {"sfx_se_get_chest_key_01", 0},
    {"sfx_se_get_potion_01", 0},
    {"sfx_se_get_food_01", 0},
    {"sfx_se_get_special_01", 0},
    {"sfx_se_treasure_chest_01", 0},
    {"sfx_se_pot_break_01", 0},
    {"sfx_se_get_artifact_01", 0},
    {"sfx_se_get_artifact_event_01", 0},
    {"sfx_se_use_potion_01", 0},
    {"sfx_se_recover_all", 0},
    {"sfx_se_normal_hit_0", 3},
    {"sfx_se_skill_effect_0", 2},
    {"sfx_se_fireball_0", 3},
    {"sfx_se_sword_0", 3},
    {"sfx_se_charge_sword", 0},
    {"sfx_se_laser", 0},
    {"sfx_se_charge_ready", 0},
    {"sfx_se_powerup", 0},
    {"sfx_se_speedup", 0},
    {"sfx_se_run", 0},
    {"sfx_se_protect_01", 0},
    {"sfx_se_offprotect_01", 0},
    {"sfx_se_pc_dead_effect_01", 0},
    {"sfx_se_revive", 0},
    {"sfx_se_bomb_explosion", 0},
    {"sfx_se_explosion_01", 0},
    {"sfx_se_midair_effect_01", 0},
    {"sfx_se_midair_hit_effect_0", 2},
    {"sfx_se_reverse_attack", 0},
    {"sfx_se_monster_dead_effect_01", 0},
    {"sfx_se_boss_dead_effect_01", 0},
    {"sfx_se_boss_appearance_effect_01", 0},
    {"sfx_se_angel_appear", 0},
    {"sfx_se_touch_angel_01", 0},
    {"sfx_se_stage_clear_01", 0},
    {"sfx_se_ambient_rain", 0},
};

// The stage entry has no underscore or zero at its end, so it expands to sfx_bgm_stage1 up to
// sfx_bgm_stage12. None of these collides with the separate sfx_bgm_stage_01.
const NameSet kMusic[] = {
    {"sfx_bgm_title", 0},       {"sfx_bgm_stage", 12},     {"sfx_bgm_endless_01", 0}, {"sfx_bgm_stage_01", 0},
    {"sfx_bgm_boss", 0},        {"sfx_bgm_finalboss", 0},  {"sfx_bgm_breaktime", 0},  {"sfx_bgm_gameover", 0},
    {"sfx_bgm_good_ending", 0}, {"sfx_bgm_bad_ending", 0},
};

// Turns the half-open range of sets into full clip names, in table order.
std::vector<std::string> Expand(const NameSet* begin, const NameSet* end) {
    std::vector<std::string> names;
    for (const NameSet* set = begin; set != end; ++set) {
        if (set->variants == 0) {
            names.emplace_back(set->base);
        }
        // Numbering starts at 1, so the loop does nothing for a set with no variants and the bare
        // name above is its only entry.
        for (int k = 1; k <= set->variants; ++k) {
            names.push_back(set->base + std::to_string(k));
        }
    }
    return names;
}

std::vector<std::string> EffectNames() { return Expand(std::begin(kEffects), std::end(kEffects)); }
std::vector<std::string> MusicNames() { return Expand(std::begin(kMusic), std::end(kMusic)); }

// Every music name is held to the loop test, together with the two effects added below. An effect
// that starts to loop in the game has to be added here, or its seam goes unmeasured.
std::vector<std::string> LoopNames() {
    std::vector<std::string> names = MusicNames();
    names.push_back("sfx_se_ambient_rain"); // the rain ambience loops on the effect source
    names.push_back("sfx_se_charge_ready"); // looped while the charge is full
    return names;
}

// A clip replaced by hand is only held to the format, not to the generator's levels and shapes.
bool IsReplaced(const std::string& name) {
    // The name must be the expanded one, with its variant number, because the replacement file
    // carries exactly that stem.
    return fs::exists(kRecipes / (name + ".wav")) || fs::exists(kRecipes / (name + ".ogg"));
}

// A file that can't be opened gives an empty vector instead of an error. ReadWav then reports it
// as not a RIFF file, and a byte comparison fails against any clip that has content.
std::vector<std::uint8_t> ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Wav {
    // Callers assert that this is empty before they touch the samples, because a failed parse can
    // leave the channel list empty and channel[0] would then not exist.
    std::string error; // empty when the file parsed
    int channels = 0, rate = 0, bits = 0;
    std::vector<std::vector<int>> channel; // samples per channel

    double Seconds() const { return channel.empty() ? 0.0 : static_cast<double>(channel[0].size()) / rate; }
};

// Reads an unsigned little-endian number of up to 4 bytes. For example 44 AC 00 00 gives 0xAC44,
// which is 44100. There is no bounds check, so the caller must know that at + bytes lies within
// the buffer.
std::uint32_t Little(const std::vector<std::uint8_t>& b, std::size_t at, int bytes) {
    std::uint32_t value = 0;
    for (int i = 0; i < bytes; ++i) {
        value |= static_cast<std::uint32_t>(b[at + i]) << (8 * i);
    }
    return value;
}

// Walks the RIFF chunks; only integer PCM is accepted.
Wav ReadWav(const fs::path& path) {
    // Fills the format fields from the "fmt " chunk, then splits the first "data" chunk into
    // channels and returns. Every other way out leaves a reason in the error field.
    Wav wav;
    std::vector<std::uint8_t> b = ReadBytes(path);
    // The size test has to come first, since the comparisons after it read the first 12 bytes. The
    // RIFF length in bytes 4 to 7 is not looked at.
    if (b.size() < 12 || std::string(b.begin(), b.begin() + 4) != "RIFF" ||
        std::string(b.begin() + 8, b.begin() + 12) != "WAVE") {
        wav.error = "not a RIFF WAVE file";
        return wav;
    }
    bool haveFormat = false;
    // A chunk header takes 8 bytes: a 4-byte id and a 4-byte size. The condition keeps both
    // readable, and a tail shorter than that ends the walk.
    for (std::size_t at = 12; at + 8 <= b.size();) {
        std::string id(b.begin() + at, b.begin() + at + 4);
        std::size_t size = Little(b, at + 4, 4);
        std::size_t body = at + 8;
        // The size comes from the file itself, so it is checked before anything in the body is
        // read. The reads below rely on this.
        if (body + size > b.size()) {
            wav.error = "chunk '" + id + "' runs past the end";
            return wav;
        }
        // A format chunk of less than 16 bytes is passed over like an unknown one, so the data
        // chunk after it is then rejected.
        if (id == "fmt " && size >= 16) {
            // Format tag 1 is plain PCM. Files with the extensible tag are turned down too, even
            // if their samples are integers.
            if (Little(b, body, 2) != 1) {
                wav.error = "not integer PCM";
                return wav;
            }
            wav.channels = static_cast<int>(Little(b, body + 2, 2));
            wav.rate = static_cast<int>(Little(b, body + 4, 4));
            wav.bits = static_cast<int>(Little(b, body + 14, 2));
            haveFormat = true;
        } else if (id == "data") {
            // The samples can't be split without a known layout, so the format must come first.
            // The check for at least one channel also protects the division below.
            if (!haveFormat || wav.bits != 16 || wav.channels < 1) {
                wav.error = "data before a 16-bit format";
                return wav;
            }
            wav.channel.assign(wav.channels, {});
            // A frame is one 16-bit sample for each channel, so 4 bytes in stereo. A 10-byte
            // stereo chunk gives 2 frames, and the 2 bytes left over are dropped.
            std::size_t frames = size / (2 * wav.channels);
            for (std::size_t f = 0; f < frames; ++f) {
                for (int c = 0; c < wav.channels; ++c) {
                    // Going through the 16-bit types restores the sign: the bytes FF FF read as
                    // 65535 and become -1.
                    auto raw = static_cast<std::uint16_t>(Little(b, body + 2 * (f * wav.channels + c), 2));
                    wav.channel[c].push_back(static_cast<std::int16_t>(raw));
                }
            }
            return wav;
        }
        // RIFF pads chunks of odd size with one byte that the size doesn't count. A 5-byte body at
        // offset 20 is followed by a header at 26, not 25.
        at = body + size + (size & 1);
    }
    wav.error = "no data chunk";
    return wav;
}

// Gives the level as a share of full scale: a constant 16384 gives 0.5. The sum is kept in a
// double because the squares of a long clip would overflow an int.
double Rms(const std::vector<int>& x) {
    double sum = 0.0;
    for (int s : x) {
        sum += static_cast<double>(s) * s;
    }
    return x.empty() ? 0.0 : std::sqrt(sum / x.size()) / 32768.0;
}

double PeakDb(const Wav& wav) {
    // Starting at 1 instead of 0 keeps the logarithm finite: pure silence gives about -90.3 dB.
    // The peak is taken over all channels together, so one quiet channel doesn't lower it.
    int peak = 1;
    for (const auto& x : wav.channel) {
        for (int s : x) {
            peak = std::max(peak, std::abs(s));
        }
    }
    return 20.0 * std::log10(peak / 32768.0);
}

// Clipping shows as neighbouring samples stuck at the limit. Both signs count towards the same
// run, and a single sample that just touches full scale gives a run of 1, which the level test
// allows.
std::size_t LongestFullScaleRun(const std::vector<int>& x) {
    std::size_t longest = 0, run = 0;
    for (int s : x) {
        run = (s >= 32767 || s <= -32767) ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

// A rough measure of brightness, taken from the first channel only. A steady tone crosses zero
// twice a cycle, so 2000 crossings a second match a tone of about 1000 Hz. Zero itself counts as
// positive.
double ZeroCrossingsPerSecond(const Wav& wav) {
    const std::vector<int>& x = wav.channel[0];
    std::size_t crossings = 0;
    for (std::size_t i = 1; i < x.size(); ++i) {
        crossings += (x[i - 1] < 0) != (x[i] < 0);
    }
    return crossings / wav.Seconds();
}

// The step from the last sample to the first, against the steps around it: a click stands out from what
// the music does on either side of the loop point.
struct Seam {
    // Both are absolute differences between neighbouring samples, in raw 16-bit units.
    int step = 0, typical = 0;
};

// Collects the steps near both ends of the clip and takes their 99th percentile as typical, so a
// few sharp attacks don't raise the limit. It needs at least 4 samples: with fewer the window is
// empty or the unsigned subtraction wraps.
Seam MeasureSeam(const std::vector<int>& x) {
    const std::size_t window = std::min<std::size_t>(1024, x.size() / 2 - 1);
    std::vector<int> steps;
    for (std::size_t i = 0; i < window; ++i) {
        steps.push_back(std::abs(x[i + 1] - x[i]));
        steps.push_back(std::abs(x[x.size() - 1 - i] - x[x.size() - 2 - i]));
    }
    std::sort(steps.begin(), steps.end());
    // With a full window there are 2048 steps and the index is 2027, which leaves the 20 largest
    // above it.
    return {std::abs(x.front() - x.back()), steps[steps.size() * 99 / 100]};
}

Wav LoadClip(const std::string& name) { return ReadWav(kSounds / (name + ".wav")); }

// A fresh folder for one run of the generator, removed afterwards.
class ScratchFolder {
public:
    // The process id keeps test processes running at the same time apart, and the label keeps
    // folders within one process apart. Two live objects must therefore not share a label.
    explicit ScratchFolder(const std::string& label)
        : path(fs::temp_directory_path() / ("corvane_sound_" + std::to_string(getpid()) + "_" + label)) {
        // A folder left by an earlier process with the same id would mix old clips into this run,
        // so it is cleared first.
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~ScratchFolder() {
        // The overload with an error code is used because a destructor must not throw. If the
        // removal fails, the folder simply stays behind.
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    const fs::path path;
};

struct RunResult {
    int exitCode = -1;
    std::string errors;
};

// Runs the generator through the shell and waits for it. The clips land in the "Sounds" folder
// under assetRoot, which is where the callers look for them.
RunResult RunSoundgen(const fs::path& recipes, const fs::path& assetRoot) {
    // The error text goes beside the asset root and not into it, so the output folder holds only
    // what the generator wrote. ScratchFolder doesn't cover this file, which is why it is removed
    // by hand below.
    fs::path errors = assetRoot.parent_path() / (assetRoot.filename().string() + ".stderr");
    // The quotes keep paths with spaces in one piece. Standard output is thrown away, and only the
    // error stream is kept for the tests to search.
    std::string command = "\"" + kSoundgen.string() + "\" \"" + recipes.string() + "\" \"" +
                          assetRoot.string() + "\" >/dev/null 2>\"" + errors.string() + "\"";
    int status = std::system(command.c_str());
    RunResult result;
    // std::system returns a wait status, not an exit code, and the code is only meaningful after a
    // normal exit. A generator that can't be found gives the shell's 127.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(errors);
    std::stringstream text;
    text << in.rdbuf();
    result.errors = text.str();
    fs::remove(errors);
    return result;
}

// The stream is closed on return, so the text is on disk before the generator starts.
void WriteText(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

} // namespace

TEST(ContentSound, EveryNamedClipIsA44100Hz16BitWav) {
    for (const auto& [names, music] : {std::pair{EffectNames(), false}, std::pair{MusicNames(), true}}) {
        for (const std::string& name : names) {
            SCOPED_TRACE(name);
            // An OGG file is looked for first and settles the matter for its name. Only its "OggS"
            // mark is checked, as nothing here decodes OGG.
            if (fs::exists(kSounds / (name + ".ogg"))) {
                std::vector<std::uint8_t> b = ReadBytes(kSounds / (name + ".ogg"));
                EXPECT_TRUE(b.size() > 4 && std::string(b.begin(), b.begin() + 4) == "OggS");
                continue;
            }
            ASSERT_TRUE(fs::exists(kSounds / (name + ".wav"))) << "missing clip";
            Wav wav = LoadClip(name);
            // The assertions end the whole test at the first missing or unreadable clip, while the
            // expectations below let the remaining names be checked.
            ASSERT_EQ(wav.error, "");
            EXPECT_EQ(wav.rate, 44100);
            EXPECT_EQ(wav.bits, 16);
            if (music) {
                EXPECT_EQ(wav.channels, 2) << "music is stereo";
            } else {
                EXPECT_TRUE(wav.channels == 1 || wav.channels == 2);
            }
            EXPECT_GT(wav.Seconds(), 0.01);
        }
    }
}

TEST(ContentSound, ClipsAreAudibleUnclippedAndCentred) {
    // The generator is expected to bring effects to a peak of -1 dB and music to -3 dB, so music
    // tops out a little lower.
    for (const auto& [names, targetPeakDb] :
         {std::pair{EffectNames(), -1.0}, std::pair{MusicNames(), -3.0}}) {
        for (const std::string& name : names) {
            SCOPED_TRACE(name);
            if (!fs::exists(kSounds / (name + ".wav"))) {
                continue; // an OGG replacement, or missing: the format test reports that
            }
            Wav wav = LoadClip(name);
            ASSERT_EQ(wav.error, "");
            // Each channel is judged alone, so a silent or shifted side can't hide behind the
            // other one.
            for (const auto& x : wav.channel) {
                EXPECT_GT(Rms(x), 0.005) << "silent (RMS below -46 dBFS)";
                EXPECT_LT(LongestFullScaleRun(x), 2u) << "clipped";
                double mean = 0.0;
                for (int s : x) {
                    mean += s;
                }
                // The limit of 0.002 is about 65 steps of the 16-bit range.
                EXPECT_LT(std::abs(mean / x.size() / 32768.0), 0.002) << "DC offset";
            }
            // A replaced clip may have any peak, but the checks for silence, clipping and offset
            // above still apply to it.
            if (!IsReplaced(name)) {
                EXPECT_NEAR(PeakDb(wav), targetPeakDb, 0.3) << "peak level";
            }
        }
    }
}

TEST(ContentSound, LoopingClipsJoinWithoutAClick) {
    for (const std::string& name : LoopNames()) {
        SCOPED_TRACE(name);
        if (!fs::exists(kSounds / (name + ".wav"))) {
            continue;
        }
        Wav wav = LoadClip(name);
        ASSERT_EQ(wav.error, "");
        // With more than 4096 samples both windows in MeasureSeam have their full 1024 steps and
        // stay clear of each other.
        ASSERT_GT(wav.channel[0].size(), 4096u);
        for (const auto& x : wav.channel) {
            Seam seam = MeasureSeam(x);
            // The jump back to the start may be as large as the 99th percentile of the steps
            // around it, but no larger.
            EXPECT_LE(seam.step, seam.typical) << "the loop point jumps by " << seam.step
                                               << " where steps of " << seam.typical << " are typical";
        }
    }
}

// Each effect fits its moment: coins are short and bright, blows are short with the weight up front, the
// boss arrival is long and low.
TEST(ContentSound, EffectsFitTheirMoment) {
    struct Shape {
        const char* name;
        double minSeconds, maxSeconds;
        bool punchy; // loudest within the first 30 ms
    };
    // These are full clip names with the variant number included, because they go straight to
    // LoadClip without passing through Expand.
    const Shape shapes[] = {
        {"sfx_se_get_gold_01", 0.05, 0.5, false},
        {"sfx_se_ui_menu_02", 0.01, 0.2, false},
        {"sfx_se_ui_shop_tab_touch_01", 0.01, 0.2, false},
        {"sfx_se_normal_hit_01", 0.03, 0.3, true},
        {"sfx_se_normal_hit_02", 0.03, 0.3, true},
        {"sfx_se_normal_hit_03", 0.03, 0.3, true},
        {"sfx_se_midair_hit_effect_01", 0.03, 0.4, true},
        {"sfx_se_sword_01", 0.05, 0.5, false},
        {"sfx_se_bomb_explosion", 0.3, 3.0, true},
        {"sfx_se_boss_appearance_effect_01", 2.0, 8.0, false},
        {"sfx_se_stage_clear_01", 1.0, 5.0, false},
    };
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.name);
        if (IsReplaced(shape.name)) {
            continue;
        }
        Wav wav = LoadClip(shape.name);
        ASSERT_EQ(wav.error, "");
        EXPECT_GE(wav.Seconds(), shape.minSeconds);
        EXPECT_LE(wav.Seconds(), shape.maxSeconds);
        if (shape.punchy) {
            const auto& x = wav.channel[0];
            // The comparison is by absolute value, so a strong negative swing counts as loud. Of
            // equal peaks the first is taken. At 44100 Hz the 30 ms limit is 1323 samples.
            auto loudest =
                std::max_element(x.begin(), x.end(), [](int a, int b) { return std::abs(a) < std::abs(b); });
            EXPECT_LT(static_cast<double>(loudest - x.begin()) / wav.rate, 0.03);
        }
    }
    // Both clips must come from the generator, so replacing either one turns off both pitch
    // checks.
    if (!IsReplaced("sfx_se_get_gold_01") && !IsReplaced("sfx_se_boss_appearance_effect_01")) {
        double coin = ZeroCrossingsPerSecond(LoadClip("sfx_se_get_gold_01"));
        double boss = ZeroCrossingsPerSecond(LoadClip("sfx_se_boss_appearance_effect_01"));
        EXPECT_GT(coin, 2000.0) << "coins are bright";
        EXPECT_LT(boss, 1000.0) << "the boss arrives low";
    }
}

// Compares two fresh runs with each other and then with the built clips. The first comparison
// catches output that varies between runs, the second a build that no longer matches its recipes.
TEST(ContentSound, GeneratingTwiceGivesTheSameBytes) {
    ScratchFolder first("first"), second("second");
    ASSERT_EQ(RunSoundgen(kRecipes, first.path).exitCode, 0);
    ASSERT_EQ(RunSoundgen(kRecipes, second.path).exitCode, 0);
    std::vector<std::string> names = EffectNames();
    std::vector<std::string> music = MusicNames();
    names.insert(names.end(), music.begin(), music.end());
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        for (const char* ext : {".wav", ".ogg"}) {
            fs::path a = first.path / "Sounds" / (name + ext);
            // A name comes out with one extension or the other, so the one that wasn't written is
            // skipped.
            if (!fs::exists(a)) {
                continue;
            }
            std::vector<std::uint8_t> bytes = ReadBytes(a);
            // A clip that only the first run wrote fails here as well, since the missing file
            // reads as empty.
            EXPECT_EQ(bytes, ReadBytes(second.path / "Sounds" / (name + ext)));
            EXPECT_EQ(bytes, ReadBytes(kSounds / (name + ext))) << "the built clip is stale";
        }
    }
}

// The generator itself, on small recipes written here.
TEST(ContentSound, NotesRingingPastTheEndOfALoopSoundAtItsStart) {
    ScratchFolder recipes("wrap_recipes"), out("wrap_out");
    WriteText(recipes.path / "fixture.snd", R"(
instrument pad
    wave saw
    filter lowpass 1500
    env 0.2 0.1 0.9 0.8
music held_chord            # one chord held for the whole loop: its release must land at the start
    tempo 120
    meter 4
    bars 1
    reverb 0.5 0.3
    chords Am:4
    track pad octave 3
        play 4 c
)");
    ASSERT_EQ(RunSoundgen(recipes.path, out.path).exitCode, 0);
    Wav wav = ReadWav(out.path / "Sounds" / "held_chord.wav");
    ASSERT_EQ(wav.error, "");
    ASSERT_EQ(wav.channels, 2);
    // At 120 beats a minute 4 beats last 2 seconds, and 2 times 44100 is 88200. The exact count
    // shows that the release does not lengthen the clip.
    EXPECT_EQ(wav.channel[0].size(), 88200u); // one bar of 4 beats at 120 per minute
    for (const auto& x : wav.channel) {
        Seam seam = MeasureSeam(x);
        EXPECT_LE(seam.step, seam.typical);
        // Without the fold the chord would restart from silence under a sustained end.
        double head = Rms(std::vector<int>(x.begin(), x.begin() + 441));
        // The first and last 441 samples are 10 ms each. The start must have more than half the
        // level of the end.
        double tail = Rms(std::vector<int>(x.end() - 441, x.end()));
        EXPECT_GT(head, 0.5 * tail);
    }
}

TEST(ContentSound, VariantsExpandToDistinctClips) {
    // The range {1..3} in the recipe's name should give knock_01 to knock_03, each with its own
    // bytes.
    ScratchFolder recipes("variant_recipes"), out("variant_out");
    WriteText(recipes.path / "fixture.snd", R"(
effect knock_0{1..3}
    vary pitch 0 3 -3
    layer
        wave noise
        filter bandpass 1200 0.4
        dur 0.05
        env 0.001 0.05 0 0.02
)");
    ASSERT_EQ(RunSoundgen(recipes.path, out.path).exitCode, 0);
    std::vector<std::vector<std::uint8_t>> clips;
    for (const char* name : {"knock_01", "knock_02", "knock_03"}) {
        SCOPED_TRACE(name);
        Wav wav = ReadWav(out.path / "Sounds" / (std::string(name) + ".wav"));
        // A failure here leaves the test at once, so clips is sure to hold three entries when they
        // are compared below.
        ASSERT_EQ(wav.error, "");
        EXPECT_EQ(wav.channels, 1);
        EXPECT_NEAR(PeakDb(wav), -1.0, 0.2);
        clips.push_back(ReadBytes(out.path / "Sounds" / (std::string(name) + ".wav")));
    }
    EXPECT_NE(clips[0], clips[1]);
    EXPECT_NE(clips[1], clips[2]);
    // The range ends at its upper number, so no fourth clip may appear.
    EXPECT_FALSE(fs::exists(out.path / "Sounds" / "knock_04.wav"));
}

TEST(ContentSound, AHandMadeFileReplacesTheRecipe) {
    ScratchFolder recipes("replace_recipes"), out("replace_out");
    WriteText(recipes.path / "fixture.snd", R"(
effect beep
    layer
        freq 880
        dur 0.1
effect hum
    layer
        freq 110
        dur 0.3
)");
    // Deliberately not a valid WAV file: it can only arrive unchanged if the generator copies the
    // bytes without parsing or converting them.
    const std::string handMade = "RIFF-not-really-but-copied-as-it-is";
    // The replacement is matched by its stem, so the two files take over the effects beep and hum
    // of the recipe.
    WriteText(recipes.path / "beep.wav", handMade);
    WriteText(recipes.path / "hum.ogg", "OggS-hand-made");
    ASSERT_EQ(RunSoundgen(recipes.path, out.path).exitCode, 0);
    std::vector<std::uint8_t> copied = ReadBytes(out.path / "Sounds" / "beep.wav");
    EXPECT_EQ(std::string(copied.begin(), copied.end()), handMade);
    EXPECT_TRUE(fs::exists(out.path / "Sounds" / "hum.ogg"));
    // The OGG replacement must also stop the recipe from being rendered, otherwise the name would
    // exist in both formats.
    EXPECT_FALSE(fs::exists(out.path / "Sounds" / "hum.wav")) << "one file per name";
}

TEST(ContentSound, ARecipeMistakeFailsTheBuildAtItsLine) {
    // Each expected text is searched for inside the error output, so other words may surround it.
    // The numbers count lines from 1: "wobble" stands on the third line of its recipe. The
    // duplicate case checks the message without a line.
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"effect a\n    layer\n        wobble 3\n", "fixture.snd:3: unknown keyword 'wobble'"},
        {"music m\n    bars 2\n    track nobody\n        play 1 x\n",
         "fixture.snd:3: unknown instrument 'nobody'"},
        {"instrument i\nmusic m\n    meter 4\n    track i\n        notes c4:3 | d4:1\n",
         "fixture.snd:5: bar line"},
        {"effect a\n    layer\n        note h4\n", "fixture.snd:3: not a note name"},
        {"effect a\n    layer\neffect a\n    layer\n", "defined twice"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The folders are made anew for each case and removed at the end of the pass, so the
        // labels can be reused and no recipe carries over.
        ScratchFolder recipes("bad_recipes"), out("bad_out");
        WriteText(recipes.path / "fixture.snd", c.text);
        RunResult result = RunSoundgen(recipes.path, out.path);
        EXPECT_NE(result.exitCode, 0);
        // The exit code alone would not be enough, since a generator that failed to start also
        // gives a nonzero one. The message shows that the intended mistake was found.
        EXPECT_NE(result.errors.find(c.expected), std::string::npos) << result.errors;
    }
}
