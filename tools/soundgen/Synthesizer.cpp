/*
 * Turns an effect or music recipe into 16-bit samples. RenderEffect and RenderMusic break layers
 * or notes into Strikes, and RenderVoice synthesizes one Strike at a time and adds it into a
 * shared Mix. The finished Mix then goes through ApplyEffects, RemoveDc and Finish in that order,
 * because echoes and reverb must be included when the offset is removed and the final peak is
 * measured. Loops use a circular Mix, so releases and effect tails that run past the end land on
 * the start. Random draws depend only on the recipe name and on layer, track or strike indices,
 * never on time or global state.
 */
#include "Synthesizer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

namespace soundgen {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kRate = kSampleRate;

// Every random draw comes from here, seeded from the clip's name: the same recipes give the same bytes.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : state(seed) {}
    // Advances the state by a fixed odd step and scrambles a copy of it, so nearby seeds still
    // give unrelated sequences. Changing a constant, or the number or order of draws in a caller,
    // changes the sound of clips that use randomness.
    std::uint64_t Next() {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Keeps the top 53 bits, the precision of a double, and scales by 2 to the power -53, so the
    // result can be 0 but never reaches 1.
    double Uniform() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }
    double Signed() { return 2.0 * Uniform() - 1.0; }

private:
    std::uint64_t state;
};

// Mixes the bytes in order, so "ab" and "ba" differ. Reading them as unsigned char gives names
// with bytes above 127 the same hash whether plain char is signed or not.
std::uint64_t HashName(const std::string& name) {
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : name) {
        h = (h ^ c) * 1099511628211ull;
    }
    return h;
}

// Amplitude rather than power decibels: -20 gives 0.1, 0 gives 1, and 20 gives 10.
double DbToGain(double db) { return std::pow(10.0, db / 20.0); }

// Topology-preserving state variable filter: stays stable while its cutoff moves every few samples.
class Svf {
public:
    // Must run before the first Process, since the coefficients start at zero. The clamp keeps the
    // tangent well below its pole at half the sample rate. Resonance 0 gives k = 2, well damped,
    // while 1 gives k = 0, no damping at all.
    void Set(double cutoff, double resonance) {
        double g = std::tan(std::numbers::pi * std::clamp(cutoff, 20.0, 0.45 * kRate) / kRate);
        k = 2.0 - 2.0 * resonance;
        a1 = 1.0 / (1.0 + g * (g + k));
        a2 = g * a1;
        a3 = g * a2;
    }
    // Solves both integrators for the current sample: v1 is the band output and v2 the low output,
    // and highpass is what remains of the input after both are taken out. ic1 and ic2 carry the
    // memory between samples, so one filter belongs to one voice.
    double Process(double v0, FilterType type) {
        double v3 = v0 - ic2;
        double v1 = a1 * ic1 + a2 * v3;
        double v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2.0 * v1 - ic1;
        ic2 = 2.0 * v2 - ic2;
        switch (type) {
        case FilterType::Lowpass:
            return v2;
        case FilterType::Highpass:
            return v0 - k * v1 - v2;
        case FilterType::Bandpass:
            return v1;
        case FilterType::None:
            break;
        }
        return v0;
    }

private:
    double k = 2.0, a1 = 0.0, a2 = 0.0, a3 = 0.0, ic1 = 0.0, ic2 = 0.0;
};

// Correction that rounds off a waveform jump at the phase wrap, reducing aliasing. t is the phase
// in 0..1 and dt its step per sample; only the samples within one step of the wrap are touched. A
// saw just after the wrap has the raw value -1 and the correction -1, so subtracting gives 0, the
// middle of the jump.
double PolyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// Audio being mixed, one vector per channel. On a circle (a loop) writes past the end wrap to the start.
struct Mix {
    int channels = 1;
    std::size_t frames = 0;
    bool circular = false;
    // In mono, right stays empty: Add ignores its r argument and callers must not index
    // Channel(1).
    std::vector<double> left, right;

    Mix(int ch, std::size_t n, bool loop) : channels(ch), frames(n), circular(loop), left(n, 0.0) {
        if (ch == 2) {
            right.assign(n, 0.0);
        }
    }
    void Add(std::size_t i, double l, double r) {
        if (i >= frames) {
            if (!circular) {
                return;
            }
            i %= frames;
        }
        left[i] += l;
        if (channels == 2) {
            right[i] += r;
        }
    }
    std::vector<double>& Channel(int c) { return c == 0 ? left : right; }
};

// One struck note: when, how long the key is held, and at what pitch.
struct Strike {
    double start = 0.0, gate = 0.1, freq = 440.0, freqEnd = 0.0, velocity = 1.0;
    // Borrowed, not owned: the vector must outlive the RenderVoice call. Null or empty means no
    // arpeggio.
    const std::vector<double>* arp = nullptr;
    double arpStep = 0.0;
    std::uint64_t seed = 0;
    // A drone sounds through a whole loop: no envelope, and its run past the end fades out over the start
    // while the start fades in. Tones whose cycles fit the loop join exactly; noise fades by power.
    double droneLength = 0.0, droneFade = 0.0;
};

// Adds one strike to the mix sample by sample: envelope, pitch, oscillator, noise blend, filter,
// drive, then level and pan. The generator is drawn in a fixed order, first unison phases or the
// pluck strand, then noise, so moving a draw changes the output.
void RenderVoice(const VoiceParams& v, const Strike& s, Mix& mix) {
    // The minimum times keep the divisions in the envelope away from zero and soften the clicks of
    // an instant start or stop. LayerEnd repeats the release minimum and must stay in step with
    // it.
    const double attack = std::max(v.attack, 0.001);
    const double release = std::max(v.release, 0.003);
    const double gate = s.gate;
    const auto first = static_cast<std::size_t>(std::llround(s.start * kRate));
    const bool drone = s.droneLength > 0.0;
    const bool fadeByPower = v.wave == Wave::Noise || v.noiseMix >= 0.5;
    const auto total = static_cast<std::size_t>(
        std::llround((drone ? s.droneLength + s.droneFade : gate + release) * kRate));
    const double gain = DbToGain(v.gainDb) * s.velocity;
    // Equal-power panning scaled so the centre leaves both sides at 1. Pan -1 gives left 1.414 and
    // right 0, and pan 1 the reverse. A mono mix ignores pan.
    const double angle = (v.pan + 1.0) * std::numbers::pi / 4.0;
    const double panL = mix.channels == 2 ? std::cos(angle) * std::numbers::sqrt2 : 1.0;
    const double panR = mix.channels == 2 ? std::sin(angle) * std::numbers::sqrt2 : 0.0;
    const double sweepTime = v.sweep > 0.0 ? v.sweep : std::max(gate, 1e-3);
    const double f0 = s.freq;
    // Glides are stored as end-to-start ratios and raised to the elapsed fraction of sweepTime, so
    // they move evenly in musical steps: 440 to 880 passes 622 halfway. An end frequency of 0
    // means no glide.
    const double pitchGlide = s.freqEnd > 0.0 ? s.freqEnd / s.freq : 1.0;
    const double c0 = v.cutoff;
    const double cutoffGlide = v.cutoffEnd > 0.0 ? v.cutoffEnd / v.cutoff : 1.0;

    Rng rng(s.seed);
    const int voices = v.wave == Wave::Pluck || v.wave == Wave::Noise ? 1 : v.unison;
    std::vector<double> phase(voices, 0.0), detune(voices, 1.0);
    for (int i = 0; i < voices; ++i) {
        if (voices > 1) {
            // Spreads the voices evenly from -detuneCents to +detuneCents: three voices at 10
            // cents sit at -10, 0 and +10. Random start phases for all but the first stop them
            // from beginning as one loud, aligned wave.
            double spread = -1.0 + 2.0 * i / (voices - 1);
            detune[i] = std::pow(2.0, spread * v.detuneCents / 1200.0);
            phase[i] = i == 0 ? 0.0 : rng.Uniform();
        }
    }
    double modPhase = 0.0;

    std::vector<double> strand;
    std::size_t strandPos = 0;
    // A plucked string: a burst of noise circulates in a buffer one period long. The averaging
    // done on playback adds half a sample of delay, hence the -0.5: a period of 100.2 samples gets
    // 100 slots and sounds as 100.5.
    if (v.wave == Wave::Pluck) {
        std::size_t length =
            std::max<std::size_t>(2, static_cast<std::size_t>(std::lround(kRate / f0 - 0.5)));
        strand.resize(length);
        double mean = 0.0;
        for (double& x : strand) {
            x = rng.Signed();
            mean += x;
        }
        mean /= static_cast<double>(length);
        // The averaging lets a constant offset through undiminished, so it is taken out here,
        // before it can linger under the note.
        for (double& x : strand) {
            x -= mean;
        }
    }

    Svf filter;
    double gateLevel = 0.0;
    for (std::size_t n = 0; n < total; ++n) {
        const double t = static_cast<double>(n) / kRate;
        double env;
        if (drone) {
            env = 1.0;
            // The run past droneLength wraps onto this fade-in. Linear weights u and 1 - u add up
            // to 1 for tones that line up, while sine and cosine weights keep the summed power
            // constant for unrelated noise.
            if (t < s.droneFade) {
                double u = t / s.droneFade;
                env = fadeByPower ? std::sin(u * std::numbers::pi / 2.0) : u;
            } else if (t >= s.droneLength) {
                double u = std::min((t - s.droneLength) / s.droneFade, 1.0);
                env = fadeByPower ? std::cos(u * std::numbers::pi / 2.0) : 1.0 - u;
            }
        } else if (t < gate) {
            if (t < attack) {
                env = t / attack;
            } else if (v.decay > 0.0 && t < attack + v.decay) {
                // Cubic fall from 1 to the sustain level, quick at first: with sustain 0.5,
                // halfway through the decay the level is already 0.5 + 0.5 * 0.125 = 0.5625.
                double u = 1.0 - (t - attack) / v.decay;
                env = v.sustain + (1.0 - v.sustain) * u * u * u;
            } else {
                env = v.sustain;
                if (env <= 0.0) {
                    break; // decayed away while held: nothing more to hear
                }
            }
            // Remembers the last held level so the release starts from there, even when the gate
            // closes during attack or decay. Starting from the sustain level instead would make
            // short notes jump.
            gateLevel = env;
        } else {
            double u = 1.0 - (t - gate) / release;
            env = gateLevel * u * u;
        }

        double pitch = 1.0;
        if (pitchGlide != 1.0) {
            pitch *= std::pow(pitchGlide, std::min(t / sweepTime, 1.0));
        }
        if (v.pitchEnvSemitones != 0.0) {
            // Starts pitchEnvSemitones away and settles exponentially on the base pitch: an offset
            // of 12 semitones has shrunk to about 4.4 after pitchEnvTime.
            pitch *= std::exp2(v.pitchEnvSemitones * std::exp(-t / v.pitchEnvTime) / 12.0);
        }
        if (v.vibratoDepth > 0.0 && t > v.vibratoDelay) {
            // The sine is counted from the end of the delay and its depth grows over 0.15 s, so
            // vibrato enters without a step in pitch.
            double since = t - v.vibratoDelay;
            double ramp = std::min(since / 0.15, 1.0);
            pitch *= std::exp2(v.vibratoDepth * ramp * std::sin(kTwoPi * v.vibratoRate * since) / 12.0);
        }
        if (s.arp != nullptr && !s.arp->empty()) {
            // Plays the steps once and holds the last one: with three steps of 0.05 s, the third
            // lasts from 0.1 s to the end of the note.
            auto step = std::min(static_cast<std::size_t>(t / s.arpStep), s.arp->size() - 1);
            pitch *= std::exp2((*s.arp)[step] / 12.0);
        }
        const double f = f0 * pitch;

        double x = 0.0;
        if (v.wave == Wave::Noise) {
            x = rng.Signed();
        } else if (v.wave == Wave::Pluck) {
            double out = strand[strandPos];
            std::size_t next = strandPos + 1 == strand.size() ? 0 : strandPos + 1;
            // Writes back the average of this sample and the next, scaled by pluckDecay. High
            // partials lose more per round than low ones, so the string grows duller as it fades.
            // The strand length was fixed from f0, so pitch modulation does not reach this wave.
            strand[strandPos] = v.pluckDecay * 0.5 * (out + strand[next]);
            strandPos = next;
            x = out;
        } else {
            double fmIndex = 0.0;
            if (v.wave == Wave::Fm) {
                fmIndex = v.fmIndex * (v.fmDecay > 0.0 ? std::exp(-t / v.fmDecay) : 1.0);
            }
            for (int i = 0; i < voices; ++i) {
                // The cap keeps the step below half a cycle, so the two PolyBlep windows at either
                // end of the phase cannot overlap.
                const double dt = std::min(f * detune[i] / kRate, 0.49);
                const double p = phase[i];
                switch (v.wave) {
                case Wave::Sine:
                    x += std::sin(kTwoPi * p);
                    break;
                case Wave::Triangle:
                    x += p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p;
                    break;
                case Wave::Saw:
                    x += 2.0 * p - 1.0 - PolyBlep(p, dt);
                    break;
                case Wave::Square: {
                    // q is the phase measured from the falling edge at duty, letting PolyBlep
                    // smooth that edge as well. The last term removes the pulse's own average: a
                    // duty of 0.25 averages -0.5, so the levels become 1.5 and -0.5.
                    double q = p + 1.0 - v.duty;
                    q -= std::floor(q);
                    x += (p < v.duty ? 1.0 : -1.0) + PolyBlep(p, dt) - PolyBlep(q, dt) - (2.0 * v.duty - 1.0);
                    break;
                }
                case Wave::Fm:
                    x += std::sin(kTwoPi * p + fmIndex * std::sin(kTwoPi * modPhase));
                    break;
                case Wave::Noise:
                case Wave::Pluck:
                    break;
                }
                // Accumulating phase, rather than computing it from f * t, keeps the wave
                // continuous while the pitch moves.
                phase[i] = p + dt - std::floor(p + dt);
            }
            // Advanced once per sample after the voice loop, so all unison voices share one
            // modulator.
            if (v.wave == Wave::Fm) {
                modPhase += f * v.fmRatio / kRate;
                modPhase -= std::floor(modPhase);
            }
            // Detuned voices add up roughly by power, so dividing by the square root keeps
            // loudness similar as unison grows.
            x /= std::sqrt(static_cast<double>(voices));
        }
        if (v.noiseMix > 0.0) {
            x = x * (1.0 - v.noiseMix) + v.noiseMix * rng.Signed();
        }
        if (v.filter != FilterType::None) {
            // Coefficients are refreshed every eighth sample to save the costly tangent and
            // powers. Sample 0 is included, which gives the filter its coefficients before its
            // first use.
            if ((n & 7) == 0) {
                double cutoff =
                    c0 * (cutoffGlide != 1.0 ? std::pow(cutoffGlide, std::min(t / sweepTime, 1.0)) : 1.0);
                if (v.filterEnvAmount != 0.0) {
                    cutoff += v.filterEnvAmount * std::exp(-t / v.filterEnvDecay);
                }
                filter.Set(cutoff, v.resonance);
            }
            x = filter.Process(x, v.filter);
        }
        if (v.drive > 0.0) {
            // Dividing by tanh(drive) keeps an input of 1 at 1. Drive comes before the envelope,
            // so the amount of distortion does not change as the note fades.
            x = std::tanh(v.drive * x) / std::tanh(v.drive);
        }
        double amp = env * gain;
        if (v.tremoloDepth > 0.0) {
            // Starts at full level and dips to 1 - tremoloDepth half a cycle later: a depth of 0.4
            // swings between 1 and 0.6.
            amp *= 1.0 - v.tremoloDepth * 0.5 * (1.0 - std::cos(kTwoPi * v.tremoloRate * t));
        }
        x *= amp;
        mix.Add(first + n, x * panL, x * panR);
    }
}

// A ring buffer with one position for both operations. Calling Read and then Write once per sample
// returns the value written length samples ago; writing first would move on to the next slot.
class Delay {
public:
    explicit Delay(std::size_t length) : line(std::max<std::size_t>(length, 1), 0.0) {}
    double Read() const { return line[pos]; }
    void Write(double x) {
        line[pos] = x;
        pos = pos + 1 == line.size() ? 0 : pos + 1;
    }

private:
    std::vector<double> line;
    std::size_t pos = 0;
};

class Comb {
public:
    Comb(std::size_t length, double fb, double dampening) : delay(length), feedback(fb), damp(dampening) {}
    // The fed-back signal passes through a one-pole lowpass held in store, so highs die sooner
    // than lows with each round, as in a furnished room.
    double Process(double x) {
        double out = delay.Read();
        store = out * (1.0 - damp) + store * damp;
        delay.Write(x + store * feedback);
        return out;
    }

private:
    Delay delay;
    double feedback, damp, store = 0.0;
};

class Allpass {
public:
    explicit Allpass(std::size_t length) : delay(length) {}
    double Process(double x) {
        double buffered = delay.Read();
        delay.Write(x + buffered * 0.5);
        return buffered - x;
    }

private:
    Delay delay;
};

// A small comb-and-allpass room, one per channel with slightly different lengths for width.
class Room {
public:
    // Size sets both decay and spacing: 0.5 gives feedback 0.84 and scale 0.9, so the first comb
    // is 1004 samples long on the left. Feedback must stay below 1 for the tail to die out. The
    // allpass lengths do not scale with size.
    Room(double size, int spread) {
        static const int combs[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
        static const int allpasses[] = {556, 441, 341, 225};
        double feedback = 0.70 + 0.28 * size;
        double scale = 0.6 + 0.6 * size;
        for (int c : combs) {
            combLines.emplace_back(static_cast<std::size_t>((c + spread) * scale), feedback, 0.3);
        }
        for (int a : allpasses) {
            allpassLines.emplace_back(static_cast<std::size_t>(a + spread));
        }
    }
    double Process(double x) {
        double in = x * 0.015;
        double out = 0.0;
        for (Comb& comb : combLines) {
            out += comb.Process(in);
        }
        for (Allpass& allpass : allpassLines) {
            out = allpass.Process(out);
        }
        return out * 3.0;
    }

private:
    std::vector<Comb> combLines;
    std::vector<Allpass> allpassLines;
};

class EchoLine {
public:
    EchoLine(double seconds, double fb)
        : delay(static_cast<std::size_t>(std::lround(seconds * kRate))), feedback(fb) {}
    // Returns only the delayed signal; the caller adds it to the dry one. The first echo comes
    // back at full level and each later one is multiplied by feedback.
    double Process(double x) {
        double echoed = delay.Read();
        delay.Write(x + echoed * feedback);
        return echoed;
    }

private:
    Delay delay;
    double feedback;
};

// Runs a processor over a channel and adds its output at the given mix. On a circle the channel is fed
// through several times and only the last pass is kept, so the tail of the end is heard at the start.
template <typename Processor>
void AddProcessed(std::vector<double>& channel, Processor& processor, double amount, int passes) {
    // The processor keeps its state between passes, which is what carries the tail around the
    // circle. It must therefore be new for each channel, or one channel's tail would leak into the
    // other.
    std::vector<double> dry = channel;
    for (int pass = 0; pass < passes; ++pass) {
        for (std::size_t i = 0; i < dry.size(); ++i) {
            double wet = processor.Process(dry[i]);
            if (pass == passes - 1) {
                channel[i] += amount * wet;
            }
        }
    }
}

// Echo comes first, so the reverb also acts on the repeats. echoSeconds is passed separately
// because effects give the time in seconds while music gives it in beats.
void ApplyEffects(Mix& mix, const Echo& echo, double echoSeconds, const Reverb& reverb) {
    const int passes = mix.circular ? 4 : 1;
    if (echo.mix > 0.0 && echoSeconds > 0.0) {
        for (int c = 0; c < mix.channels; ++c) {
            // The right channel repeats a little later than the left, which widens the echoes.
            EchoLine line(echoSeconds * (c == 0 ? 1.0 : 1.07), echo.feedback);
            AddProcessed(mix.Channel(c), line, echo.mix, passes);
        }
    }
    if (reverb.mix > 0.0) {
        for (int c = 0; c < mix.channels; ++c) {
            Room room(reverb.size, c == 0 ? 0 : 23);
            AddProcessed(mix.Channel(c), room, reverb.mix, passes);
        }
    }
}

void RemoveDc(Mix& mix) {
    for (int c = 0; c < mix.channels; ++c) {
        std::vector<double>& x = mix.Channel(c);
        if (mix.circular) {
            // On a circle the mean can be taken out exactly without breaking the join.
            double mean = 0.0;
            for (double s : x) {
                mean += s;
            }
            mean /= static_cast<double>(x.size());
            for (double& s : x) {
                s -= mean;
            }
        } else {
            double previousIn = 0.0, previousOut = 0.0;
            for (double& s : x) {
                // A very low highpass: steady levels drain away while audible changes pass. It
                // starts from rest, which suits a one-shot but would leave a loop's end and start
                // mismatched.
                double out = s - previousIn + 0.9995 * previousOut;
                previousIn = s;
                previousOut = out;
                s = out;
            }
        }
    }
}

double Peak(const Mix& mix) {
    double peak = 0.0;
    for (double s : mix.left) {
        peak = std::max(peak, std::abs(s));
    }
    for (double s : mix.right) {
        peak = std::max(peak, std::abs(s));
    }
    return peak;
}

// Scales the loudest sample to peakDb and interleaves the channels. One peak covers both sides,
// which preserves the stereo balance; a peakDb of -6 puts it near 16422. Near-silence throws, as
// scaling it would divide by almost zero.
Clip Finish(Mix& mix, double peakDb, const std::string& name) {
    double peak = Peak(mix);
    if (peak < 1e-9) {
        throw std::runtime_error(name + ": the recipe renders silence");
    }
    const double scale = DbToGain(peakDb) / peak * 32767.0;
    Clip clip;
    clip.channels = mix.channels;
    clip.samples.reserve(mix.frames * static_cast<std::size_t>(mix.channels));
    for (std::size_t i = 0; i < mix.frames; ++i) {
        for (int c = 0; c < mix.channels; ++c) {
            double s = std::round(mix.Channel(c)[i] * scale);
            clip.samples.push_back(static_cast<std::int16_t>(std::clamp(s, -32767.0, 32767.0)));
        }
    }
    return clip;
}

// Upper bound on when a layer falls silent, in seconds. It assumes the latest possible scatter
// offset and counts one strum step more than the last note needs.
double LayerEnd(const Layer& layer) {
    double strumLength = layer.strum ? layer.arpStep * static_cast<double>(layer.arpSemitones.size()) : 0.0;
    return layer.at + layer.scatterSpan + strumLength + layer.dur + std::max(layer.voice.release, 0.003);
}

double TailSeconds(const Echo& echo, const Reverb& reverb) {
    double tail = 0.0;
    if (echo.mix > 0.0 && echo.time > 0.0) {
        // Counts the repeats until the echo drops to a thousandth: feedback 0.5 takes about 10, so
        // 0.2 s echoes need roughly 2.2 s. The result is capped at 4 s.
        double repeats = echo.feedback > 0.01 ? std::log(0.001) / std::log(echo.feedback) : 1.0;
        tail = std::max(tail, std::min(echo.time * (repeats + 1.0), 4.0));
    }
    if (reverb.mix > 0.0) {
        tail = std::max(tail, 0.6 + 2.4 * reverb.size);
    }
    return tail;
}

} // namespace

Clip RenderEffect(const EffectRecipe& recipe) {
    double length = recipe.length;
    // A length of zero or less means automatic: reserve room for the latest layer plus the effect
    // tail here, then trim what turned out inaudible after rendering.
    if (length <= 0.0) {
        for (const Layer& layer : recipe.layers) {
            length = std::max(length, LayerEnd(layer));
        }
        length += TailSeconds(recipe.echo, recipe.reverb) + 0.02;
    }
    const auto frames = static_cast<std::size_t>(std::llround(length * kRate));
    Mix mix(1, frames, recipe.loop);
    const double shift = std::exp2(recipe.pitchSemitones / 12.0);
    const std::uint64_t base = HashName(recipe.name);

    for (std::size_t l = 0; l < recipe.layers.size(); ++l) {
        const Layer& layer = recipe.layers[l];
        // Each layer has its own scatter generator, so changing the scatter count of one layer
        // leaves the others as they were.
        Rng scatter(base ^ (0xA5A5u + l * 7919u));
        const int count = std::max(layer.scatterCount, 1);
        const std::size_t strikes = layer.strum ? layer.arpSemitones.size() : 1;
        for (int k = 0; k < count; ++k) {
            double offset = 0.0, jitter = 1.0, velocity = layer.velocity;
            if (layer.scatterCount > 0) {
                // The three draws happen in this order for each scattered strike: time, pitch,
                // loudness. Velocity ends up between 0.55 and 1 times the layer's. A scatterCount
                // of 0 skips them and gives one exact strike.
                offset = scatter.Uniform() * layer.scatterSpan;
                jitter = std::exp2(scatter.Signed() * layer.scatterJitter / 12.0);
                velocity *= 0.55 + 0.45 * scatter.Uniform();
            }
            // A strum becomes one strike per semitone entry, each starting arpStep later and
            // ringing on its own. Without strum, a single strike receives the list and steps its
            // pitch through it.
            for (std::size_t j = 0; j < strikes; ++j) {
                const double step = layer.strum ? std::exp2(layer.arpSemitones[j] / 12.0) : 1.0;
                Strike strike;
                strike.start =
                    layer.at + offset + (layer.strum ? static_cast<double>(j) * layer.arpStep : 0.0);
                strike.gate = layer.dur;
                strike.freq = layer.voice.freq * shift * jitter * step;
                strike.freqEnd = layer.voice.freqEnd * shift * jitter * step;
                strike.velocity = velocity;
                if (!layer.strum) {
                    strike.arp = &layer.arpSemitones;
                    strike.arpStep = layer.arpStep;
                }
                // A layer that fills the whole loop becomes a drone, since an attack and release
                // would be heard at each repeat. The small tolerance absorbs rounding in the
                // duration.
                if (recipe.loop && layer.at == 0.0 && layer.scatterCount == 0 &&
                    layer.dur >= recipe.length - 1e-9) {
                    strike.droneLength = recipe.length;
                    strike.droneFade = std::clamp(layer.voice.release, 0.02, recipe.length / 2.0);
                }
                // Layer, scatter and strum indices all enter the seed, so that strikes do not
                // repeat the same noise and phases, which would add up as copies.
                strike.seed = base + l * 1000003u + static_cast<std::uint64_t>(k) * 7u + j * 65537u;
                RenderVoice(layer.voice, strike, mix);
            }
        }
    }

    ApplyEffects(mix, recipe.echo, recipe.echo.time, recipe.reverb);
    RemoveDc(mix);
    if (!recipe.loop) {
        // Cut the inaudible end of the tail, then fade the last few milliseconds to rest at zero.
        double peak = Peak(mix);
        std::size_t last = 0;
        for (std::size_t i = 0; i < mix.frames; ++i) {
            if (std::abs(mix.left[i]) > peak * 0.0015) {
                last = i;
            }
        }
        // Only automatic lengths are trimmed, to 20 ms past the last sample above 0.15 percent of
        // the peak. An explicit length is kept as the recipe gave it.
        if (recipe.length <= 0.0) {
            mix.frames = std::min(mix.frames, last + static_cast<std::size_t>(0.02 * kRate));
            mix.left.resize(mix.frames);
        }
        const auto fade = std::min<std::size_t>(static_cast<std::size_t>(0.01 * kRate), mix.frames);
        for (std::size_t i = 0; i < fade; ++i) {
            // Counts backwards from the end: the final sample is multiplied by 0 and earlier ones
            // by steadily more. Loops skip this, as it would leave a gap at the join.
            mix.left[mix.frames - 1 - i] *= static_cast<double>(i) / static_cast<double>(fade);
        }
    }
    return Finish(mix, recipe.peakDb, recipe.name);
}

// Renders a stereo loop of fixed length. trackLevels may be null; otherwise it is refilled with
// one decibel value per track, in track order.
Clip RenderMusic(const MusicRecipe& recipe, std::vector<double>* trackLevels) {
    const double secondsPerBeat = 60.0 / recipe.tempo;
    const auto frames = static_cast<std::size_t>(std::llround(recipe.Seconds() * kRate));
    Mix mix(2, frames, true);
    const std::uint64_t base = HashName(recipe.name);
    auto power = [](const Mix& m) {
        double sum = 0.0;
        for (std::size_t i = 0; i < m.frames; ++i) {
            sum += m.left[i] * m.left[i] + m.right[i] * m.right[i];
        }
        return sum;
    };
    std::vector<double> trackPower;
    for (std::size_t t = 0; t < recipe.tracks.size(); ++t) {
        const Track& track = recipe.tracks[t];
        const VoiceParams& v = track.voice;
        // Each track gets its own buffer so its power can be measured alone before it joins the
        // mix.
        Mix part(2, frames, true);
        for (std::size_t n = 0; n < track.notes.size(); ++n) {
            const TrackNote& note = track.notes[n];
            for (std::size_t k = 0; k < note.midi.size(); ++k) {
                Strike strike;
                strike.start = note.beat * secondsPerBeat;
                strike.gate = note.beats * secondsPerBeat;
                // A negative note number plays the voice's own frequency; otherwise 69 is 440 Hz
                // and each 12 doubles it, so 81 gives 880.
                strike.freq = note.midi[k] < 0 ? v.freq : 440.0 * std::exp2((note.midi[k] - 69) / 12.0);
                // Keeps the voice's glide ratio at the played pitch: a voice going from 440 to 220
                // glides from 880 to 440 when struck at 880.
                strike.freqEnd = v.freqEnd > 0.0 ? v.freqEnd * strike.freq / v.freq : 0.0;
                strike.velocity = note.velocity;
                strike.seed = base + t * 1000003u + n * 131u + k;
                RenderVoice(v, strike, part);
            }
        }
        if (trackLevels != nullptr) {
            trackPower.push_back(power(part));
        }
        for (std::size_t i = 0; i < frames; ++i) {
            mix.left[i] += part.left[i];
            mix.right[i] += part.right[i];
        }
    }
    if (trackLevels != nullptr) {
        // Levels are taken before echo and reverb, relative to the power of the summed mix: a
        // track with half that power reads about -3 dB. The tiny floors keep silence from reaching
        // a division or logarithm of zero.
        const double total = std::max(power(mix), 1e-30);
        trackLevels->clear();
        for (double p : trackPower) {
            trackLevels->push_back(10.0 * std::log10(std::max(p, 1e-30) / total));
        }
    }
    // Echo time is in beats here: at tempo 120 a beat lasts 0.5 s, so 0.75 becomes 0.375 s and the
    // echoes follow the tempo.
    ApplyEffects(mix, recipe.echo, recipe.echo.time * secondsPerBeat, recipe.reverb);
    RemoveDc(mix);
    return Finish(mix, recipe.peakDb, recipe.name);
}

} // namespace soundgen
