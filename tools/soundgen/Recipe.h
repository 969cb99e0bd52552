#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The parsed form of the sound recipes: instruments (voices), effect clips built from layers, and music
// clips built from tracks over a chord progression. docs/sound.md describes the text they come from.
namespace soundgen {

inline constexpr int kSampleRate = 44100;

enum class Wave { Sine, Triangle, Saw, Square, Noise, Fm, Pluck };
enum class FilterType { None, Lowpass, Highpass, Bandpass };

// One voice: how a single note sounds. Instruments are named voices; effect layers and music tracks
// start from one and may change any field.
struct VoiceParams {
    Wave wave = Wave::Sine;
    double duty = 0.5;
    double attack = 0.002, decay = 0.1, sustain = 1.0, release = 0.02;
    double freq = 440.0, freqEnd = 0.0; // Hz; freqEnd 0 = no glide
    double sweep = 0.0;                 // glide time of pitch and cutoff in seconds; 0 = the note's length
    FilterType filter = FilterType::None;
    double cutoff = 20000.0, cutoffEnd = 0.0, resonance = 0.0;
    double filterEnvAmount = 0.0, filterEnvDecay = 0.1;
    double pitchEnvSemitones = 0.0, pitchEnvTime = 0.05;
    double vibratoRate = 0.0, vibratoDepth = 0.0, vibratoDelay = 0.0;
    double tremoloRate = 0.0, tremoloDepth = 0.0;
    int unison = 1;
    double detuneCents = 0.0;
    double fmRatio = 1.0, fmIndex = 0.0, fmDecay = 0.0;
    double noiseMix = 0.0;
    double pluckDecay = 0.996;
    double drive = 0.0;
    double gainDb = 0.0;
    double pan = 0.0;
};

struct Layer {
    VoiceParams voice;
    double at = 0.0, dur = 0.1, velocity = 1.0;
    double arpStep = 0.0;
    std::vector<double> arpSemitones;
    bool strum = false; // each arpeggio step strikes a new note instead of bending the held one
    int scatterCount = 0;
    double scatterSpan = 0.0, scatterJitter = 0.0;
};

struct Echo {
    double time = 0.0, feedback = 0.0, mix = 0.0; // time in seconds for effects, in beats for music
};

struct Reverb {
    double size = 0.0, mix = 0.0;
};

struct EffectRecipe {
    std::string name; // already expanded: one recipe per variant
    int variant = 0;
    double pitchSemitones = 0.0; // this variant's shift
    double peakDb = -1.0;
    double length = 0.0; // 0 = until the last layer has rung out
    bool loop = false;
    Echo echo;
    Reverb reverb;
    std::vector<Layer> layers;
};

// A note of a music track, in beats from the start of the piece.
struct TrackNote {
    double beat = 0.0, beats = 0.0, velocity = 0.85;
    std::vector<int> midi;
};

struct Track {
    std::string instrument; // for the balance report
    VoiceParams voice;
    std::vector<TrackNote> notes; // covers the whole piece after expansion
};

struct MusicRecipe {
    std::string name;
    double tempo = 120.0;
    int meter = 4;
    int bars = 8;
    double peakDb = -3.0;
    Echo echo;
    Reverb reverb;
    std::vector<Track> tracks;

    double Beats() const { return static_cast<double>(meter) * bars; }
    double Seconds() const { return Beats() * 60.0 / tempo; }
};

struct RecipeBook {
    std::vector<EffectRecipe> effects;
    std::vector<MusicRecipe> music;
};

} // namespace soundgen
