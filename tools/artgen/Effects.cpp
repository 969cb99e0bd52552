// Effect animations, projectiles, the hero's power-up overlays, the boss effect pictures and the
// weather particles, painted from the parametric recipes in fx/effects.txt. An animated effect "X" with
// n frames is written as texture/fx/X_1 .. X_n, and texture/fx/effects.csv lists every effect with its
// frame count and frame time so the effect templates can play them at the right speed.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "Generators.h"

namespace artgen {

namespace {

constexpr double kPi = 3.14159265358979323846;

// One recipe line. Sizes are in art pixels, before the enlargement in GenerateEffects; angle is in
// degrees, and seconds is the time of one frame.
struct Fx {
    std::string name, kind, folder = "texture/fx/";
    int frames = 1, w = 32, h = 32;
    double seconds = 0.1, angle = 0;
    std::vector<Rgba> colors;
    uint32_t seed = 1;
    int count = 8;
    bool single = false; // write NAME instead of NAME_1
};

// Order matters, because the painters pick colours by index. A bad colour is rethrown with the
// rule's position in front, so the message leads back to the recipe line.
std::vector<Rgba> ParseColors(const std::string& list, const std::string& where) {
    std::vector<Rgba> out;
    std::stringstream ss(list);
    std::string c;
    while (std::getline(ss, c, ',')) {
        try {
            out.push_back(ParseHexColor(c));
        } catch (const std::exception& e) {
            throw std::runtime_error(where + ": " + e.what());
        }
    }
    return out;
}

// The first word is the name and the rest are key=value pairs in any order. A repeated key
// overwrites the earlier value, and an unknown key stops the run rather than being ignored.
std::vector<Fx> LoadFx(const std::filesystem::path& file) {
    std::vector<Fx> out;
    for (const auto& line : ReadRules(file)) {
        if (line.keyword != "effect")
            throw std::runtime_error(line.where + ": expected 'effect NAME key=value...'");
        Fx fx;
        fx.name = line.words.at(0);
        for (size_t i = 1; i < line.words.size(); ++i) {
            const std::string& w = line.words[i];
            size_t eq = w.find('=');
            if (eq == std::string::npos)
                throw std::runtime_error(line.where + ": expected key=value, got " + w);
            std::string k = w.substr(0, eq), v = w.substr(eq + 1);
            if (k == "kind")
                fx.kind = v;
            else if (k == "frames")
                fx.frames = std::stoi(v);
            else if (k == "size") {
                // "48x16" gives 48 by 16; a lone "24" has no x and gives a 24 by 24 square.
                size_t x = v.find('x');
                fx.w = std::stoi(v.substr(0, x));
                fx.h = x == std::string::npos ? fx.w : std::stoi(v.substr(x + 1));
            } else if (k == "seconds")
                fx.seconds = std::stod(v);
            else if (k == "angle")
                fx.angle = std::stod(v);
            else if (k == "colors")
                fx.colors = ParseColors(v, line.where);
            else if (k == "seed")
                fx.seed = uint32_t(std::stoul(v));
            else if (k == "count")
                fx.count = std::stoi(v);
            else if (k == "folder")
                fx.folder = v.back() == '/' ? v : v + "/";
            else if (k == "single")
                fx.single = v == "1";
            else
                throw std::runtime_error(line.where + ": unknown key '" + k + "'");
        }
        if (fx.colors.empty())
            throw std::runtime_error(line.where + ": colors= needed");
        // PaintFrame indexes C[0] to C[3] without checking, so short lists are padded with their
        // last colour: A,B becomes A,B,B,B. The empty check has to come first, since back() needs
        // an element.
        while (fx.colors.size() < 4)
            fx.colors.push_back(fx.colors.back());
        out.push_back(fx);
    }
    return out;
}

// Drawing helpers on the art canvas (no wrap).
void Disc(Image& img, double cx, double cy, double r, Rgba c) {
    // Coverage is tested at pixel centres, hence the 0.5. A disc at (8, 8) with radius 1 covers
    // the four pixels around that corner, each at squared distance 0.5.
    for (int y = int(cy - r - 1); y <= int(cy + r + 1); ++y)
        for (int x = int(cx - r - 1); x <= int(cx + r + 1); ++x) {
            double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
            if (dx * dx + dy * dy <= r * r)
                img.Blend(x, y, c);
        }
}

// r is the outer radius and the thickness grows inward. An sy below 1 flattens the ring: dividing
// dy by 0.35 makes a pixel 3.5 below the centre count as 10 away.
void Ring(Image& img, double cx, double cy, double r, double thick, Rgba c, double sy = 1.0) {
    for (int y = int(cy - r - 2); y <= int(cy + r + 2); ++y)
        for (int x = int(cx - r - 2); x <= int(cx + r + 2); ++x) {
            double dx = x + 0.5 - cx, dy = (y + 0.5 - cy) / sy;
            double d = std::sqrt(dx * dx + dy * dy);
            if (d <= r && d >= r - thick)
                img.Blend(x, y, c);
        }
}

void Line(Image& img, double x0, double y0, double x1, double y1, double thick, Rgba c) {
    // One step per pixel along the longer axis keeps samples at most a pixel apart, so the line
    // has no gaps. The minimum of 1 avoids dividing by zero when both ends coincide. Thick lines
    // stamp overlapping discs, so a translucent colour builds up beyond its own alpha.
    int steps = std::max(1, int(std::ceil(std::max(std::fabs(x1 - x0), std::fabs(y1 - y0)))));
    for (int s = 0; s <= steps; ++s) {
        double t = double(s) / steps;
        double x = x0 + (x1 - x0) * t, y = y0 + (y1 - y0) * t;
        if (thick <= 1)
            img.Blend(int(std::floor(x)), int(std::floor(y)), c);
        else
            Disc(img, x, y, thick / 2, c);
    }
}

void Star(Image& img, double cx, double cy, double r, Rgba c) {
    Line(img, cx - r, cy, cx + r, cy, 1, c);
    Line(img, cx, cy - r, cx, cy + r, 1, c);
    img.Blend(int(cx), int(cy), Rgba{255, 255, 255, 255});
}

// Scales the alpha the colour already has and truncates: 0.5 of 255 gives 127. The clamp keeps the
// result inside a byte.
Rgba Fade(Rgba c, double a) {
    c.a = uint8_t(std::clamp(a, 0.0, 1.0) * c.a);
    return c;
}

// Pixel-art fading: drop pixels on an ordered pattern instead of blending, so edges stay crisp.
void DitherFade(Image& img, double keep) {
    // Thresholds stay below 1, so a keep of 1 or more removes nothing. A caller passing 1.2 - t
    // therefore leaves the frame whole until t passes 0.2; with four frames keep runs 1.075,
    // 0.825, 0.575, 0.325.
    for (int y = 0; y < img.Height(); ++y)
        for (int x = 0; x < img.Width(); ++x)
            if (Bayer4(x, y) >= keep)
                img.Set(x, y, {});
}

// Paints frame f, counted from 0, onto a fresh canvas; no state is carried over from the frame
// before. The kind selects one branch, and motion comes from t, the progress through the
// animation, or from f directly.
Image PaintFrame(const Fx& fx, int f) {
    Image img(fx.w, fx.h);
    // Frame centres from just after 0 to just before 1: the last frame still shows something.
    double t = (f + 0.5) / fx.frames;
    // R stops one pixel short of the nearer edge, which leaves room for an outline: a 32 by 32
    // canvas gives 15.
    double cx = fx.w / 2.0, cy = fx.h / 2.0, R = std::min(fx.w, fx.h) / 2.0 - 1;
    const auto& C = fx.colors;
    // The seed leaves out f, so every frame draws the same random numbers and a particle keeps its
    // identity while t moves it. Within a branch the number and order of draws must not depend on
    // t or f, or particles would jump between frames.
    Rng rng(fx.seed * 977u + 13u);
    const std::string& k = fx.kind;
    if (k == "burst") {
        double r = R * (0.3 + 0.7 * t);
        Ring(img, cx, cy, r, std::max(1.0, 3 * (1 - t)), C[2]);
        for (int i = 0; i < fx.count; ++i) {
            // Odd rays are shorter and thinner. With count 8 and angle 0, ray 0 points right at
            // full length and ray 1 sits at 45 degrees with 0.7 of it.
            double a = 2 * kPi * i / fx.count + fx.angle * kPi / 180, len = r * (i % 2 ? 0.7 : 1.0);
            Line(img, cx + std::cos(a) * r * 0.3, cy + std::sin(a) * r * 0.3, cx + std::cos(a) * len,
                 cy + std::sin(a) * len, i % 2 ? 1 : 2, C[1]);
        }
        Disc(img, cx, cy, R * 0.35 * (1 - t) + 1, C[0]);
        DitherFade(img, 1.2 - t);
    } else if (k == "streak") {
        double a = fx.angle * kPi / 180, len = R * (0.5 + 0.5 * t);
        for (int i = -2; i <= 2; ++i) {
            // Five parallel strokes, shifted along the normal of the direction. The outermost lie
            // 5 pixels off the middle one and have 60% of its length.
            double off = i * 2.5;
            double ox = -std::sin(a) * off, oy = std::cos(a) * off, l = len * (1 - std::abs(i) * 0.2);
            Line(img, cx - std::cos(a) * l + ox, cy - std::sin(a) * l + oy, cx + std::cos(a) * l + ox,
                 cy + std::sin(a) * l + oy, i == 0 ? 2 : 1, i == 0 ? C[0] : C[1]);
        }
        Disc(img, cx, cy, 3 * (1 - t) + 1, C[2]);
        DitherFade(img, 1.2 - t);
    } else if (k == "ghost") {
        // The body rises from 0.4 R below the centre to 0.5 R above it as t goes from 0 to 1.
        double y = cy + R * 0.4 - t * R * 0.9, s = R * 0.45;
        Disc(img, cx, y, s, C[0]);
        for (int i = 0; i < 4; ++i)
            Disc(img, cx - s + s * 0.66 * i + s * 0.33, y + s * 0.9, s * 0.33, C[0]);
        img.FillRect(int(cx - s), int(y), int(2 * s), int(s * 0.9), C[0]);
        Disc(img, cx - s * 0.35, y - s * 0.1, s * 0.16 + 0.5, C[2]);
        Disc(img, cx + s * 0.35, y - s * 0.1, s * 0.16 + 0.5, C[2]);
        for (int i = 0; i < 5; ++i)
            Star(img, rng.Uniform(2, fx.w - 3), rng.Uniform(cy, fx.h - 3) - t * 8, 1, C[1]);
        // Outline first, dither second: the outline fills transparent pixels next to painted ones,
        // so holes left by an earlier dither would be filled with outline colour. The other
        // branches that use both keep this order.
        OutlineSilhouette(img);
        DitherFade(img, 1.25 - t);
    } else if (k == "explosion") {
        // The square root makes the blast grow fast and then slow down: at t = 0.25 the radius is
        // already 0.625 R, well past a quarter of the way.
        double r = R * (0.25 + 0.75 * std::sqrt(t));
        for (int i = 0; i < fx.count; ++i) {
            double a = rng.Uniform(0, 2 * kPi), d = rng.Uniform(0.2, 0.75) * r;
            Disc(img, cx + std::cos(a) * d, cy + std::sin(a) * d, r * rng.Uniform(0.25, 0.45),
                 t > 0.55 ? C[3] : C[2]);
        }
        Disc(img, cx, cy, r * 0.65, t > 0.7 ? C[3] : C[1]);
        Disc(img, cx, cy, r * 0.35 * (1 - t) + 0.5, C[0]);
        for (int i = 0; i < fx.count; ++i) {
            // Sparks start at the edge of the blast and run ahead of it, up to 1.2 r at the end.
            double a = 2 * kPi * i / fx.count + 0.3, d = r * (1.0 + 0.2 * t);
            img.Blend(int(cx + std::cos(a) * d), int(cy + std::sin(a) * d), C[1]);
        }
        OutlineSilhouette(img);
        DitherFade(img, 1.3 - t);
    } else if (k == "heal") {
        for (int i = 0; i < fx.count; ++i) {
            // Each plus sign has its own speed, so over the animation it climbs between 30% and
            // 60% of the canvas height.
            double x = rng.Uniform(3, fx.w - 4), y0 = rng.Uniform(cy, fx.h - 3), sp = rng.Uniform(0.5, 1.0);
            double y = y0 - t * fx.h * 0.6 * sp;
            Rgba c = i % 3 ? C[0] : C[1];
            img.FillRect(int(x) - 1, int(y), 3, 1, c);
            img.FillRect(int(x), int(y) - 1, 1, 3, c);
        }
        Ring(img, cx, fx.h - 6, R * (0.4 + 0.6 * t), 1.5, C[2], 0.35);
        OutlineSilhouette(img);
        DitherFade(img, 1.3 - t);
    } else if (k == "dust") {
        for (int i = 0; i < 5; ++i) {
            // side runs from -2 to 2, so the puffs part from the middle: the outer ones go from 6
            // pixels off centre towards 26.
            double side = i - 2;
            Disc(img, cx + side * (3 + 10 * t), fx.h - 5 - std::fabs(side) * t * 2,
                 2.5 + 3 * t - std::fabs(side) * 0.3, i % 2 ? C[0] : C[1]);
        }
        OutlineSilhouette(img);
        DitherFade(img, 1.2 - t);
    } else if (k == "lightning") {
        double x = cx;
        std::vector<std::pair<double, double>> pts;
        // Unlike rng, this generator is seeded with the frame as well, so the bolt takes a new
        // path in each frame and flickers.
        Rng bolt(fx.seed + uint32_t(f) * 31u);
        for (double y = 0; y < fx.h - 4; y += 6) {
            pts.push_back({x, y});
            x = std::clamp(x + bolt.Uniform(-5, 5), 4.0, fx.w - 5.0);
        }
        // The path wanders, but the last point returns to cx so that the bolt always meets the
        // impact disc below.
        pts.push_back({cx, fx.h - 4.0});
        for (size_t i = 1; i < pts.size(); ++i) {
            Line(img, pts[i - 1].first, pts[i - 1].second, pts[i].first, pts[i].second, 4, C[2]);
            Line(img, pts[i - 1].first, pts[i - 1].second, pts[i].first, pts[i].second, 2, C[0]);
            if (i % 3 == 0) {
                double bx = pts[i].first + bolt.Uniform(-8, 8);
                Line(img, pts[i].first, pts[i].second, bx, pts[i].second + 6, 1, C[1]);
            }
        }
        Disc(img, cx, fx.h - 5, 5 * (1 - t) + 2, C[1]);
        DitherFade(img, 1.3 - t);
    } else if (k == "rays") {
        // The whole figure makes a quarter turn over the animation; the stars share rot and turn
        // along with the rays.
        double rot = t * kPi / 2;
        for (int i = 0; i < fx.count; ++i) {
            double a = 2 * kPi * i / fx.count + rot;
            Line(img, cx, cy, cx + std::cos(a) * R, cy + std::sin(a) * R, 3, Fade(C[1], 0.6));
        }
        Disc(img, cx, cy, R * 0.35, Fade(C[2], 0.8));
        for (int i = 0; i < 6; ++i) {
            double a = rng.Uniform(0, 2 * kPi), d = rng.Uniform(0.3, 0.9) * R;
            Star(img, cx + std::cos(a + rot) * d, cy + std::sin(a + rot) * d, (i + f) % 2 ? 2 : 1, C[0]);
        }
        // The frame stays whole until t reaches 0.8, then keep falls from 1 to 0 over the last
        // fifth: t = 0.9 keeps about half of the pixels.
        DitherFade(img, t < 0.8 ? 1.1 : (1 - t) * 5);
    } else if (k == "debris") {
        for (int i = 0; i < fx.count; ++i) {
            // y grows downward, so -kPi / 2 points up and the pieces fly out in a fan around it.
            double a = -kPi / 2 + rng.Uniform(-1.3, 1.3), sp = rng.Uniform(0.5, 1.0) * R;
            // The t * t term acts as gravity. A piece thrown straight up at full speed is 0.4 R
            // above its start at t = 0.5 and has sunk back to 0.2 R above it at t = 1.
            double x = cx + std::cos(a) * sp * t * 1.4,
                   y = cy + 4 + std::sin(a) * sp * t * 1.4 + t * t * R * 1.2;
            int s = rng.Range(2, 4);
            img.FillRect(int(x), int(y), s, s - 1, C[i % 3]);
        }
        Disc(img, cx, cy + 4, R * 0.5 * (1 - t) + 1, Fade(C[3], 0.8));
        OutlineSilhouette(img);
        DitherFade(img, 1.3 - t);
    } else if (k == "aura") {
        for (int i = 0; i < 3; ++i) {
            // Three rings a third of a cycle apart; fmod sends one that reaches the top back to
            // the bottom. At t = 0.5 they stand at 0.5, 0.83 and 0.17 of the climb.
            double p = std::fmod(t + i / 3.0, 1.0);
            Ring(img, cx, fx.h - 6 - p * (fx.h - 14), R * (0.9 - 0.3 * p), 2, Fade(C[i % 2], 1.0 - p * 0.5),
                 0.35);
        }
        for (int i = 0; i < fx.count; ++i) {
            // Stars rise and wrap around the height. Adding 2 * fx.h keeps the argument of fmod
            // positive, as at most 1.2 heights are taken away; a negative one would give a
            // negative y.
            double x = rng.Uniform(4, fx.w - 5),
                   y = std::fmod(rng.Uniform(0, fx.h) - t * fx.h * 1.2 + 2 * fx.h, fx.h);
            Star(img, x, y, 1, C[2]);
        }
        DitherFade(img, t < 0.8 ? 1.1 : (1 - t) * 5);
    } else if (k == "slash") {
        // The arc opens to its full 162 degrees once t reaches 0.6, and stays there while the
        // dither thins it.
        double a0 = fx.angle * kPi / 180, sweep = kPi * 0.9 * std::min(1.0, 0.4 + t);
        // Steps of 0.02 radians move less than a pixel at radii under 50, so the arc stays closed.
        // The blade is 1 pixel thick at the tips and 5 in the middle, growing inward from a fixed
        // outer edge.
        for (double s = 0; s < sweep; s += 0.02) {
            double a = a0 - sweep / 2 + s, frac = s / sweep;
            double thick = 1 + 4 * std::sin(frac * kPi);
            double r = R * 0.85;
            for (double d = r - thick; d <= r; d += 0.5)
                img.Blend(int(cx + std::cos(a) * d), int(cy + std::sin(a) * d), d > r - 1.5 ? C[0] : C[1]);
        }
        OutlineSilhouette(img, &C[2]);
        DitherFade(img, 1.3 - t);
    } else if (k == "crescent") {
        double x = cx - R * 0.4 + t * R * 0.6;
        Disc(img, x, cy, R * 0.8, C[1]);
        Disc(img, x - R * 0.35, cy, R * 0.75, Rgba{});
        Image cut(fx.w, fx.h);
        for (int y = 0; y < fx.h; ++y)
            for (int xx = 0; xx < fx.w; ++xx) {
                double dx = xx + 0.5 - x, dy = y + 0.5 - cy, dx2 = xx + 0.5 - (x - R * 0.35);
                // A crescent is what lies inside the main disc but outside a second one shifted
                // left. The core uses a smaller main disc and a larger bite, which leaves a rim on
                // both curves. A pixel 0.6 R right of x is 0.95 R from the bite's centre, so it
                // belongs to both.
                bool in = dx * dx + dy * dy <= R * 0.8 * R * 0.8 && dx2 * dx2 + dy * dy > R * 0.75 * R * 0.75;
                bool core = dx * dx + dy * dy <= R * 0.7 * R * 0.7 && dx2 * dx2 + dy * dy > R * 0.8 * R * 0.8;
                if (in)
                    cut.Set(xx, y, core ? C[0] : C[1]);
            }
        img = cut;
        // The speed lines come after the assignment above, which replaces the whole image.
        for (int i = 0; i < 4; ++i)
            Line(img, 0, cy - 6 + i * 4, x - R * 0.6, cy - 6 + i * 4, 1, Fade(C[2], 0.7));
        OutlineSilhouette(img, &C[3]);
        DitherFade(img, 1.3 - t * 0.6);
    } else if (k == "beam") {
        // The beam reaches full width at t = 0.5, holds its thickness until 0.7 and then narrows
        // towards nothing at 1. That thinning takes the place of a dither.
        double len = fx.w * std::min(1.0, 0.3 + t * 1.4),
               half = (fx.h / 2.0 - 2) * (t < 0.7 ? 1.0 : (1 - t) / 0.3);
        for (int x = 0; x < int(len); ++x) {
            // Adding f to the phase makes the wave travel along the beam from frame to frame.
            double wob = std::sin(x * 0.5 + f) * 0.8;
            for (int y = 0; y < fx.h; ++y) {
                double d = std::fabs(y + 0.5 - cy - wob);
                if (d < half * 0.35)
                    img.Set(x, y, C[0]);
                else if (d < half * 0.7)
                    img.Set(x, y, C[1]);
                else if (d < half)
                    img.Set(x, y, C[2]);
            }
        }
        Disc(img, 4, cy, half + 1, C[1]);
        Disc(img, 4, cy, half * 0.6, C[0]);
    } else if (k == "fireball") {
        // The tail flips sides on every frame, so an even number of frames keeps the alternation
        // going when the animation loops.
        double wob = f % 2 ? 1 : -1;
        for (int i = 0; i < 3; ++i)
            Disc(img, cx - R * 0.5 - i * 3, cy + wob * (i % 2 ? 1 : -1), R * (0.45 - i * 0.1), C[2]);
        Disc(img, cx + 1, cy, R * 0.6, C[1]);
        Disc(img, cx + 2, cy, R * 0.35, C[0]);
        OutlineSilhouette(img);
    } else if (k == "ball") {
        Disc(img, cx, cy, R * 0.8, C[1]);
        Disc(img, cx - R * 0.25, cy - R * 0.25, R * 0.3, C[0]);
        if (fx.count > 0) {
            for (int i = 0; i < fx.count; ++i) {
                // The spikes turn 0.4 radians per frame whatever the frame count. A plain ball
                // needs count=0 in the recipe, because the default is 8.
                double a = 2 * kPi * i / fx.count + f * 0.4;
                Line(img, cx + std::cos(a) * R * 0.7, cy + std::sin(a) * R * 0.7, cx + std::cos(a) * R,
                     cy + std::sin(a) * R, 2, C[2]);
            }
        }
        OutlineSilhouette(img);
    } else if (k == "meteor") {
        // The trail runs to the upper right corner in strokes that thin from 3 to 1.5. Neither t
        // nor f is used, so more frames would only repeat the picture.
        for (int i = 0; i < 4; ++i)
            Line(img, cx + 2 + i * 2, cy - 2 - i * 2, fx.w - 1.0, 0.0 + i, 3 - i * 0.5, C[2 + (i % 2)]);
        Disc(img, cx, cy, R * 0.45, C[1]);
        Disc(img, cx - 1, cy + 1, R * 0.25, C[0]);
        OutlineSilhouette(img);
    } else if (k == "horn") {
        // Tip on the left, with a notch cut into the back edge on the right.
        std::vector<std::pair<double, double>> pts = {
            {2, cy}, {fx.w - 3.0, cy - R * 0.6}, {fx.w - 6.0, cy}, {fx.w - 3.0, cy + R * 0.6}};
        for (int y = 0; y < fx.h; ++y)
            for (int x = 0; x < fx.w; ++x) {
                double px = x + 0.5, py = y + 0.5;
                bool in = false;
                for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
                    auto [xi, yi] = pts[i];
                    auto [xj, yj] = pts[j];
                    // Even-odd test: each edge crossed to the right of the pixel centre flips in.
                    // The first condition requires the edge's ends to lie on different sides of
                    // py, so the division never meets a horizontal edge.
                    if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi)
                        in = !in;
                }
                if (in)
                    img.Set(x, y, py < cy ? C[0] : C[1]);
            }
        Line(img, fx.w - 6.0, cy, fx.w - 1.0, cy + (f % 2 ? 2 : -2), 2, C[2]);
        OutlineSilhouette(img);
    } else if (k == "bubble") {
        Disc(img, cx, cy, R, Fade(C[1], 0.35));
        Ring(img, cx, cy, R, 2, C[0]);
        Ring(img, cx, cy, R - 3, 1, Fade(C[2], 0.7));
        Line(img, cx - R * 0.55, cy - R * 0.35, cx - R * 0.3, cy - R * 0.6, 2, Rgba{255, 255, 255, 220});
        if (fx.count > 0)
            for (int i = 0; i < fx.count; ++i) {
                double a = 2 * kPi * i / fx.count;
                Disc(img, cx + std::cos(a) * (R - 1), cy + std::sin(a) * (R - 1), 1.5, C[3]);
            }
    } else if (k == "wall") {
        // Bricks repeat every 8 by 5 pixels and odd rows shift by 4. Starting at column -1 fills
        // the gap that the shift would leave at the left edge; the 7 by 4 fill leaves one pixel
        // for the joint.
        for (int row = 0; row < fx.h / 5; ++row)
            for (int col = -1; col < fx.w / 8 + 1; ++col) {
                int x = col * 8 + (row % 2) * 4, y = row * 5;
                img.FillRect(x + 1, y + 1, 7, 4, (row + col) % 3 ? C[1] : C[2]);
                img.FillRect(x + 1, y + 1, 7, 1, C[0]);
            }
        OutlineSilhouette(img);
        DitherFade(img, 0.9);
    } else if (k == "stars") {
        for (int i = 0; i < fx.count; ++i) {
            double a = 2 * kPi * i / fx.count + f * 0.5;
            // The orbit is flattened to 0.3 of its height, matching the ring drawn below, so the
            // stars ride on that ellipse.
            double x = cx + std::cos(a) * R * 0.8, y = cy + std::sin(a) * R * 0.3;
            Line(img, x - 2, y, x + 2, y, 1, C[0]);
            Line(img, x, y - 2, x, y + 2, 1, C[0]);
            Disc(img, x, y, 1, C[1]);
        }
        Ring(img, cx, cy, R * 0.8, 1, Fade(C[2], 0.6), 0.3);
    } else if (k == "flames") {
        for (int i = 0; i < fx.count; ++i) {
            // Height is hashed from flame, frame and seed, so the flames flicker from frame to
            // frame yet come out the same on every run.
            double x = (i + 0.5) * fx.w / fx.count,
                   hgt = fx.h * (0.5 + 0.4 * Hash01(uint32_t(i), uint32_t(f), fx.seed));
            for (int y = 0; y < int(hgt); ++y) {
                // y counts up from the bottom edge. A flame is 7 pixels wide at its base and
                // narrows to a single column at the tip.
                double w = 3.5 * (1 - y / hgt);
                for (int dx = -int(w); dx <= int(w); ++dx)
                    img.Set(int(x) + dx, fx.h - 1 - y, y < hgt * 0.3 ? C[0] : (y < hgt * 0.7 ? C[1] : C[2]));
            }
        }
        OutlineSilhouette(img);
        DitherFade(img, 0.95);
    } else if (k == "lines") {
        for (int i = 0; i < fx.count; ++i) {
            // The streaks move left 6 pixels a frame and wrap. The added 3 * fx.w keeps the
            // argument of fmod from going negative while f * 6 is no larger than that: up to frame
            // index 16 at width 32.
            double y = 2 + rng.Uniform(0, fx.h - 4),
                   x = std::fmod(rng.Uniform(0, fx.w) - f * 6 + 3 * fx.w, fx.w);
            Line(img, x, y, x + rng.Uniform(6, 14), y, 1, C[i % 2]);
        }
    } else if (k == "drop") {
        Line(img, cx, 1, cx - 1, fx.h - 2.0, 1, C[0]);
        img.Set(int(cx - 1), fx.h - 2, C[1]);
    } else if (k == "flake") {
        Star(img, cx, cy, R, C[0]);
        Line(img, cx - R * 0.7, cy - R * 0.7, cx + R * 0.7, cy + R * 0.7, 1, C[1]);
        Line(img, cx - R * 0.7, cy + R * 0.7, cx + R * 0.7, cy - R * 0.7, 1, C[1]);
    } else {
        // Kinds are checked here and not in LoadFx, so a misspelt one surfaces only after the
        // effects before it in the list have been handled.
        throw std::runtime_error("effect " + fx.name + ": unknown kind '" + k + "'");
    }
    return img;
}

} // namespace

// Loads the full recipe list before painting, so a syntax error stops the run before any picture
// is made. The table is written last, after every effect has been painted.
void GenerateEffects(Context& ctx) {
    auto list = LoadFx(ctx.artDir / "fx" / "effects.txt");
    std::ostringstream csv;
    csv << "name,frames,seconds_per_frame,width,height\n";
    for (const auto& fx : list) {
        for (int f = 0; f < fx.frames; ++f) {
            Image img = PaintFrame(fx, f).ScaledNearest(4);
            std::string res = fx.folder + fx.name;
            // single counts only for one-frame effects; several frames would otherwise share one
            // resource name. Suffixes start at 1 while f starts at 0.
            if (!(fx.single && fx.frames == 1))
                res += "_" + std::to_string(f + 1);
            ctx.Write(res, img);
        }
        // Lists the name without its frame suffix, and the size after the fourfold enlargement: a
        // 32 by 32 recipe is listed as 128,128.
        csv << fx.folder << fx.name << "," << fx.frames << "," << fx.seconds << "," << fx.w * 4 << ","
            << fx.h * 4 << "\n";
    }
    // Recipes may send their pictures to other folders, so this one is not certain to exist yet.
    std::filesystem::create_directories(ctx.outDir / "texture" / "fx");
    // Binary mode keeps line ends as a bare newline on every platform, so the bytes do not vary.
    std::ofstream(ctx.outDir / "texture" / "fx" / "effects.csv", std::ios::binary) << csv.str();
}

} // namespace artgen
