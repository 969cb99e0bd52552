/*
 * Produces repeatable draws from a single state shared by the whole program. A draw first looks at
 * the script queue and falls back to generated bits when that is empty. One seed fills both the
 * main xoshiro256** generator and the separate stream of RangeApart. A draw made before any call
 * to Seed seeds the source with 1.
 */
#include "platform/core/Random.h"

#include <algorithm>
#include <cmath>

namespace cv {
namespace {

struct RandomState {
    uint64_t s[4] = {};
    uint64_t seed = 1;
    std::deque<double> script;
    uint64_t draws = 0;
    uint64_t apart = 0; // the stream of RangeApart
};

RandomState& State() {
    static RandomState state = [] {
        RandomState r;
        return r;
    }();
    return state;
}

// Advances x itself, so repeated calls on the same variable walk through one sequence.
uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

bool seeded = false;

void EnsureSeeded() {
    if (!seeded)
        Random::Seed(1);
}

bool TakeScripted(double& out) {
    RandomState& r = State();
    if (r.script.empty())
        return false;
    out = r.script.front();
    r.script.pop_front();
    return true;
}

} // namespace

void Random::Seed(uint64_t seed) {
    RandomState& r = State();
    r.seed = seed;
    uint64_t x = seed;
    for (auto& word : r.s)
        word = SplitMix(x);
    // Taken as the fifth word of the same chain, so one seed fixes both streams. The script and
    // the draw count are not reset by seeding.
    r.apart = SplitMix(x);
    seeded = true;
}

uint64_t Random::CurrentSeed() { return State().seed; }

uint64_t Random::NextBits() {
    EnsureSeeded();
    RandomState& r = State();
    // xoshiro256**
    uint64_t result = Rotl(r.s[1] * 5, 7) * 9;
    uint64_t t = r.s[1] << 17;
    r.s[2] ^= r.s[0];
    r.s[3] ^= r.s[1];
    r.s[1] ^= r.s[2];
    r.s[0] ^= r.s[3];
    r.s[2] ^= t;
    r.s[3] = Rotl(r.s[3], 45);
    return result;
}

int Random::Range(int a, int b) {
    State().draws++;
    if (b <= a) {
        double ignored;
        TakeScripted(ignored); // a scripted draw is still consumed, so scripts line up with calls
        return a;
    }
    double scripted;
    // Rounded first, then clamped: a scripted 7.6 in Range(1, 6) becomes 8 and then 6.
    if (TakeScripted(scripted))
        return static_cast<int>(std::clamp<double>(std::round(scripted), a, b));
    // Widened to 64 bits before subtracting, because b - a can overflow int. For 1..6 the span is
    // 6 and the limit is UINT64_MAX - 3, a multiple of 6, so each remainder has equally many draws
    // below it.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a) + 1;
    // Rejection keeps every value equally likely.
    uint64_t limit = UINT64_MAX - (UINT64_MAX % span);
    uint64_t x;
    do
        x = NextBits();
    while (x >= limit);
    return static_cast<int>(a + static_cast<int64_t>(x % span));
}

int Random::RangeApart(int a, int b) {
    EnsureSeeded();
    double scripted;
    if (TakeScripted(scripted))
        return b <= a ? a : static_cast<int>(std::clamp<double>(std::round(scripted), a, b));
    if (b <= a)
        return a;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a) + 1;
    uint64_t limit = UINT64_MAX - (UINT64_MAX % span);
    uint64_t x;
    do
        x = SplitMix(State().apart);
    while (x >= limit);
    return static_cast<int>(a + static_cast<int64_t>(x % span));
}

int Random::RangeExclusive(int a, int b) {
    if (b <= a) {
        State().draws++;
        double ignored;
        TakeScripted(ignored);
        return a;
    }
    // Range counts the draw and takes the scripted value, so neither is done here.
    return Range(a, b - 1);
}

double Random::Value01() {
    State().draws++;
    double scripted;
    if (TakeScripted(scripted))
        return std::clamp(scripted, 0.0, 1.0);
    // The shift leaves 53 bits, 0 to 2^53 - 1, and the divisor is 2^53 - 1, so both 0 and 1 can
    // come out.
    return static_cast<double>(NextBits() >> 11) * (1.0 / 9007199254740991.0);
}

float Random::RangeFloat(float a, float b) {
    State().draws++;
    double scripted;
    // The ends are put in order because clamp needs low <= high, while a may be above b here.
    if (TakeScripted(scripted))
        return static_cast<float>(std::clamp<double>(scripted, std::min(a, b), std::max(a, b)));
    double u = static_cast<double>(NextBits() >> 11) * (1.0 / 9007199254740991.0);
    return static_cast<float>(a + (static_cast<double>(b) - a) * u);
}

// A rate of 0 or less never succeeds and 100 or more always does, scripted draws included, since
// Range clamps them to 0..99.
bool Random::IsChance(int rate) { return Range(0, 99) < rate; }

void Random::Script(std::initializer_list<double> values) {
    State().script.assign(values.begin(), values.end());
}
void Random::ScriptAppend(double value) { State().script.push_back(value); }
void Random::ClearScript() { State().script.clear(); }
std::size_t Random::ScriptedLeft() { return State().script.size(); }
uint64_t Random::DrawCount() { return State().draws; }

} // namespace cv
