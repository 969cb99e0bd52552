/*
 * Turns sound recipe text into the effects and music of a RecipeBook, reporting mistakes with the
 * file and line they stand on. The text is first cut into blocks, then the instruments are
 * resolved, and only then effects and music, which may therefore use an instrument defined further
 * down. Inside a block the lines act in order on the newest layer or track, so their position
 * decides what they change. Pattern steps stay symbolic until the whole music block is read; then
 * chords give them pitches and each track is repeated to fill the piece.
 */
#include "RecipeParser.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace soundgen {
namespace {

// SplitBlocks drops lines without words, so the parsers may read `words[0]` unchecked.
struct Line {
    std::string where; // "file:line"
    std::vector<std::string> words;
};

// `where` is the header line; it serves errors about the block as a whole, such as an effect
// without layers.
struct Block {
    std::string kind, name, where;
    std::vector<Line> lines;
};

// Being `noreturn`, it lets callers go on as if the check had passed, and lets functions such as
// NoteFrequency end in it without a return value.
[[noreturn]] void Fail(const std::string& where, const std::string& message) {
    throw RecipeError(where + ": " + message);
}

std::vector<std::string> SplitWords(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    std::string word;
    // Skips any run of whitespace, including the carriage return at the end of a Windows line.
    while (in >> word) {
        words.push_back(word);
    }
    return words;
}

// Decimals and fractions ("0.25", "1/4", "-3"): beats are easier to read as fractions.
double ParseNumber(const std::string& text, const std::string& where) {
    // Reads one side of a fraction, but its errors quote the whole text, which is what the user
    // has to find in the file.
    auto parsePlain = [&](const std::string& part) {
        std::size_t used = 0;
        double value = 0.0;
        try {
            value = std::stod(part, &used);
        } catch (const std::exception&) {
            Fail(where, "not a number: '" + text + "'");
        }
        // `std::stod` stops at the first character it can't use and also accepts `inf` and `nan`.
        // Comparing `used` rejects `3x`, where only 1 of 2 characters was read, and `isfinite`
        // rejects the others.
        if (used != part.size() || !std::isfinite(value)) {
            Fail(where, "not a number: '" + text + "'");
        }
        return value;
    };
    // Splits at the first slash: `-3/4` gives -0.75, while `1/2/4` leaves `2/4` as the
    // denominator, which parsePlain refuses.
    auto slash = text.find('/');
    if (slash == std::string::npos) {
        return parsePlain(text);
    }
    double denominator = parsePlain(text.substr(slash + 1));
    if (denominator == 0.0) {
        Fail(where, "division by zero in '" + text + "'");
    }
    return parsePlain(text.substr(0, slash)) / denominator;
}

// Splits `440>220` into `440` and `220`. Callers read an empty second half as no glide.
std::pair<std::string, std::string> SplitGlide(const std::string& text) {
    auto arrow = text.find('>');
    if (arrow == std::string::npos) {
        return {text, ""};
    }
    return {text.substr(0, arrow), text.substr(arrow + 1)};
}

void NeedArgs(const Line& line, std::size_t least, std::size_t most, const char* usage) {
    // The keyword itself is not counted, so `least` and `most` refer to the words after it.
    std::size_t count = line.words.size() - 1;
    if (count < least || count > most) {
        Fail(line.where, std::string("expected: ") + usage);
    }
}

double Arg(const Line& line, std::size_t i) { return ParseNumber(line.words.at(i), line.where); }

double Positive(const Line& line, std::size_t i) {
    double value = Arg(line, i);
    if (value <= 0.0) {
        Fail(line.where, "'" + line.words[i] + "' must be above 0");
    }
    return value;
}

double NonNegative(const Line& line, std::size_t i) {
    double value = Arg(line, i);
    if (value < 0.0) {
        Fail(line.where, "'" + line.words[i] + "' must not be negative");
    }
    return value;
}

// The lower limit also guarantees that a parsed frequency is never 0, which leaves 0 free to mean
// "no glide" in `freqEnd` and `cutoffEnd`.
double Frequency(const std::string& text, const std::string& where) {
    double hz = ParseNumber(text, where);
    if (hz < 1.0 || hz > 20000.0) {
        Fail(where, "frequency out of 1..20000 Hz: '" + text + "'");
    }
    return hz;
}

// ParseNoteName knows nothing of files, so its exception is turned here into an error that names
// the line.
double NoteFrequency(const std::string& text, const std::string& where) {
    try {
        return MidiToFrequency(ParseNoteName(text));
    } catch (const std::invalid_argument&) {
        Fail(where, "not a note name: '" + text + "'");
    }
}

using InstrumentMap = std::map<std::string, VoiceParams>;

// The reference points into the map. Callers copy the voice, so the lines that follow change their
// own copy and not the instrument.
const VoiceParams& FindInstrument(const InstrumentMap& instruments, const std::string& name,
                                  const std::string& where) {
    auto it = instruments.find(name);
    if (it == instruments.end()) {
        Fail(where, "unknown instrument '" + name + "'");
    }
    return it->second;
}

// The lines every voice understands. Returns false when the keyword is not a voice keyword.
bool ApplyVoiceLine(VoiceParams& v, const Line& line, const InstrumentMap& instruments) {
    // Lines add up: a branch sets just the fields its keyword covers, and a later line wins over
    // an earlier one. Out-of-range levels are mostly clamped, while negative times and unknown
    // words are errors.
    const std::string& key = line.words[0];
    if (key == "like") {
        NeedArgs(line, 1, 1, "like INSTRUMENT");
        // Replaces the whole voice, including what earlier lines of the same voice set: a `gain`
        // above `like` is lost, one below it stays.
        v = FindInstrument(instruments, line.words[1], line.where);
    } else if (key == "wave") {
        NeedArgs(line, 1, 1, "wave sine|triangle|saw|square|noise|fm|pluck");
        static const std::map<std::string, Wave> waves = {
            {"sine", Wave::Sine},     {"triangle", Wave::Triangle}, {"saw", Wave::Saw},
            {"square", Wave::Square}, {"noise", Wave::Noise},       {"fm", Wave::Fm},
            {"pluck", Wave::Pluck}};
        auto it = waves.find(line.words[1]);
        if (it == waves.end()) {
            Fail(line.where, "unknown wave '" + line.words[1] + "'");
        }
        v.wave = it->second;
    } else if (key == "duty") {
        NeedArgs(line, 1, 1, "duty FRACTION");
        // Stays away from 0 and 1, where a square wave would no longer alternate.
        v.duty = std::clamp(Arg(line, 1), 0.01, 0.99);
    } else if (key == "env") {
        NeedArgs(line, 4, 4, "env ATTACK DECAY SUSTAIN RELEASE");
        v.attack = NonNegative(line, 1);
        v.decay = NonNegative(line, 2);
        v.sustain = std::clamp(Arg(line, 3), 0.0, 1.0);
        v.release = NonNegative(line, 4);
    } else if (key == "attack" || key == "decay" || key == "release") {
        NeedArgs(line, 1, 1, "attack|decay|release SECONDS");
        (key == "attack" ? v.attack : key == "decay" ? v.decay : v.release) = NonNegative(line, 1);
    } else if (key == "sustain") {
        NeedArgs(line, 1, 1, "sustain LEVEL");
        v.sustain = std::clamp(Arg(line, 1), 0.0, 1.0);
    } else if (key == "freq" || key == "note") {
        NeedArgs(line, 1, 1, key == "freq" ? "freq HZ or HZ>HZ" : "note NAME or NAME>NAME");
        auto [from, to] = SplitGlide(line.words[1]);
        auto read = [&](const std::string& t) {
            return key == "freq" ? Frequency(t, line.where) : NoteFrequency(t, line.where);
        };
        // `note a4>a5` gives 440 and 880. Without a second half `freqEnd` goes back to 0, which
        // also cancels a glide inherited through `like`.
        v.freq = read(from);
        v.freqEnd = to.empty() ? 0.0 : read(to);
    } else if (key == "sweep") {
        NeedArgs(line, 1, 1, "sweep SECONDS");
        v.sweep = NonNegative(line, 1);
    } else if (key == "filter") {
        NeedArgs(line, 1, 3, "filter none|lowpass|highpass|bandpass CUTOFF[>CUTOFF] [RESONANCE]");
        static const std::map<std::string, FilterType> types = {{"none", FilterType::None},
                                                                {"lowpass", FilterType::Lowpass},
                                                                {"highpass", FilterType::Highpass},
                                                                {"bandpass", FilterType::Bandpass}};
        auto it = types.find(line.words[1]);
        if (it == types.end()) {
            Fail(line.where, "unknown filter '" + line.words[1] + "'");
        }
        v.filter = it->second;
        // `filter none` changes only the type; the cutoff and resonance fields keep their values.
        if (v.filter != FilterType::None) {
            if (line.words.size() < 3) {
                Fail(line.where, "the filter needs a cutoff");
            }
            auto [from, to] = SplitGlide(line.words[2]);
            v.cutoff = Frequency(from, line.where);
            v.cutoffEnd = to.empty() ? 0.0 : Frequency(to, line.where);
            // Leaving out the resonance sets it to 0 instead of keeping an inherited one. The
            // upper limit holds it below 1.
            v.resonance = line.words.size() > 3 ? std::clamp(Arg(line, 3), 0.0, 0.97) : 0.0;
        }
    } else if (key == "filterenv") {
        NeedArgs(line, 2, 2, "filterenv HZ DECAY");
        // Read without a sign check, so the envelope can move the cutoff up or down; `pitchenv`
        // does the same for pitch.
        v.filterEnvAmount = Arg(line, 1);
        v.filterEnvDecay = Positive(line, 2);
    } else if (key == "pitchenv") {
        NeedArgs(line, 2, 2, "pitchenv SEMITONES TIME");
        v.pitchEnvSemitones = Arg(line, 1);
        v.pitchEnvTime = Positive(line, 2);
    } else if (key == "vibrato") {
        NeedArgs(line, 2, 3, "vibrato RATE DEPTH [DELAY]");
        v.vibratoRate = NonNegative(line, 1);
        v.vibratoDepth = NonNegative(line, 2);
        // As with resonance, an omitted delay means 0, not the inherited value. The decay of `fm`
        // follows the same rule.
        v.vibratoDelay = line.words.size() > 3 ? NonNegative(line, 3) : 0.0;
    } else if (key == "tremolo") {
        NeedArgs(line, 2, 2, "tremolo RATE DEPTH");
        v.tremoloRate = NonNegative(line, 1);
        v.tremoloDepth = std::clamp(Arg(line, 2), 0.0, 1.0);
    } else if (key == "unison") {
        NeedArgs(line, 2, 2, "unison VOICES CENTS");
        // The cast drops the fraction before the clamp: 3.9 becomes 3, 0 becomes 1 and 12 becomes
        // 8.
        v.unison = std::clamp(static_cast<int>(Arg(line, 1)), 1, 8);
        v.detuneCents = NonNegative(line, 2);
    } else if (key == "fm") {
        NeedArgs(line, 2, 3, "fm RATIO INDEX [DECAY]");
        v.fmRatio = Positive(line, 1);
        v.fmIndex = NonNegative(line, 2);
        v.fmDecay = line.words.size() > 3 ? NonNegative(line, 3) : 0.0;
    } else if (key == "noise") {
        NeedArgs(line, 1, 1, "noise AMOUNT");
        v.noiseMix = std::clamp(Arg(line, 1), 0.0, 1.0);
    } else if (key == "pluck") {
        NeedArgs(line, 1, 1, "pluck DECAY");
        v.pluckDecay = std::clamp(Arg(line, 1), 0.9, 0.99999);
    } else if (key == "drive") {
        NeedArgs(line, 1, 1, "drive AMOUNT");
        v.drive = NonNegative(line, 1);
    } else if (key == "gain") {
        NeedArgs(line, 1, 1, "gain DB");
        v.gainDb = Arg(line, 1);
    } else if (key == "pan") {
        NeedArgs(line, 1, 1, "pan -1..1");
        v.pan = std::clamp(Arg(line, 1), -1.0, 1.0);
    } else {
        // Not an error here: the caller reports it, since it knows whether the line stood in an
        // instrument, an effect or music.
        return false;
    }
    return true;
}

// "name{1..3}" gives name1, name2, name3.
std::vector<std::string> ExpandVariants(const std::string& name, const std::string& where) {
    auto open = name.find('{');
    if (open == std::string::npos) {
        return {name};
    }
    auto dots = name.find("..", open);
    auto close = name.find('}', open);
    // The brace must close at the very end of the name, so `hit{1..3}x` is refused, as is a range
    // without its two dots.
    if (dots == std::string::npos || close == std::string::npos || close != name.size() - 1 || dots > close) {
        Fail(where, "variants are written name{FIRST..LAST}");
    }
    int first = static_cast<int>(ParseNumber(name.substr(open + 1, dots - open - 1), where));
    int last = static_cast<int>(ParseNumber(name.substr(dots + 2, close - dots - 2), where));
    // Allows at most ten variants: `{0..9}` passes and `{0..10}` does not. `{3..3}` is valid and
    // gives a single name.
    if (first < 0 || last < first || last - first > 9) {
        Fail(where, "bad variant range in '" + name + "'");
    }
    std::vector<std::string> names;
    for (int k = first; k <= last; ++k) {
        names.push_back(name.substr(0, open) + std::to_string(k));
    }
    return names;
}

// Runs on names that are already expanded. Music names are not expanded, so braces in one of them
// are refused here. The lambda takes `unsigned char` because `isalnum` is undefined for negative
// values.
void CheckClipName(const std::string& name, const std::string& where) {
    bool ok = !name.empty() && std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '_' || c == '-';
    });
    if (!ok) {
        Fail(where, "clip names use letters, digits, '_' and '-': '" + name + "'");
    }
}

// Builds one `base` recipe from the lines and copies it for each variant at the end. The copies
// differ only in name, variant index and pitch shift.
std::vector<EffectRecipe> ParseEffect(const Block& block, const InstrumentMap& instruments) {
    std::vector<std::string> names = ExpandVariants(block.name, block.where);
    EffectRecipe base;
    std::vector<double> variantPitch;
    for (const Line& line : block.lines) {
        const std::string& key = line.words[0];
        // Fetched again for each line, because adding a layer can move the vector's elements and
        // leave an older pointer dangling.
        Layer* layer = base.layers.empty() ? nullptr : &base.layers.back();
        if (key == "layer") {
            NeedArgs(line, 0, 1, "layer [INSTRUMENT]");
            // Without an instrument the layer starts from the defaults of VoiceParams; nothing
            // carries over from the previous layer.
            Layer fresh;
            if (line.words.size() == 2) {
                fresh.voice = FindInstrument(instruments, line.words[1], line.where);
            }
            base.layers.push_back(fresh);
        } else if (key == "peak") {
            NeedArgs(line, 1, 1, "peak DBFS");
            // The upper limit keeps the peak just under full scale, so `peak 0` becomes -0.1.
            base.peakDb = std::clamp(Arg(line, 1), -30.0, -0.1);
        } else if (key == "length") {
            NeedArgs(line, 1, 1, "length SECONDS");
            base.length = Positive(line, 1);
        } else if (key == "loop") {
            NeedArgs(line, 0, 0, "loop");
            base.loop = true;
        } else if (key == "echo") {
            NeedArgs(line, 3, 3, "echo SECONDS FEEDBACK MIX");
            base.echo = {Positive(line, 1), std::clamp(Arg(line, 2), 0.0, 0.95),
                         std::clamp(Arg(line, 3), 0.0, 1.0)};
        } else if (key == "reverb") {
            NeedArgs(line, 2, 2, "reverb SIZE MIX");
            base.reverb = {std::clamp(Arg(line, 1), 0.0, 1.0), std::clamp(Arg(line, 2), 0.0, 1.0)};
        } else if (key == "vary") {
            if (line.words.size() < 2 || line.words[1] != "pitch") {
                Fail(line.where, "expected: vary pitch SEMITONES...");
            }
            // A second `vary pitch` line replaces the first instead of adding to it.
            variantPitch.clear();
            for (std::size_t i = 2; i < line.words.size(); ++i) {
                variantPitch.push_back(Arg(line, i));
            }
        } else if (layer == nullptr) {
            // The position of this branch matters. Keywords above it concern the whole effect and
            // may come before the first layer; those below it dereference `layer`.
            Fail(line.where, "'" + key + "' belongs to a layer: start one with 'layer'");
        } else if (key == "at") {
            NeedArgs(line, 1, 1, "at SECONDS");
            layer->at = NonNegative(line, 1);
        } else if (key == "dur") {
            NeedArgs(line, 1, 1, "dur SECONDS");
            layer->dur = Positive(line, 1);
        } else if (key == "vel") {
            NeedArgs(line, 1, 1, "vel LEVEL");
            layer->velocity = std::clamp(Arg(line, 1), 0.0, 4.0);
        } else if (key == "arp" || key == "strum") {
            if (line.words.size() < 3) {
                Fail(line.where, "expected: " + key + " STEP SEMITONES...");
            }
            // `arp` and `strum` fill the same fields, so a layer has one or the other and the
            // later line wins.
            layer->strum = key == "strum";
            layer->arpStep = Positive(line, 1);
            layer->arpSemitones.clear();
            for (std::size_t i = 2; i < line.words.size(); ++i) {
                layer->arpSemitones.push_back(Arg(line, i));
            }
        } else if (key == "scatter") {
            NeedArgs(line, 2, 3, "scatter COUNT SPAN [JITTER]");
            // A `scatter` line yields a count of at least 1, so the default 0 can only mean that
            // the layer has no such line.
            layer->scatterCount = std::clamp(static_cast<int>(Arg(line, 1)), 1, 2000);
            layer->scatterSpan = NonNegative(line, 2);
            layer->scatterJitter = line.words.size() > 3 ? NonNegative(line, 3) : 0.0;
        } else if (!ApplyVoiceLine(layer->voice, line, instruments)) {
            Fail(line.where, "unknown keyword '" + key + "' in an effect");
        }
    }
    if (base.layers.empty()) {
        Fail(block.where, "effect '" + block.name + "' has no layer");
    }
    // Length 0 means "until the sound has rung out", which gives a loop no fixed point to return
    // from. The exact comparison works because a `length` line accepts only values above 0.
    if (base.loop && base.length == 0.0) {
        Fail(block.where, "a looping effect needs a length");
    }
    // `hit{1..3}` needs exactly three values here, or no `vary` line at all, which leaves the
    // variants unshifted.
    if (!variantPitch.empty() && variantPitch.size() != names.size()) {
        Fail(block.where, "'vary pitch' needs one value per variant");
    }
    std::vector<EffectRecipe> out;
    for (std::size_t i = 0; i < names.size(); ++i) {
        EffectRecipe recipe = base;
        recipe.name = names[i];
        // Counts from 0 whatever number the name carries: `hit{3..5}` gives variants 0, 1 and 2.
        recipe.variant = static_cast<int>(i);
        recipe.pitchSemitones = variantPitch.empty() ? 0.0 : variantPitch[i];
        out.push_back(recipe);
    }
    return out;
}

// `beat` counts from the start of the chord cycle, not of the piece. `intervals` are semitones
// above the root and start with 0.
struct ChordSpan {
    double beat = 0.0, beats = 0.0;
    int root = 0; // pitch class
    std::vector<int> intervals;
};

// `F#m:4` gives root 5 + 1 = 6, the intervals 0, 3, 7 and a length of 4 beats.
ChordSpan ParseChord(const std::string& token, const std::string& where) {
    auto colon = token.find(':');
    if (colon == std::string::npos) {
        Fail(where, "chords are written SYMBOL:BEATS, e.g. Am:4");
    }
    std::string symbol = token.substr(0, colon);
    ChordSpan span;
    span.beats = ParseNumber(token.substr(colon + 1), where);
    if (span.beats <= 0.0) {
        Fail(where, "a chord must last some beats: '" + token + "'");
    }
    static const std::map<char, int> roots = {{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5},
                                              {'G', 7}, {'A', 9}, {'B', 11}};
    // Roots are upper case only, unlike note names, which ParseNoteName accepts in either case.
    if (symbol.empty() || !roots.count(symbol[0])) {
        Fail(where, "a chord starts with its root A..G: '" + token + "'");
    }
    span.root = roots.at(symbol[0]);
    std::size_t pos = 1;
    // A `b` right after the root is a flat, so `Bb` is 11 - 1 = 10. What remains must match one of
    // the qualities below exactly; nothing left means a major chord.
    if (pos < symbol.size() && (symbol[pos] == '#' || symbol[pos] == 'b')) {
        span.root += symbol[pos] == '#' ? 1 : -1;
        ++pos;
    }
    // Brings the root back into 0..11: `Cb` is -1 and becomes 11, `B#` is 12 and becomes 0. Adding
    // 12 first avoids the negative remainder of -1.
    span.root = (span.root + 12) % 12;
    static const std::map<std::string, std::vector<int>> qualities = {
        {"", {0, 4, 7}},         {"m", {0, 3, 7}},     {"7", {0, 4, 7, 10}},    {"m7", {0, 3, 7, 10}},
        {"maj7", {0, 4, 7, 11}}, {"dim", {0, 3, 6}},   {"aug", {0, 4, 8}},      {"sus2", {0, 2, 7}},
        {"sus4", {0, 5, 7}},     {"5", {0, 7}},        {"add9", {0, 4, 7, 14}}, {"m9", {0, 3, 7, 10, 14}},
        {"6", {0, 4, 7, 9}},     {"m6", {0, 3, 7, 9}}, {"dim7", {0, 3, 6, 9}},  {"madd9", {0, 3, 7, 14}}};
    auto it = qualities.find(symbol.substr(pos));
    if (it == qualities.end()) {
        Fail(where, "unknown chord quality in '" + token + "'");
    }
    span.intervals = it->second;
    return span;
}

// A step of a chord-following pattern: which chord tone sounds, resolved once the chords are known.
struct PatternStep {
    double beat = 0.0, beats = 0.0, velocity = 0.85;
    // Tone sounds a single note of the chord and Chord all of them. Base ignores the chords and is
    // stored as midi -1.
    enum class Kind { Tone, Base, Chord } kind = Kind::Tone;
    // `tone` counts chord notes from 0 and may exceed their number, in which case it continues an
    // octave higher.
    int tone = 0, octaveShift = 0;
};

// A track while its lines are still being read. `notes` and `play` lines move the same cursor, so
// they can follow each other in one track, and its final value is the track's length before
// repeating.
struct PendingTrack {
    Track track;
    std::string where;
    // Read only when the steps are resolved, so the last `octave` line holds for all `play` lines
    // of the track, earlier ones included. Written notes carry their own octave.
    int octave = 4;
    double cursor = 0.0;
    double noteBeats = 1.0; // a note without a duration takes the last one, across lines too
    std::vector<PatternStep> steps;
};

// A bar line must fall on a bar boundary: it catches a wrong duration where it happens.
void CheckBarLine(const PendingTrack& t, const Line& line, int meter) {
    // With meter 4, beat 8 gives 2 and passes, while beat 6 gives 1.5 and fails. The tolerance
    // absorbs rounding from fractions such as 1/3. `meter` is the value read so far, so a `meter`
    // line has to stand above the notes it applies to.
    double bars = t.cursor / meter;
    if (std::abs(bars - std::round(bars)) > 1e-6) {
        Fail(line.where, "bar line at beat " + std::to_string(t.cursor) + ", inside a bar of " +
                             std::to_string(meter) + " beats");
    }
}

void AppendNotes(PendingTrack& t, const Line& line, int meter) {
    // A reference on purpose: a duration given on one token becomes the default for those after
    // it, and a rest such as `r:2` sets it as well.
    double& beats = t.noteBeats;
    for (std::size_t i = 1; i < line.words.size(); ++i) {
        std::string token = line.words[i];
        if (token == "|") {
            CheckBarLine(t, line, meter);
            continue;
        }
        double velocity = 0.85;
        // The accent is taken off first, so it stands at the very end, after the duration:
        // `c4:1/2!`. Unlike the duration, it does not carry over to the next token.
        if (!token.empty() && (token.back() == '!' || token.back() == '?')) {
            velocity = token.back() == '!' ? 1.0 : 0.55;
            token.pop_back();
        }
        auto colon = token.find(':');
        if (colon != std::string::npos) {
            beats = ParseNumber(token.substr(colon + 1), line.where);
            if (beats <= 0.0) {
                Fail(line.where, "a note must last some beats: '" + line.words[i] + "'");
            }
            token = token.substr(0, colon);
        }
        if (token != "r") {
            TrackNote note{t.cursor, beats, velocity, {}};
            std::size_t start = 0;
            // Splits a chord at its plus signs: `c4+e4+g4` gives 60, 64 and 67. The `<=` lets a
            // trailing plus produce an empty part, which ParseNoteName then rejects.
            while (start <= token.size()) {
                auto plus = token.find('+', start);
                std::string part =
                    token.substr(start, plus == std::string::npos ? std::string::npos : plus - start);
                try {
                    note.midi.push_back(ParseNoteName(part));
                } catch (const std::invalid_argument&) {
                    Fail(line.where, "not a note name: '" + part + "'");
                }
                if (plus == std::string::npos) {
                    break;
                }
                start = plus + 1;
            }
            t.track.notes.push_back(note);
        }
        // Rests move the cursor just as notes do; that is all a rest does besides setting the
        // duration.
        t.cursor += beats;
    }
}

// Each mark that takes time lasts one step. `play 1/2 0-2.` holds tone 0 for one beat, plays tone
// 2 for half a beat and rests for another half, 2 beats in all.
void AppendPattern(PendingTrack& t, const Line& line, int meter) {
    if (line.words.size() < 3) {
        Fail(line.where, "expected: play STEP PATTERN");
    }
    double step = Positive(line, 1);
    std::string pattern;
    // Spaces only group the marks for the eye; joining the words removes them.
    for (std::size_t i = 2; i < line.words.size(); ++i) {
        pattern += line.words[i];
    }
    // A tie may continue the last step of the previous play line.
    long last = t.steps.empty() || t.steps.back().beat + t.steps.back().beats + 1e-9 < t.cursor
                    ? -1
                    : static_cast<long>(t.steps.size()) - 1;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        char c = pattern[i];
        if (c == '|') {
            CheckBarLine(t, line, meter);
            continue;
        }
        // Octave marks take no time and add up, so `0''` is two octaves higher. They act on the
        // last tone, even after a tie, but not after a rest.
        if (c == '\'' || c == ',') {
            if (last < 0) {
                Fail(line.where, "an octave mark must follow a tone");
            }
            t.steps[last].octaveShift += c == '\'' ? 1 : -1;
            continue;
        }
        if (c == '-') {
            // After a rest there is no step to lengthen, so a tie simply extends the silence.
            if (last >= 0) {
                t.steps[last].beats += step;
            }
            t.cursor += step;
            continue;
        }
        if (c == '.') {
            last = -1;
            t.cursor += step;
            continue;
        }
        PatternStep s;
        s.beat = t.cursor;
        s.beats = step;
        if (c >= '0' && c <= '9') {
            s.tone = c - '0';
        } else if (c == 'c') {
            s.kind = PatternStep::Kind::Chord;
        } else if (c == 'x' || c == 'X' || c == 'o') {
            s.kind = PatternStep::Kind::Base;
            // Three strengths for base hits; digits and `c` keep the default velocity of 0.85.
            s.velocity = c == 'X' ? 1.0 : c == 'x' ? 0.8 : 0.45;
        } else {
            Fail(line.where, std::string("unknown pattern mark '") + c + "' (use 0-9 c x X o . - ' ,)");
        }
        t.steps.push_back(s);
        // An index instead of a pointer, since `push_back` may move the steps in memory.
        last = static_cast<long>(t.steps.size()) - 1;
        t.cursor += step;
    }
}

// 32 and 8 give 4 and pass; 32 and 64 give 0.5 and fail, so a part may not outlast the whole. The
// test on `part` comes before the quotient is used, so a zero part is refused as well.
bool DividesEvenly(double whole, double part) {
    double count = whole / part;
    return part > 0.0 && std::abs(count - std::round(count)) < 1e-6 && std::round(count) >= 1.0;
}

// The first half only collects lines; pitches and repeats wait until all of them are read. `bars`
// and `chords` may therefore stand below the tracks that depend on them.
MusicRecipe ParseMusic(const Block& block, const InstrumentMap& instruments) {
    MusicRecipe music;
    music.name = block.name;
    std::vector<ChordSpan> chords;
    double chordBeats = 0.0;
    std::vector<PendingTrack> tracks;
    for (const Line& line : block.lines) {
        const std::string& key = line.words[0];
        PendingTrack* track = tracks.empty() ? nullptr : &tracks.back();
        if (key == "tempo") {
            NeedArgs(line, 1, 1, "tempo BPM");
            music.tempo = std::clamp(Positive(line, 1), 20.0, 300.0);
        } else if (key == "meter") {
            NeedArgs(line, 1, 1, "meter BEATS");
            music.meter = std::clamp(static_cast<int>(Positive(line, 1)), 1, 16);
        } else if (key == "bars") {
            NeedArgs(line, 1, 1, "bars COUNT");
            music.bars = std::clamp(static_cast<int>(Positive(line, 1)), 1, 256);
        } else if (key == "peak") {
            NeedArgs(line, 1, 1, "peak DBFS");
            music.peakDb = std::clamp(Arg(line, 1), -30.0, -0.1);
        } else if (key == "echo") {
            NeedArgs(line, 3, 3, "echo BEATS FEEDBACK MIX");
            music.echo = {Positive(line, 1), std::clamp(Arg(line, 2), 0.0, 0.95),
                          std::clamp(Arg(line, 3), 0.0, 1.0)};
        } else if (key == "reverb") {
            NeedArgs(line, 2, 2, "reverb SIZE MIX");
            music.reverb = {std::clamp(Arg(line, 1), 0.0, 1.0), std::clamp(Arg(line, 2), 0.0, 1.0)};
        } else if (key == "chords") {
            for (std::size_t i = 1; i < line.words.size(); ++i) {
                // Bar marks between chords are skipped without a check, unlike those in `notes`
                // and `play` lines.
                if (line.words[i] == "|") {
                    continue;
                }
                ChordSpan span = ParseChord(line.words[i], line.where);
                span.beat = chordBeats;
                // The running sum is the start of the next chord and, after the last one, the
                // length of the cycle. Further `chords` lines extend the cycle.
                chordBeats += span.beats;
                chords.push_back(span);
            }
        } else if (key == "track") {
            // Keyword and instrument make two words and each option adds a pair, so the count must
            // be even: `track bass gain -3` has four.
            if (line.words.size() < 2 || line.words.size() % 2 != 0) {
                Fail(line.where, "expected: track INSTRUMENT [gain DB] [pan P] [octave N]");
            }
            PendingTrack fresh;
            fresh.where = line.where;
            fresh.track.instrument = line.words[1];
            fresh.track.voice = FindInstrument(instruments, line.words[1], line.where);
            for (std::size_t i = 2; i + 1 < line.words.size(); i += 2) {
                const std::string& option = line.words[i];
                double value = Arg(line, i + 1);
                if (option == "gain") {
                    fresh.track.voice.gainDb += value; // the mix level, on top of the instrument's own
                } else if (option == "pan") {
                    fresh.track.voice.pan = std::clamp(value, -1.0, 1.0);
                } else if (option == "octave") {
                    fresh.octave = std::clamp(static_cast<int>(value), 0, 8);
                } else {
                    Fail(line.where, "unknown track option '" + option + "'");
                }
            }
            tracks.push_back(fresh);
        } else if (track == nullptr) {
            Fail(line.where, "'" + key + "' belongs to a track: start one with 'track'");
        } else if (key == "notes") {
            AppendNotes(*track, line, music.meter);
        } else if (key == "play") {
            AppendPattern(*track, line, music.meter);
        } else if (key == "octave") {
            NeedArgs(line, 1, 1, "octave N");
            track->octave = std::clamp(static_cast<int>(Arg(line, 1)), 0, 8);
        } else if (!ApplyVoiceLine(track->track.voice, line, instruments)) {
            Fail(line.where, "unknown keyword '" + key + "' in music");
        }
    }

    // Computed only now, since `meter` and `bars` may appear anywhere in the block.
    const double pieceBeats = music.Beats();
    if (tracks.empty()) {
        Fail(block.where, "music '" + music.name + "' has no track");
    }
    // At 32 beats, a cycle of 16 runs twice; one of 12 would break off in the middle and is
    // refused.
    if (!chords.empty() && !DividesEvenly(pieceBeats, chordBeats)) {
        Fail(block.where, "the chords last " + std::to_string(chordBeats) +
                              " beats, which does not divide the " + std::to_string(pieceBeats) +
                              " beats of the piece");
    }
    auto chordAt = [&](double beat) -> const ChordSpan& {
        // In a cycle of 16 beats, beat 21 falls at 5, within the second of four 4-beat chords. The
        // tiny offset moves a beat that rounding left just short of a boundary into the chord that
        // starts there. Must not be called without chords.
        double inCycle = std::fmod(beat + 1e-9, chordBeats);
        for (const ChordSpan& span : chords) {
            if (inCycle < span.beat + span.beats) {
                return span;
            }
        }
        // Catches a position that rounding puts at the very end of the cycle, past the last span.
        return chords.back();
    };

    for (PendingTrack& pending : tracks) {
        // Also protects the division by `cursor` further down.
        if (pending.cursor <= 0.0) {
            Fail(pending.where, "the track has no notes");
        }
        if (!DividesEvenly(pieceBeats, pending.cursor)) {
            Fail(pending.where, "the track lasts " + std::to_string(pending.cursor) +
                                    " beats, which does not divide the " + std::to_string(pieceBeats) +
                                    " beats of the piece");
        }
        // Guards chordAt against an empty chord list. A track of `x`, `X` and `o` needs no chords
        // and passes.
        if (!pending.steps.empty() && chords.empty() &&
            std::any_of(pending.steps.begin(), pending.steps.end(),
                        [](const PatternStep& s) { return s.kind != PatternStep::Kind::Base; })) {
            Fail(pending.where, "chord tones need a 'chords' line");
        }
        // Rounded because the quotient may lie a hair below the whole number, and a plain cast
        // would then lose one repeat.
        int repeats = static_cast<int>(std::round(pieceBeats / pending.cursor));
        std::vector<TrackNote> notes;
        for (int r = 0; r < repeats; ++r) {
            double offset = r * pending.cursor;
            // Copied by value: the originals must keep their unshifted beats for the next repeat.
            for (TrackNote note : pending.track.notes) {
                note.beat += offset;
                notes.push_back(note);
            }
            for (const PatternStep& s : pending.steps) {
                TrackNote note{s.beat + offset, s.beats, s.velocity, {}};
                if (s.kind == PatternStep::Kind::Base) {
                    // Lies outside the 0..127 that ParseNoteName returns, so it can't be mistaken
                    // for a written pitch.
                    note.midi.push_back(-1);
                } else {
                    // Looked up at the shifted beat, so a one-bar pattern follows the chords
                    // through the piece instead of repeating its first notes.
                    const ChordSpan& chord = chordAt(note.beat);
                    // For an A chord in octave 4 this is 12 * 5 + 9 = 69, the same number as the
                    // note `a4`.
                    int root = 12 * (pending.octave + 1) + chord.root + 12 * s.octaveShift;
                    int n = static_cast<int>(chord.intervals.size());
                    if (s.kind == PatternStep::Kind::Chord) {
                        for (int interval : chord.intervals) {
                            note.midi.push_back(root + interval);
                        }
                    } else {
                        // Tone 4 of a three-note chord is note 4 % 3 = 1, one octave up. For Am in
                        // octave 4 that is 69 + 3 + 12 = 84.
                        note.midi.push_back(root + chord.intervals[s.tone % n] + 12 * (s.tone / n));
                    }
                }
                notes.push_back(note);
            }
        }
        // Each repeat adds all written notes before all pattern steps, so beats can jump back
        // where a track mixes both. Notes on the same beat end up in no particular order.
        std::sort(notes.begin(), notes.end(),
                  [](const TrackNote& a, const TrackNote& b) { return a.beat < b.beat; });
        pending.track.notes = std::move(notes);
        music.tracks.push_back(std::move(pending.track));
    }
    return music;
}

std::vector<Block> SplitBlocks(const std::vector<std::pair<std::string, std::string>>& files) {
    std::vector<Block> blocks;
    for (const auto& [fileName, text] : files) {
        std::istringstream in(text);
        std::string raw;
        int number = 0;
        // Reset for each file, so a file can't continue the last block of the one before it.
        bool inBlock = false;
        while (std::getline(in, raw)) {
            ++number;
            // '#' opens a comment at the start of a word only, so sharps like f#4 and F#m:4 stay notes.
            for (std::size_t i = 0; i < raw.size(); ++i) {
                if (raw[i] == '#' && (i == 0 || std::isspace(static_cast<unsigned char>(raw[i - 1])))) {
                    raw.erase(i);
                    break;
                }
            }
            Line line{fileName + ":" + std::to_string(number), SplitWords(raw)};
            if (line.words.empty()) {
                continue;
            }
            const std::string& key = line.words[0];
            if (key == "instrument" || key == "effect" || key == "music") {
                NeedArgs(line, 1, 1, "instrument|effect|music NAME");
                blocks.push_back({key, line.words[1], line.where, {}});
                inBlock = true;
            } else if (!inBlock) {
                Fail(line.where, "start a block with 'instrument', 'effect' or 'music' first");
            } else {
                // Stored without checking the keyword, since its meaning depends on the kind of
                // block.
                blocks.back().lines.push_back(line);
            }
        }
    }
    return blocks;
}

} // namespace

// `c4` is 12 * 5 + 0 = 60, `a4` is 69 and `c-1` is 0. Throws `std::invalid_argument` for anything
// else, because it has no file or line to report.
int ParseNoteName(const std::string& text) {
    static const std::map<char, int> letters = {{'c', 0}, {'d', 2}, {'e', 4}, {'f', 5},
                                                {'g', 7}, {'a', 9}, {'b', 11}};
    if (text.size() < 2 ||
        !letters.count(static_cast<char>(std::tolower(static_cast<unsigned char>(text[0]))))) {
        throw std::invalid_argument(text);
    }
    int pc = letters.at(static_cast<char>(std::tolower(static_cast<unsigned char>(text[0]))));
    std::size_t pos = 1;
    // The size check above makes this index valid. A `b` in second place is a flat, so `bb3` is 48
    // + 10 = 58.
    if (text[pos] == '#' || text[pos] == 'b') {
        pc += text[pos] == '#' ? 1 : -1;
        ++pos;
    }
    std::string octave = text.substr(pos);
    // Admits one or two digits, or a minus and one digit, so `std::stoi` can't fail below. A lone
    // minus needs its own test, as `all_of` is true for an empty range.
    if (octave.empty() || octave.size() > 2 ||
        !std::all_of(octave.begin() + (octave[0] == '-' ? 1 : 0), octave.end(),
                     [](unsigned char c) { return std::isdigit(c); }) ||
        octave == "-") {
        throw std::invalid_argument(text);
    }
    int midi = 12 * (std::stoi(octave) + 1) + pc;
    // Checked after the sharp or flat is applied: `g9` is 127 and passes, while `g#9` is 128 and
    // `cb-1` is -1.
    if (midi < 0 || midi > 127) {
        throw std::invalid_argument(text);
    }
    return midi;
}

// Note 69 is 440 Hz and 12 steps double the frequency, so 81 gives 880. Fractions are valid and
// give pitches between two keys.
double MidiToFrequency(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

RecipeBook RecipeParser::ParseTexts(const std::vector<std::pair<std::string, std::string>>& files) {
    std::vector<Block> blocks = SplitBlocks(files);
    InstrumentMap instruments;
    for (const Block& block : blocks) {
        if (block.kind != "instrument") {
            continue;
        }
        if (instruments.count(block.name)) {
            Fail(block.where, "instrument '" + block.name + "' is defined twice");
        }
        VoiceParams voice;
        for (const Line& line : block.lines) {
            if (!ApplyVoiceLine(voice, line, instruments)) {
                Fail(line.where, "unknown keyword '" + line.words[0] + "' in an instrument");
            }
        }
        // Stored only once its lines are parsed, so `like` can name instruments defined earlier in
        // block order, but not itself or later ones.
        instruments[block.name] = voice;
    }
    RecipeBook book;
    // Effects and music share one set of names. Variants enter it expanded, so `hit{1..2}` clashes
    // with a separate `hit2`.
    std::set<std::string> names;
    auto claim = [&](const std::string& name, const std::string& where) {
        CheckClipName(name, where);
        if (!names.insert(name).second) {
            Fail(where, "clip '" + name + "' is defined twice");
        }
    };
    for (const Block& block : blocks) {
        if (block.kind == "effect") {
            for (EffectRecipe& effect : ParseEffect(block, instruments)) {
                claim(effect.name, block.where);
                book.effects.push_back(std::move(effect));
            }
        } else if (block.kind == "music") {
            claim(block.name, block.where);
            book.music.push_back(ParseMusic(block, instruments));
        }
    }
    return book;
}

RecipeBook RecipeParser::ParseFolder(const std::filesystem::path& dir) {
    std::vector<std::filesystem::path> paths;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.is_regular_file() && entry.path().extension() == ".snd") {
            paths.push_back(entry.path());
        }
    }
    // Directory order is unspecified, while block order decides which instruments `like` can see.
    // Sorting makes the result the same on each machine.
    std::sort(paths.begin(), paths.end());
    std::vector<std::pair<std::string, std::string>> files;
    for (const auto& path : paths) {
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            throw RecipeError(path.string() + ": cannot be read");
        }
        std::ostringstream text;
        text << in.rdbuf();
        // Only the file name is passed on, so error messages read like `name.snd:12` without the
        // folder.
        files.emplace_back(path.filename().string(), text.str());
    }
    // A folder without recipes is reported instead of giving an empty book, which would look like
    // success.
    if (files.empty()) {
        throw RecipeError(dir.string() + ": no *.snd recipe files");
    }
    return ParseTexts(files);
}

} // namespace soundgen
