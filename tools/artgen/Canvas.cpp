/*
 * Provides the colour arithmetic, pixel images and repeatable pseudo-random values for drawing
 * pixel art in code. Colour changes go from RGB to hue, saturation and value and back, keeping
 * alpha, and a ramp is five such shades of one base. Images hold RGBA pixels row by row; drawing
 * changes them in place, while scaling, flipping and cropping return new ones. The outline step
 * combines both halves, deriving its ink from neighbouring pixels. The hashes and noise depend on
 * their arguments alone, whereas Rng carries state, so the order of its calls matters.
 */
#include "Canvas.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/core/Hex.h"

namespace artgen {

namespace {

// Hue is in degrees, the other two run from 0 to 1. Values may leave these ranges between the
// conversions; FromHsv brings them back.
struct Hsv {
    double h, s, v;
};

Hsv ToHsv(Rgba c) {
    double r = c.r / 255.0, g = c.g / 255.0, b = c.b / 255.0;
    double mx = std::max({r, g, b}), mn = std::min({r, g, b}), d = mx - mn;
    double h = 0;
    if (d > 1e-9) {
        // Adding 6 before the remainder keeps hues just below red positive: (255, 0, 128) gives
        // -0.502 + 6 = 5.498, or about 330 degrees. Greys skip this and keep hue 0.
        if (mx == r)
            h = 60.0 * std::fmod((g - b) / d + 6.0, 6.0);
        else if (mx == g)
            h = 60.0 * ((b - r) / d + 2.0);
        else
            h = 60.0 * ((r - g) / d + 4.0);
    }
    return {h, mx > 1e-9 ? d / mx : 0.0, mx};
}

uint8_t ToByte(double v) { return uint8_t(std::clamp(std::lround(v * 255.0), 0L, 255L)); }

// Wraps the hue once, so it must be at least -360. k is the strongest channel's share, x the
// second's, and m lifts all three to the wanted value. For hue 90 at full saturation and value, k
// = 1, x = 0.5 and m = 0, which gives (128, 255, 0).
Rgba FromHsv(Hsv c, uint8_t a) {
    double h = std::fmod(c.h + 360.0, 360.0), s = std::clamp(c.s, 0.0, 1.0), v = std::clamp(c.v, 0.0, 1.0);
    double k = v * s, x = k * (1 - std::fabs(std::fmod(h / 60.0, 2.0) - 1)), m = v - k;
    double r = 0, g = 0, b = 0;
    int sector = int(h / 60.0) % 6;
    switch (sector) {
    case 0:
        r = k, g = x;
        break;
    case 1:
        r = x, g = k;
        break;
    case 2:
        g = k, b = x;
        break;
    case 3:
        g = x, b = k;
        break;
    case 4:
        r = x, b = k;
        break;
    default:
        r = k, b = x;
        break;
    }
    return {ToByte(r + m), ToByte(g + m), ToByte(b + m), a};
}

// Move a hue toward a target hue by at most `step` degrees.
double HueToward(double h, double target, double step) {
    // The signed shortest way round the circle, from -180 to 180. From 10 to 250 it is -120, so
    // the hue goes down through 0; a result such as -6 is left for FromHsv to wrap.
    double d = std::fmod(target - h + 540.0, 360.0) - 180.0;
    if (std::fabs(d) < step)
        return target;
    return h + (d > 0 ? step : -step);
}

} // namespace

// Accepts # with six or eight hex digits and throws on everything else. Without the last two
// digits alpha stays at 255.
Rgba ParseHexColor(const std::string& text) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#')
        throw std::runtime_error("bad colour '" + text + "'");
    uint8_t v[4] = {0, 0, 0, 255};
    for (size_t i = 1, k = 0; i < text.size(); i += 2, ++k) {
        int hi = cv::HexDigitValue(text[i]), lo = cv::HexDigitValue(text[i + 1]);
        if (hi < 0 || lo < 0)
            throw std::runtime_error("bad colour '" + text + "'");
        v[k] = uint8_t(hi * 16 + lo);
    }
    return {v[0], v[1], v[2], v[3]};
}

// t must lie between 0 (a) and 1 (b); beyond that the result may not fit a byte and would wrap.
// Alpha is mixed like the other channels.
Rgba Mix(Rgba a, Rgba b, double t) {
    auto lerp = [t](uint8_t x, uint8_t y) { return uint8_t(std::lround(x + (y - x) * t)); };
    return {lerp(a.r, b.r), lerp(a.g, b.g), lerp(a.b, b.b), lerp(a.a, b.a)};
}

Rgba Shade(Rgba c, double amount) {
    Hsv h = ToHsv(c);
    if (amount < 0) {
        // Shadows drift toward blue-violet and gain saturation, the usual 16-bit ramp.
        double t = -amount;
        // Near-greys keep their hue, as theirs says little about the colour.
        if (h.s > 0.06)
            h.h = HueToward(h.h, 250.0, 16.0 * t);
        h.s = std::min(1.0, h.s + 0.10 * t);
        h.v *= 1.0 - 0.26 * t;
    } else {
        double t = amount;
        if (h.s > 0.06)
            h.h = HueToward(h.h, 55.0, 10.0 * t);
        h.s = std::max(0.0, h.s - 0.13 * t);
        // Moves part of the way to full brightness: 0.5 becomes 0.5 + 0.225 + 0.04 = 0.765 at t =
        // 1. At t = 2 it would be 1.03, which FromHsv clamps.
        h.v = h.v + (1.0 - h.v) * 0.45 * t + 0.04 * t;
    }
    return FromHsv(h, c.a);
}

Rgba RotateHue(Rgba c, double degrees) {
    Hsv h = ToHsv(c);
    h.h += degrees;
    return FromHsv(h, c.a);
}

Rgba Desaturate(Rgba c, double amount) {
    Hsv h = ToHsv(c);
    // Value is kept, so full desaturation gives a grey as bright as the strongest channel: (200,
    // 100, 50) becomes (200, 200, 200).
    h.s *= 1.0 - std::clamp(amount, 0.0, 1.0);
    return FromHsv(h, c.a);
}

double Luma(Rgba c) { return (0.299 * c.r + 0.587 * c.g + 0.114 * c.b) / 255.0; }

Ramp MakeRamp(Rgba base) {
    return {Shade(base, -2.0), Shade(base, -1.0), base, Shade(base, 1.0), Shade(base, 2.0)};
}

Image::Image(int w_, int h_, Rgba fill) : w(w_), h(h_), px(size_t(w_) * h_, fill) {}

void Image::Blend(int x, int y, Rgba c) {
    if (!Inside(x, y) || c.a == 0)
        return;
    Rgba& d = px[size_t(y) * w + x];
    // An opaque source or an empty target needs no mixing; copying also keeps the source's exact
    // colour and alpha.
    if (c.a == 255 || d.a == 0) {
        d = c;
        return;
    }
    // Colours are stored without alpha multiplied in, so the weighted sum is divided by the
    // resulting alpha. 200 at alpha 128 over an opaque 100 gives 150.
    double sa = c.a / 255.0, da = d.a / 255.0, oa = sa + da * (1 - sa);
    auto ch = [&](uint8_t s, uint8_t dd) { return uint8_t(std::lround((s * sa + dd * da * (1 - sa)) / oa)); };
    d = {ch(c.r, d.r), ch(c.g, d.g), ch(c.b, d.b), uint8_t(std::lround(oa * 255))};
}

void Image::FillRect(int x, int y, int rw, int rh, Rgba c) {
    for (int j = y; j < y + rh; ++j)
        for (int i = x; i < x + rw; ++i)
            Set(i, j, c);
}

void Image::Blit(const Image& src, int dx, int dy) {
    for (int y = 0; y < src.h; ++y)
        for (int x = 0; x < src.w; ++x)
            Blend(dx + x, dy + y, src.Get(x, y));
}

Image Image::ScaledNearest(int f) const {
    Image out(w * f, h * f);
    for (int y = 0; y < out.h; ++y)
        for (int x = 0; x < out.w; ++x)
            out.px[size_t(y) * out.w + x] = px[size_t(y / f) * w + x / f];
    return out;
}

Image Image::FlippedX() const {
    Image out(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            out.px[size_t(y) * w + x] = px[size_t(y) * w + (w - 1 - x)];
    return out;
}

Image Image::Cropped(int x0, int y0, int cw, int ch) const {
    Image out(cw, ch);
    for (int y = 0; y < ch; ++y)
        for (int x = 0; x < cw; ++x)
            out.Set(x, y, Get(x0 + x, y0 + y));
    return out;
}

void OutlineSilhouette(Image& img, const Rgba* fixed) {
    const Rgba ink{18, 10, 26, 255};
    // Neighbours are read from this copy. Reading the image being drawn would take fresh outline
    // pixels for silhouette and let the outline spread.
    Image src = img;
    for (int y = 0; y < img.Height(); ++y) {
        for (int x = 0; x < img.Width(); ++x) {
            if (src.Get(x, y).a >= 128)
                continue;
            Rgba best{};
            // Above the highest possible luma of 1, so it marks that no solid neighbour was found.
            double bestLuma = 2.0;
            const int dx[4] = {1, -1, 0, 0}, dy[4] = {0, 0, 1, -1};
            for (int k = 0; k < 4; ++k) {
                Rgba n = src.Get(x + dx[k], y + dy[k]);
                if (n.a < 128)
                    continue;
                double l = Luma(n);
                // The darkest of the four direct neighbours sets the outline colour; diagonal ones
                // are not looked at.
                if (l < bestLuma)
                    bestLuma = l, best = n;
            }
            if (bestLuma > 1.5)
                continue;
            Rgba o = fixed ? *fixed : Mix(Shade(best, -2.0), ink, 0.7);
            o.a = 255;
            img.Set(x, y, o);
        }
    }
}

// Each step can be undone in 32 bits, so different inputs give different results; 0 stays 0.
uint32_t Hash32(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    x *= 0x846ca68bu;
    x ^= x >> 16;
    return x;
}

uint32_t HashString(const std::string& s) {
    uint32_t h = 2166136261u;
    for (unsigned char c : s)
        h = (h ^ c) * 16777619u;
    return Hash32(h);
}

double Hash01(uint32_t a, uint32_t b, uint32_t c) {
    return Hash32(a * 0x9e3779b1u ^ Hash32(b + 0x85ebca6bu) ^ Hash32(c * 0xc2b2ae35u + 7u)) / 4294967296.0;
}

double PeriodicNoise(double x, int period, uint32_t seed) {
    double fx = std::floor(x);
    int i0 = int(fx), i1 = i0 + 1;
    // Makes the noise repeat without a seam: with period 8, point 8 uses the value of point 0, and
    // -1 that of 7. The period must be above 0.
    auto wrap = [period](int i) { return uint32_t(((i % period) + period) % period); };
    double t = x - fx;
    // Flattens the slope at whole positions, so neighbouring spans join without a kink.
    t = t * t * (3 - 2 * t);
    double a = Hash01(wrap(i0), seed), b = Hash01(wrap(i1), seed);
    return a + (b - a) * t;
}

double Bayer4(int x, int y) {
    static const int m[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    // The half step keeps thresholds between 1/32 and 31/32, so 0 lies below and 1 above all of
    // them.
    return (m[y & 3][x & 3] + 0.5) / 16.0;
}

// A state of 0 would stay 0 for good, so the generator needs a non-zero seed.
uint32_t Rng::Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}

double Rng::Uniform(double lo, double hi) { return lo + (hi - lo) * (Next() / 4294967296.0); }

// Both ends are included: for 2 to 5 it is 2 plus a remainder of 0 to 3. An empty or single-value
// range returns lo without using up a draw, so later values do not shift.
int Rng::Range(int lo, int hi) { return hi <= lo ? lo : lo + int(Next() % uint32_t(hi - lo + 1)); }

} // namespace artgen
