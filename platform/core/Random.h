#pragma once
// The one seeded random source. Given the same seed and the same calls, the draws are the same on every
// machine (no standard-library distributions). Tests can script the draws.
#include <cstdint>
#include <deque>
#include <initializer_list>

namespace cv {

class Random {
public:
    static void Seed(uint64_t seed);
    static uint64_t CurrentSeed();

    // a..b, both ends included; returns a when b <= a.
    static int Range(int a, int b);
    // a..b for what only shows (a line the hero says): a scripted draw is taken as by every draw, else it
    // comes from a stream of its own, seeded with the source, so that the world draws the same whether it
    // was called or not. Not counted in DrawCount.
    static int RangeApart(int a, int b);
    // From a up to but not including b; returns a when b <= a.
    static int RangeExclusive(int a, int b);
    // A real number from a to b, both ends included.
    static float RangeFloat(float a, float b);
    static double Value01(); // 0..1 inclusive
    // A whole number drawn uniformly from 0..99 succeeds when it is below rate.
    static bool IsChance(int rate);

    // Scripted draws: each next integer or real draw returns the next value (clamped into the asked range).
    static void Script(std::initializer_list<double> values);
    static void ScriptAppend(double value);
    static void ClearScript();
    static std::size_t ScriptedLeft();
    static uint64_t DrawCount();

private:
    static uint64_t NextBits();
};

} // namespace cv
