#pragma once
// Colours, ramps and the RGBA canvas every generator draws on.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace artgen {

struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Rgba&) const = default;
};

// "#rrggbb" or "#rrggbbaa"; throws std::runtime_error on anything else.
Rgba ParseHexColor(const std::string& text);
Rgba Mix(Rgba a, Rgba b, double t);
Rgba Shade(Rgba c, double amount); // amount < 0 darkens toward cool, > 0 lightens toward warm
Rgba RotateHue(Rgba c, double degrees);
Rgba Desaturate(Rgba c, double amount);
double Luma(Rgba c);

// Five steps from deepest shadow to brightest highlight; index 2 is the base colour.
using Ramp = std::array<Rgba, 5>;
Ramp MakeRamp(Rgba base);

class Image {
public:
    Image() = default;
    Image(int w, int h, Rgba fill = {});
    int Width() const { return w; }
    int Height() const { return h; }
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }
    Rgba Get(int x, int y) const { return Inside(x, y) ? px[size_t(y) * w + x] : Rgba{}; }
    void Set(int x, int y, Rgba c) {
        if (Inside(x, y))
            px[size_t(y) * w + x] = c;
    }
    void Blend(int x, int y, Rgba c); // source-over
    void FillRect(int x, int y, int rw, int rh, Rgba c);
    void Blit(const Image& src, int dx, int dy); // source-over
    Image ScaledNearest(int factor) const;
    Image FlippedX() const;
    Image Cropped(int x, int y, int cw, int ch) const;
    const std::vector<Rgba>& Pixels() const { return px; }

private:
    int w = 0, h = 0;
    std::vector<Rgba> px;
};

// A 1 px outline around every opaque region, drawn into transparent pixels: a dark tone of the
// neighbouring colour, which reads better at phone size than pure black.
void OutlineSilhouette(Image& img, const Rgba* fixed = nullptr);

// Deterministic hashing and noise: the same sources must give the same bytes.
uint32_t Hash32(uint32_t x);
uint32_t HashString(const std::string& s);
double Hash01(uint32_t a, uint32_t b = 0, uint32_t c = 0);
// Smooth value noise that repeats every `period` units along x.
double PeriodicNoise(double x, int period, uint32_t seed);
// 4x4 ordered dither threshold in [0,1).
double Bayer4(int x, int y);

class Rng {
public:
    explicit Rng(uint32_t seed) : state(seed ? seed : 0x9e3779b9u) {}
    uint32_t Next();
    double Uniform(double lo, double hi);
    int Range(int lo, int hi); // inclusive
private:
    uint32_t state;
};

} // namespace artgen
