// Backgrounds and ground tiles, painted from layer recipes (scenes/scenes.txt, scenes/tiles.txt).
// Backgrounds are 320 x 180 art pixels written at 4x (1280 x 720), in two pictures: the sky with its sun or
// moon and stars, which stands still behind the run, and the far scenery in front of it, transparent where
// the sky shows, which the game scrolls as two copies edge to edge and so repeats left to right. The menu
// takes both painted together. Ground tiles are 32 x 32 art pixels at 4x, also repeating.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "Generators.h"

namespace artgen {

namespace {

// Reads text files made of blocks of key=value lines and paints each block into pictures handed to
// the context for writing. ReadScenes turns both files into Scene blocks. For a stage, PaintScene
// passes the layers in file order to PaintLayer, which paints over what earlier layers left in one
// of two images; for ground, PaintTile reads a single layer. Values stay text until the painter
// asks for them, so a missing colour or an unknown type is reported during painting, not while
// reading. Random choices come from generators seeded by the layer itself, and horizontal
// positions mostly go through Wrap so that the right edge continues at the left.
constexpr int kW = 320, kH = 180;

// One line of a block. An absent key falls back to the default the painter passes in, so defaults
// live at the place of use and can differ between layer types.
struct Layer {
    std::string type;
    std::map<std::string, std::string> kv;
    std::string where;
    std::string S(const std::string& k, const std::string& d = "") const {
        auto it = kv.find(k);
        return it == kv.end() ? d : it->second;
    }
    // The default covers only an absent key; text that does not start with a number makes
    // std::stod throw.
    double N(const std::string& k, double d) const {
        auto it = kv.find(k);
        return it == kv.end() ? d : std::stod(it->second);
    }
    Rgba C(const std::string& k, const std::string& d = "") const {
        std::string v = S(k, d);
        // Reached when a key without a default is absent, and also when a key is written with
        // nothing after the '=', even if a default exists.
        if (v.empty())
            throw std::runtime_error(where + ": " + type + " needs " + k + "=#rrggbb");
        return ParseHexColor(v);
    }
};

// A block of either file: a stage or a tile set. The order of layers is the painting order, so
// what is far away has to be listed before what stands in front of it.
struct Scene {
    std::string id, name;
    std::vector<Layer> layers;
};

// A line whose keyword equals head opens a new block, and every other line joins the block opened
// last. Layer keywords are not checked here; the painters reject those they do not know.
std::vector<Scene> ReadScenes(const std::filesystem::path& file, const std::string& head) {
    std::vector<Scene> out;
    for (const auto& line : ReadRules(file)) {
        if (line.keyword == head) {
            if (line.words.empty())
                throw std::runtime_error(line.where + ": " + head + " N [name]");
            Scene s;
            s.id = line.words[0];
            s.name = line.words.size() > 1 ? line.words[1] : "";
            out.push_back(s);
            continue;
        }
        if (out.empty())
            throw std::runtime_error(line.where + ": layer before any '" + head + "'");
        Layer l;
        l.type = line.keyword;
        l.where = line.where;
        for (const auto& w : line.words) {
            size_t eq = w.find('=');
            if (eq == std::string::npos)
                throw std::runtime_error(line.where + ": expected key=value, got " + w);
            // Splits at the first '=', so a value may itself contain one. If a key is repeated on
            // a line, the last value wins.
            l.kv[w.substr(0, eq)] = w.substr(eq + 1);
        }
        out.back().layers.push_back(l);
    }
    return out;
}

// In C++ the remainder takes the sign of x, hence the second step: for x = -1 and w = 320, -1 +
// 320 = 319. w must be above 0.
int Wrap(int x, int w) { return ((x % w) + w) % w; }

// Only x wraps; y goes to Blend as it is. Because it blends, a colour with low alpha tints what is
// already there instead of replacing it.
void PutWrapped(Image& img, int x, int y, Rgba c) { img.Blend(Wrap(x, img.Width()), y, c); }

// Ordered-dither blend of two colours: a 16-bit look instead of a smooth gradient.
Rgba DitherMix(Rgba a, Rgba b, double t, int x, int y, int steps) {
    // The pixel's Bayer threshold decides which of two neighbouring steps it takes. With t = 0.5
    // and 7 steps, a threshold of 0.25 gives floor(3.75) = 3, so 3/7, and 0.75 gives floor(4.25) =
    // 4, so 4/7. The clamp keeps the weight valid for t outside 0 to 1.
    double q = std::floor(t * steps + Bayer4(x, y));
    return Mix(a, b, std::clamp(q / steps, 0.0, 1.0));
}

double Fbm(double x, int period, uint32_t seed, int octaves) {
    double sum = 0, amp = 1, norm = 0;
    for (int o = 0; o < octaves; ++o) {
        int p = period << o;
        sum += amp * PeriodicNoise(x * (double(p) / kW), p, seed + uint32_t(o) * 101u);
        norm += amp;
        amp *= 0.5;
    }
    return sum / norm;
}

// Tests pixel centres against the radius; the extra pixel around the box makes up for int()
// cutting toward zero. Each pixel of the box is visited once, so a translucent colour stays even
// unless a wrapped disc is wider than the image.
void FillDisc(Image& img, double cx, double cy, double r, Rgba c, bool wrap = true) {
    for (int y = int(cy - r - 1); y <= int(cy + r + 1); ++y)
        for (int x = int(cx - r - 1); x <= int(cx + r + 1); ++x) {
            double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
            if (dx * dx + dy * dy <= r * r) {
                if (wrap)
                    PutWrapped(img, x, y, c);
                else
                    img.Blend(x, y, c);
            }
        }
}

// Fills by the even-odd rule: a pixel centre is inside if a ray from it crosses an odd number of
// edges. The test uses unwrapped coordinates and only the write wraps, so a shape may hang over a
// side edge. Points can run in either direction.
void FillPoly(Image& img, const std::vector<std::pair<double, double>>& pts, Rgba c) {
    double minY = 1e9, maxY = -1e9, minX = 1e9, maxX = -1e9;
    for (auto [x, y] : pts)
        minY = std::min(minY, y), maxY = std::max(maxY, y), minX = std::min(minX, x),
        maxX = std::max(maxX, x);
    for (int y = int(std::floor(minY)); y <= int(std::ceil(maxY)); ++y)
        for (int x = int(std::floor(minX)); x <= int(std::ceil(maxX)); ++x) {
            double px = x + 0.5, py = y + 0.5;
            bool in = false;
            // j trails i and starts at the last point, which closes the outline without repeating
            // the first point.
            for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
                auto [xi, yi] = pts[i];
                auto [xj, yj] = pts[j];
                // The first half holds only if the edge's ends lie on different sides of the row,
                // so yj - yi cannot be 0 when the division runs.
                if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi)
                    in = !in;
            }
            if (in)
                PutWrapped(img, x, y, c);
        }
}

// A width or height of 0 or less draws nothing, which is why callers add 1 to sizes that int()
// could cut to 0 for small props.
void FillRectW(Image& img, int x, int y, int w, int h, Rgba c) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i)
            PutWrapped(img, i, j, c);
}

// One far-away prop, drawn as a silhouette with a lit left edge.
void DrawProp(Image& img, const std::string& kind, double x, double base, double s, Rgba c, Rng& rng) {
    // In the branches below, base is the row the prop stands on, rows grow downward, and s scales
    // the parts. Parts painted later cover earlier ones, so their order matters.
    Rgba lit = Shade(c, 1.0), dark = Shade(c, -1.0);
    if (kind == "pine") {
        for (int k = 0; k < 3; ++k) {
            // Three tiers, each narrower and higher. For s = 16 the feet lie 0, 5.6 and 11.2 above
            // base, the tips 16, 24.8 and 33.6, so each tier overlaps the one below.
            double top = base - s * (1.0 + 0.55 * k), w = s * (0.55 - 0.12 * k);
            FillPoly(img, {{x - w, base - s * 0.35 * k}, {x + w, base - s * 0.35 * k}, {x, top}}, c);
        }
        FillRectW(img, int(x) - 1, int(base), 2, int(s * 0.3) + 1, dark);
    } else if (kind == "round") {
        // The trunk goes first and reaches 0.6 s up, while the main crown disc comes down to 0.45
        // s, so no gap shows between them.
        FillRectW(img, int(x) - 1, int(base - s * 0.6), 3, int(s * 0.6) + 2, dark);
        FillDisc(img, x, base - s, s * 0.55, c);
        FillDisc(img, x - s * 0.35, base - s * 0.8, s * 0.4, c);
        FillDisc(img, x + s * 0.35, base - s * 0.75, s * 0.42, c);
        FillDisc(img, x - s * 0.2, base - s * 1.15, s * 0.22, lit);
    } else if (kind == "dead") {
        FillRectW(img, int(x) - 1, int(base - s), 2, int(s) + 1, c);
        for (int k = 0; k < 4; ++k) {
            // Branches alternate left and right, starting left, and get shorter toward the top:
            // from 0.45 s down to 0.24 s. Each climbs 0.6 pixel for every pixel outward.
            double by = base - s * (0.45 + 0.14 * k), dir = (k % 2) ? 1 : -1, len = s * (0.45 - 0.07 * k);
            for (int t = 0; t < int(len); ++t)
                PutWrapped(img, int(x + dir * t), int(by - t * 0.6), c);
        }
    } else if (kind == "tomb") {
        FillRectW(img, int(x - s * 0.3), int(base - s * 0.7), int(s * 0.6) + 1, int(s * 0.7) + 1, c);
        FillDisc(img, x + 0.5, base - s * 0.7, s * 0.3, c);
        FillRectW(img, int(x - s * 0.3), int(base - s * 0.7), 1, int(s * 0.7), lit);
        // Decides whether the stone carries a cross. This is the one prop that draws from rng, so
        // changing a layer to or from this kind also shifts the random positions and sizes of the
        // props after the first.
        if (rng.Range(0, 1)) {
            FillRectW(img, int(x), int(base - s * 0.85), 1, int(s * 0.45), dark);
            FillRectW(img, int(x - 1), int(base - s * 0.7), 3, 1, dark);
        }
    } else if (kind == "tower") {
        double w = s * 0.35;
        FillRectW(img, int(x - w), int(base - s * 1.6), int(2 * w) + 1, int(s * 1.6) + 1, c);
        FillPoly(img, {{x - w - 1, base - s * 1.6}, {x + w + 1, base - s * 1.6}, {x, base - s * 2.3}}, dark);
        FillRectW(img, int(x - w), int(base - s * 1.6), 1, int(s * 1.6), lit);
        FillRectW(img, int(x) - 1, int(base - s * 1.2), 2, 3, Rgba{255, 220, 120, 255});
    } else if (kind == "pyramid") {
        FillPoly(img, {{x - s, base}, {x + s, base}, {x, base - s * 0.9}}, c);
        FillPoly(img, {{x - s, base}, {x, base}, {x, base - s * 0.9}}, lit);
    } else if (kind == "palm") {
        for (int t = 0; t < int(s); ++t)
            PutWrapped(img, int(x + std::sin(t * 0.12) * 2), int(base - t), dark);
        // Repeats the trunk's sway at t = s, so the fronds start where the trunk ends. Both
        // formulas have to change together.
        double tx = x + std::sin(s * 0.12) * 2, ty = base - s;
        for (int a = 0; a < 5; ++a) {
            // Five fronds fan from -2.6 to -0.4 radians, upper left to upper right since rows grow
            // downward. The t * t term bends the tips down: at t = 14 it adds about 3.9 pixels.
            double ang = -2.6 + a * 0.55;
            for (int t = 0; t < int(s * 0.5); ++t)
                PutWrapped(img, int(tx + std::cos(ang) * t), int(ty + std::sin(ang) * t * 0.6 + t * t * 0.02),
                           c);
        }
    } else if (kind == "crystal") {
        FillPoly(img,
                 {{x - s * 0.25, base},
                  {x + s * 0.25, base},
                  {x + s * 0.15, base - s},
                  {x, base - s * 1.3},
                  {x - s * 0.15, base - s}},
                 c);
        FillPoly(img, {{x - s * 0.25, base}, {x, base}, {x, base - s * 1.3}, {x - s * 0.15, base - s}}, lit);
    } else if (kind == "mushroom") {
        FillRectW(img, int(x) - 1, int(base - s * 0.8), 3, int(s * 0.8) + 1, Rgba{220, 210, 190, 255});
        // The cap's lower edge is at 0.75 s, below the stalk's top at 0.8 s, so it hides the
        // stalk's end.
        FillPoly(img, {{x - s * 0.6, base - s * 0.75}, {x + s * 0.6, base - s * 0.75}, {x, base - s * 1.2}},
                 c);
    } else if (kind == "column") {
        double w = s * 0.18;
        FillRectW(img, int(x - w), int(base - s * 1.4), int(2 * w) + 1, int(s * 1.4) + 1, c);
        FillRectW(img, int(x - w - 1), int(base - s * 1.45), int(2 * w) + 3, 2, lit);
        FillRectW(img, int(x - w), int(base - s * 1.4), 1, int(s * 1.4), lit);
    } else if (kind == "house") {
        FillRectW(img, int(x - s * 0.5), int(base - s * 0.6), int(s) + 1, int(s * 0.6) + 1, c);
        FillPoly(img, {{x - s * 0.65, base - s * 0.6}, {x + s * 0.65, base - s * 0.6}, {x, base - s * 1.05}},
                 dark);
        FillRectW(img, int(x - s * 0.2), int(base - s * 0.4), 2, 2, Rgba{255, 220, 120, 255});
    } else if (kind == "spike") {
        FillPoly(img, {{x - s * 0.3, base}, {x + s * 0.3, base}, {x + s * 0.05, base - s * 1.5}}, c);
    } else if (kind == "rock") {
        FillDisc(img, x, base, s * 0.6, c);
        FillDisc(img, x - s * 0.2, base - s * 0.25, s * 0.25, lit);
    } else if (kind == "cloudpuff") {
        // Here base is the centre of the middle disc, not a foot line, so the cloud reaches above
        // and below it.
        FillDisc(img, x, base, s * 0.5, c);
        FillDisc(img, x - s * 0.5, base + s * 0.1, s * 0.35, c);
        FillDisc(img, x + s * 0.5, base + s * 0.12, s * 0.38, c);
    } else {
        throw std::runtime_error("unknown prop kind '" + kind + "'");
    }
}

void PaintLayer(Image& img, const Layer& l) {
    uint32_t seed = uint32_t(l.N("seed", 1));
    // Each layer starts its own generator, so adding or editing a layer leaves the random choices
    // of the others unchanged. Layers with the same seed draw the same sequence.
    Rng rng(seed * 7919u + 17u);
    if (l.type == "sky") {
        Rgba top = l.C("top"), bottom = l.C("bottom");
        // The row where the gradient reaches the bottom colour. With horizon 120, row 60 has t =
        // 0.5 and rows from 120 down stay at t = 1.
        double horizon = l.N("horizon", kH);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                img.Set(x, y, DitherMix(top, bottom, std::min(1.0, y / horizon), x, y, 7));
    } else if (l.type == "disc") {
        double x = l.N("x", 160), y = l.N("y", 40), r = l.N("r", 10);
        if (l.kv.count("glow")) {
            Rgba g = l.C("glow");
            // Widest ring first, so the alphas add up toward the disc: radius r + 12 at alpha 40,
            // r + 8 at 60, r + 4 at 80.
            for (int k = 3; k >= 1; --k) {
                Rgba gg = g;
                gg.a = uint8_t(40 + 20 * (3 - k));
                FillDisc(img, x, y, r + k * 4, gg, false);
            }
        }
        // The sky stands still: a disc near an edge is cut there, never shown again at the other.
        FillDisc(img, x, y, r, l.C("color"), false);
        // Paints a second disc up and to the right, leaving a crescent at the lower left. It
        // covers rather than erases, so its colour has to match the sky behind it.
        if (l.kv.count("cut"))
            FillDisc(img, x + r * 0.45, y - r * 0.2, r * 0.85, l.C("cut"), false);
    } else if (l.type == "stars") {
        Rgba c = l.C("color", "#ffffff");
        int n = int(l.N("count", 40)), maxY = int(l.N("maxy", 90));
        for (int i = 0; i < n; ++i) {
            int x = rng.Range(0, kW - 1), y = rng.Range(0, maxY);
            img.Set(x, y, c);
            // The first star and every seventh after it get four faint neighbours: with 40 stars
            // those are 0, 7, 14, 21, 28 and 35.
            if (i % 7 == 0) {
                Rgba d = c;
                d.a = 120;
                PutWrapped(img, x - 1, y, d), PutWrapped(img, x + 1, y, d);
                img.Blend(x, y - 1, d), img.Blend(x, y + 1, d);
            }
        }
    } else if (l.type == "clouds") {
        Rgba c = l.C("color", "#ffffff"), shade = Shade(c, -1.0);
        int n = int(l.N("count", 5));
        double y0 = l.N("y", 40), size = l.N("size", 14);
        for (int i = 0; i < n; ++i) {
            // Each cloud is placed within its own slot, so they spread out instead of bunching.
            // With 5 clouds a slot is 64 pixels wide, and the first lands between 6.4 and 57.6.
            double x = (i + rng.Uniform(0.1, 0.9)) * kW / n, y = y0 + rng.Uniform(-12, 12),
                   s = size * rng.Uniform(0.7, 1.3);
            // The darker copy, 2 pixels lower, must be painted first; what the light copy leaves
            // uncovered reads as the cloud's underside.
            DrawProp(img, "cloudpuff", x, y + 2, s, shade, rng);
            DrawProp(img, "cloudpuff", x, y, s, c, rng);
        }
    } else if (l.type == "ridge") {
        Rgba c = l.C("color");
        // The crest runs between base and base - amp: with the defaults, between rows 120 and 100.
        // For a ceiling, amp reaches downward from base instead.
        double base = l.N("base", 120), amp = l.N("amp", 20);
        int period = int(l.N("period", 3)), oct = int(l.N("octaves", 3));
        bool hasRim = l.kv.count("rim") != 0, hasSnow = l.kv.count("snow") != 0;
        Rgba rim = hasRim ? l.C("rim") : c, snow = hasSnow ? l.C("snow") : c;
        Rgba low = l.kv.count("low") ? l.C("low") : Shade(c, -0.6);
        double sharp = l.N("sharp", 0);
        bool ceiling = l.N("ceiling", 0) != 0;
        double contrast = l.N("contrast", 1.8);
        for (int x = 0; x < kW; ++x) {
            // Stretch the noise (averaged octaves sit near 0.5), then narrow the peaks for sharp ranges.
            double n = std::clamp((Fbm(x, period, seed, oct) - 0.5) * contrast + 0.5, 0.0, 1.0);
            // Powers above 1 pull middle heights down and leave 1 where it is. With sharp = 1 the
            // exponent is 2.5, so 0.5 falls to about 0.18 and only the high points stand out.
            if (sharp > 0)
                n = std::pow(n, 1.0 + 1.5 * sharp);
            if (ceiling) {
                // Hanging rock: filled from the top edge down to the noisy line, lit along that line.
                int bottom = int(base + amp * n);
                // The shade runs from low at the top edge to c at the rock's line. The max avoids
                // dividing by 0 if that line is row 0; a line above the image paints nothing.
                for (int y = 0; y <= bottom && y < kH; ++y)
                    img.Set(x, y,
                            y == bottom && hasRim
                                ? rim
                                : DitherMix(low, c, double(y) / std::max(1, bottom), x, y, 4));
                continue;
            }
            int top = int(base - amp * n);
            // Slopes that face the upper-left light get a lit band under the rim.
            double nPrev = std::clamp((Fbm(x - 1, period, seed, oct) - 0.5) * contrast + 0.5, 0.0, 1.0);
            if (sharp > 0)
                nPrev = std::pow(nPrev, 1.0 + 1.5 * sharp);
            // Ground that rises to the right faces the light. For n going from 0.50 to 0.53 with
            // amp 20, the band is 2 + int(1.8) = 3 pixels deep; steeper steps stop at 6.
            int litDepth = nPrev < n ? std::min(6, 2 + int((n - nPrev) * amp * 3)) : 0;
            Rgba lit = Mix(c, hasRim ? rim : Shade(c, 1.0), 0.5);
            for (int y = std::max(0, top); y < kH; ++y) {
                // Reaches the low colour after 90% of the way to the bottom edge: for top = 100,
                // after 72 rows. The floor of 8 rows keeps the fade from becoming abrupt on a very
                // low ridge.
                double t = std::min(1.0, (y - top) / std::max(8.0, (kH - top) * 0.9));
                Rgba px = DitherMix(c, low, t, x, y, 4);
                // From here each test may overwrite px, so the order sets the priority: snow over
                // rim, rim over lit band, lit band over the dithered body.
                if (y - top < litDepth)
                    px = lit;
                if (y == top && hasRim)
                    px = rim;
                // Snow lies only on heights above 0.8 and thickens toward the peak: with amp 20
                // and n = 1 it is int(2.4) + 1 = 3 pixels, never more than 4.
                if (hasSnow && n > 0.8 && y - top < std::min(4, int((n - 0.8) * amp * 0.6) + 1))
                    px = snow;
                img.Set(x, y, px);
            }
        }
    } else if (l.type == "props") {
        Rgba c = l.C("color");
        std::string kind = l.S("kind", "pine");
        int n = int(l.N("count", 6));
        // Only 0.3 of jitter is applied: the default 6 moves a prop at most 1.8 pixels up or down.
        // Size 16 varies between 12 and 20.
        double y = l.N("y", 140), size = l.N("size", 16), jitter = l.N("jitter", 6);
        for (int i = 0; i < n; ++i) {
            double x = (i + rng.Uniform(0.0, 0.8)) * kW / n;
            DrawProp(img, kind, x, y + rng.Uniform(-jitter, jitter) * 0.3, size * rng.Uniform(0.75, 1.25), c,
                     rng);
        }
    } else if (l.type == "haze") {
        // Fog in a few flat bands, thickest in the middle: cleaner than dithering at phone size. Laid over
        // what is there, so that over the far scenery's clear sky it is a veil the sky shows through.
        Rgba c = l.C("color");
        int y0 = int(l.N("y0", 100)), y1 = int(l.N("y1", 140));
        double a = l.N("alpha", 0.3);
        for (int y = y0; y < y1; ++y) {
            double t = double(y - y0) / std::max(1, y1 - y0);
            // Rounds down to eighths, which forms the flat bands. With alpha 0.3 the middle gives
            // floor(2.4) / 8 = 0.25, with 0.125 and 0 outward. An alpha below 0.125 therefore
            // shows nothing.
            double strength = std::floor(a * (1 - std::fabs(t * 2 - 1)) * 8) / 8;
            Rgba veil = c;
            veil.a = uint8_t(std::lround(strength * 255));
            for (int x = 0; x < kW; ++x)
                img.Blend(x, y, veil);
        }
    } else if (l.type == "band") {
        // Flat ground colour that darkens downward in dithered steps.
        Rgba c = l.C("color"), low = l.kv.count("low") ? l.C("low") : Shade(c, -1.0);
        // y1 is the first row left unpainted. The band overwrites instead of blending, so it hides
        // whatever earlier layers put in these rows.
        int y0 = int(l.N("y0", 150)), y1 = int(l.N("y1", kH));
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < kW; ++x)
                img.Set(x, y, DitherMix(c, low, double(y - y0) / std::max(1, y1 - y0), x, y, 3));
    } else if (l.type == "volcano") {
        Rgba c = l.C("color"), glow = l.C("glow");
        // w is half the width at the foot. The crater is always 16 pixels wide, so w has to be
        // above 8 for the sides to slope outward.
        double x = l.N("x", 160), base = l.N("base", 130), h = l.N("h", 60), w = l.N("w", 70);
        FillPoly(img, {{x - w, base}, {x - 8, base - h}, {x + 8, base - h}, {x + w, base}}, c);
        FillPoly(img, {{x - w, base}, {x - 8, base - h}, {x, base - h}, {x - w * 0.4, base}}, Shade(c, 0.8));
        // Shrinking discs of rising alpha build a glow that is brightest at the crater: radii 10,
        // 7.8, 5.6 and 3.4 at alphas 50, 90, 130 and 170.
        for (int k = 0; k < 4; ++k) {
            Rgba g = glow;
            g.a = uint8_t(50 + 40 * k);
            FillDisc(img, x, base - h - 2, 10 - k * 2.2, g);
        }
        for (int t = 0; t < int(h * 0.7); ++t)
            PutWrapped(img, int(x - 2 + std::sin(t * 0.4) * 2), int(base - h + t), glow);
    } else {
        throw std::runtime_error(l.where + ": unknown layer '" + l.type + "'");
    }
}

// The sky, the sun or moon and the stars stand still; everything else is far scenery.
bool IsSkyLayer(const Layer& l) { return l.type == "sky" || l.type == "disc" || l.type == "stars"; }

// The same scene three ways: sky and far are written separately for the stage, and whole is the
// source of the menu picture.
struct ScenePictures {
    Image sky, far, whole;
};

ScenePictures PaintScene(const Scene& s) {
    // The sky starts as opaque black, so a scene without a sky layer still gives a solid picture.
    ScenePictures p{Image(kW, kH, {0, 0, 0, 255}), Image(kW, kH), {}};
    bool farBegun = false;
    for (const auto& l : s.layers) {
        // The far picture is laid over the sky whatever the file's order, so a sky layer listed
        // later would end up behind scenery it was meant to cover. Stopping here keeps file order
        // and result in agreement.
        if (IsSkyLayer(l) && farBegun)
            throw std::runtime_error(l.where + ": " + l.type + " after the far scenery: the sky comes first");
        farBegun = farBegun || !IsSkyLayer(l);
        PaintLayer(IsSkyLayer(l) ? p.sky : p.far, l);
    }
    p.whole = p.sky;
    p.whole.Blit(p.far, 0, 0);
    return p;
}

// The menu's backgrounds are the stage scenes with their colour drained to a dusk tint, so the
// title and the slot panels read on top of any of them.
Image NoColor(const Image& src, Rgba tint) {
    Image out = src;
    for (int y = 0; y < src.Height(); ++y)
        for (int x = 0; x < src.Width(); ++x) {
            Rgba c = src.Get(x, y);
            // Squeezes brightness into a narrower range: luma 0 becomes 0.08 and luma 1 becomes
            // 0.83, so neither black nor white survives. Staying below 1 also keeps the byte
            // conversions below in range.
            double l = Luma(c) * 0.75 + 0.08;
            Rgba g{uint8_t(l * 255), uint8_t(l * 255), uint8_t(l * 255), 255};
            out.Set(x, y,
                    Mix(g, Rgba{uint8_t(tint.r * l), uint8_t(tint.g * l), uint8_t(tint.b * l), 255}, 0.55));
        }
    return out;
}

// ---- ground tiles

Image PaintTile(const Scene& t) {
    const int n = 32;
    Image img(n, n);
    // Only the first layer is read; further lines in a tile block have no effect.
    const Layer* first = t.layers.empty() ? nullptr : &t.layers[0];
    if (!first || first->type != "tile")
        throw std::runtime_error("tile " + t.id + " needs one 'tile' line");
    const Layer& l = *first;
    std::string kind = l.S("kind", "grass");
    Rgba top = l.C("top"), soil = l.C("soil"), fleck = l.C("fleck", "#000000");
    uint32_t seed = uint32_t(l.N("seed", 1));
    Rng rng(seed * 131u + 7u);
    int depth = int(l.N("depth", 7));
    Ramp soilR = MakeRamp(soil), topR = MakeRamp(top);
    // Soil: dithered bands darkening downward; noise repeats every 32 pixels so the strip tiles.
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // x / 4 covers 8 units and x / 2 covers 16 over the 32 pixels, matching the periods
            // passed in; changing n or a divisor means changing the period too. The y term only
            // shifts the second noise from row to row, which leaves the repeat across x intact.
            double nz =
                PeriodicNoise(x / 4.0, 8, seed) * 0.5 + PeriodicNoise(x / 2.0 + y * 1.7, 16, seed + 3) * 0.5;
            double t = y / double(n) + (nz - 0.5) * 0.25;
            int idx = t < 0.45 ? 2 : (t < 0.8 ? 1 : 0);
            // Blends the bands by moving some pixels one step darker, more of them lower down: the
            // limit is 0.18 at t = 0.7. The idx test keeps the index from going below 0.
            if (Bayer4(x, y) < (t - 0.4) * 0.6 && idx > 0)
                --idx;
            img.Set(x, y, soilR[size_t(idx)]);
        }
    // Paints one bevelled block, lit at the top and left and dark at the bottom and right. The
    // corners are skipped, so what was there before shows through and rounds the shape. Columns
    // wrap but rows do not, so callers choose the height.
    auto stone = [&](int cx, int cy, int w, int h, Rgba c) {
        Ramp r = MakeRamp(c);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                bool edgeT = y == 0, edgeB = y == h - 1, edgeL = x == 0, edgeR = x == w - 1;
                if ((edgeT || edgeB) && (edgeL || edgeR))
                    continue;
                Rgba px = edgeT || edgeL ? r[3] : (edgeB || edgeR ? r[1] : r[2]);
                img.Set(Wrap(cx + x, n), cy + y, px);
            }
    };
    if (kind == "bricks" || kind == "cobble") {
        Rgba mortar = Shade(soil, -1.5);
        int bh = kind == "bricks" ? 6 : 5;
        for (int row = 0; row * bh < n; ++row) {
            int off = (row % 2) * (kind == "bricks" ? 5 : 3), bw = kind == "bricks" ? 10 : 8;
            // Starts one brick left of the tile so that shifted rows have no hole at the left;
            // Wrap carries overhanging parts to the other side, where later bricks cover earlier
            // ones.
            for (int bx = -bw; bx < n; bx += bw) {
                int w = kind == "cobble" ? bw - rng.Range(0, 2) : bw;
                Rgba c = Mix(soil, fleck, rng.Uniform(0.0, 0.25));
                for (int y = 0; y < bh; ++y)
                    for (int x = 0; x < w; ++x)
                        img.Set(Wrap(bx + off + x, n), std::min(n - 1, row * bh + y), mortar);
                stone(bx + off + 1, row * bh + 1, w - 1, bh - 1, c);
            }
        }
    } else {
        int count = int(l.N("stones", 5));
        for (int i = 0; i < count; ++i) {
            int w = rng.Range(2, 4), h = rng.Range(2, 3);
            // Starting no lower than row 28 leaves room for a stone 3 rows high. The row range is
            // in order only while depth is at most 25.
            stone(rng.Range(0, n - 1), rng.Range(depth + 3, n - 4), w, h, fleck);
        }
    }
    // Top layer with a ragged lower edge that repeats every 32 pixels.
    for (int x = 0; x < n; ++x) {
        // The edge strays up to 2 rows from depth: the default 7 gives 5 to 9. This layer is
        // painted after the soil and stones, so it covers them.
        int d = depth + int(std::lround((PeriodicNoise(x / 2.0, 16, seed + 9) - 0.5) * 4));
        // Bricks and cobble get a top layer only if the line sets a depth above 0; the default
        // here is 0, not the 7 used above.
        if (kind == "bricks" || kind == "cobble")
            d = l.kv.count("top") && l.N("depth", 0) > 0 ? d : 0;
        for (int y = 0; y < d && y < n; ++y) {
            // Light to dark from the surface down: the lightest step on row 0, the next on row 1,
            // a darker one on the last row and the middle one between. Row 0 is tested first, so a
            // layer one row deep is still light.
            int idx = y == 0 ? 4 : (y == 1 ? 3 : (y >= d - 1 ? 1 : 2));
            if (kind == "grass" && (x * 7 + y * 3) % 11 == 0 && y > 1)
                idx = 3;
            img.Set(x, y, topR[size_t(idx)]);
        }
        if (d > 0 && d < n)
            img.Set(x, d, topR[0]);
        // Every third column gets a blade hanging one row below the dark line, which breaks up the
        // straight shadow.
        if (kind == "grass" && x % 3 == 0 && d < n)
            img.Set(x, d + 1, topR[1]);
    }
    if (l.kv.count("dots")) {
        Rgba dc = l.C("dots");
        for (int i = 0; i < 5; ++i) {
            // Keeps the dots off the surface row. The max holds the range in order for shallow
            // layers; with depth 7 the upper bound is 5.
            int x = rng.Range(0, n - 1), y = rng.Range(1, std::max(2, depth - 2));
            img.Set(x, y, dc);
        }
    }
    if (kind == "lava") {
        Rgba glow = l.C("glow", "#ff8020");
        for (int i = 0; i < 3; ++i) {
            // Keeps the cracks below the top layer and clear of the bottom edge. The range is in
            // order only while depth is at most 22.
            int x = rng.Range(0, n - 1), y = rng.Range(depth + 4, n - 6);
            // Each crack is six pixels long, with the first and fourth one row lower, which makes
            // it jagged.
            for (int k = 0; k < 6; ++k)
                img.Set(Wrap(x + k, n), y + (k % 3 == 0 ? 1 : 0), glow);
        }
    }
    return img;
}

} // namespace

void GenerateScenery(Context& ctx) {
    auto scenes = ReadScenes(ctx.artDir / "scenes" / "scenes.txt", "scene");
    for (const auto& s : scenes) {
        ScenePictures art = PaintScene(s);
        // The id must begin with a number, or std::stoi throws before anything of this scene is
        // written. Going through int drops leading zeros: 07 gives stage7, while the menu name
        // pads to 007.
        int n = std::stoi(s.id);
        ctx.Write("texture/map/stage" + std::to_string(n), art.far.ScaledNearest(4));
        ctx.Write("texture/map/stage" + std::to_string(n) + "_sky", art.sky.ScaledNearest(4));
        char menu[64];
        std::snprintf(menu, sizeof menu, "texture/map_nocolor/bg16_background_%03d", n);
        ctx.Write(menu, NoColor(art.whole, Rgba{150, 170, 220, 255}).ScaledNearest(4));
    }
    auto tiles = ReadScenes(ctx.artDir / "scenes" / "tiles.txt", "tile_set");
    // Tile ids are used as text, so unlike scene ids they need not be numbers and keep leading
    // zeros in the file name.
    for (const auto& t : tiles)
        ctx.Write("texture/tile/tile" + t.id, PaintTile(t).ScaledNearest(4));
}

} // namespace artgen
