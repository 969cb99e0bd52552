// The interface skin: panels, buttons, bars, slots and the pad cursor, painted from ui/skin.txt.
// Frames keep everything that is not the same along a side inside their `border`, and the cut of each is
// written to texture/ui/slices.txt for the game's nine-slice sprites. Icons are ordinary recipes
// (sprites/ui).
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "Generators.h"

namespace artgen {

namespace {

struct Piece {
    std::string name, kind;
    std::map<std::string, std::string> kv;
    std::string where;
    double N(const std::string& k, double d) const {
        auto it = kv.find(k);
        return it == kv.end() ? d : std::stod(it->second);
    }
    Rgba C(const std::string& k) const {
        auto it = kv.find(k);
        if (it == kv.end())
            throw std::runtime_error(where + ": " + name + " needs " + k + "=#rrggbb");
        return ParseHexColor(it->second);
    }
    bool Has(const std::string& k) const { return kv.count(k) != 0; }
};

// How a frame is cut for nine-slice drawing: border widths in art pixels, how its sides and middle fill.
struct FrameCut {
    int rimWidth = 2;
    int border = 5;
    bool rounded = true;
    std::string pattern; // "" (flat) or "dots"
    std::string edges = "tile";
    std::string center = "stretch";
};

constexpr int kPatternPeriod = 4;

// A bevelled frame: dark outline, lit top-left rim, shaded bottom-right rim, a dark inner line, a one-pixel
// light band along the top and left of the face and a dark one along the bottom and right. All of that
// lies inside the border, so every side is the same along its length and the corners hold everything else:
// drawn nine-slice, the frame is as thick at any size. The middle is flat, or a pattern that repeats.
void Frame(Image& img, int w, int h, Rgba face, Rgba rim, Rgba ink, const FrameCut& cut) {
    Ramp f = MakeRamp(face), r = MakeRamp(rim);
    const int rimWidth = cut.rimWidth, band = rimWidth + 2;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int dx = std::min(x, w - 1 - x), dy = std::min(y, h - 1 - y);
            if (cut.rounded && dx + dy < 2)
                continue;
            Rgba c;
            if (dx == 0 || dy == 0) {
                c = ink;
            } else if (dx <= rimWidth || dy <= rimWidth) {
                bool lit = (y <= rimWidth && dx > 0) || (x <= rimWidth && dy > 0);
                bool shade = (h - 1 - y <= rimWidth) || (w - 1 - x <= rimWidth);
                c = shade && !(y <= rimWidth) ? r[1] : (lit ? r[3] : r[2]);
            } else if (dx == rimWidth + 1 || dy == rimWidth + 1) {
                c = Mix(f[0], ink, 0.4);
            } else if (y == band || x == band) {
                c = (y == band && w - 1 - x == band) ? f[2] : f[3]; // light from the upper left
            } else if (h - 1 - y == band || w - 1 - x == band) {
                c = f[1];
            } else {
                c = f[2];
                int cx = x - cut.border, cy = y - cut.border;
                bool inMiddle = cx >= 0 && cy >= 0 && x < w - cut.border && y < h - cut.border;
                if (inMiddle && cut.pattern == "dots" &&
                    ((cx % kPatternPeriod == 1 && cy % kPatternPeriod == 1) ||
                     (cx % kPatternPeriod == 3 && cy % kPatternPeriod == 3)))
                    c = Mix(f[2], f[1], 0.45);
            }
            img.Set(x, y, c);
        }
}

FrameCut CutOf(const Piece& p, int w, int h) {
    FrameCut cut;
    cut.rimWidth = int(p.N("rimwidth", 2));
    cut.rounded = p.N("rounded", 1) != 0;
    cut.border = int(p.N("border", cut.rimWidth + 3));
    if (p.Has("pattern"))
        cut.pattern = p.kv.at("pattern");
    cut.edges = p.Has("edges") ? p.kv.at("edges") : "tile";
    cut.center = p.Has("center") ? p.kv.at("center") : (cut.pattern.empty() ? "stretch" : "tile");
    auto fail = [&](const std::string& why) {
        throw std::runtime_error(p.where + ": " + p.name + ": " + why);
    };
    if (!cut.pattern.empty() && cut.pattern != "dots")
        fail("pattern is dots or nothing");
    for (const std::string* fill : {&cut.edges, &cut.center})
        if (*fill != "tile" && *fill != "stretch")
            fail("edges and center are tile or stretch");
    if (cut.border < cut.rimWidth + 3)
        fail("border must hold the rim, the inner line and the face bands: at least rimwidth+3");
    if (w - 2 * cut.border < 1 || h - 2 * cut.border < 1)
        fail("too small for its border: no middle is left");
    // A repeated middle must end where its pattern begins again, or the tiles show their seams.
    if (cut.center == "tile" && !cut.pattern.empty() &&
        ((w - 2 * cut.border) % kPatternPeriod != 0 || (h - 2 * cut.border) % kPatternPeriod != 0))
        fail("the middle (size minus two borders) must be a multiple of " + std::to_string(kPatternPeriod) +
             " to repeat its pattern");
    return cut;
}

Image PaintPiece(const Piece& p) {
    int w = int(p.N("w", 32)), h = int(p.N("h", 16));
    Image img(w, h);
    Rgba ink = p.Has("ink") ? p.C("ink") : Rgba{18, 10, 26, 255};
    if (p.kind == "frame") {
        Frame(img, w, h, p.C("face"), p.C("rim"), ink, CutOf(p, w, h));
        if (p.Has("gem")) {
            // Corner studs mark the nine-slice corners.
            Rgba g = p.C("gem");
            for (auto [cx, cy] : {std::pair{2, 2}, {w - 3, 2}, {2, h - 3}, {w - 3, h - 3}})
                img.Set(cx, cy, g);
        }
    } else if (p.kind == "bar") {
        // An empty bar frame with a dark trough, or the fill that goes inside it.
        Ramp fill = MakeRamp(p.C("face"));
        bool trough = p.N("trough", 0) != 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                bool edge = x == 0 || y == 0 || x == w - 1 || y == h - 1;
                if (trough) {
                    img.Set(x, y, edge ? ink : (y == 1 ? fill[0] : Mix(fill[1], fill[0], 0.5)));
                } else {
                    double t = double(y) / (h - 1);
                    img.Set(x, y, t < 0.3 ? fill[4] : (t < 0.55 ? fill[3] : (t < 0.85 ? fill[2] : fill[1])));
                }
            }
        if (p.Has("rim") && trough) {
            Rgba rim = p.C("rim");
            for (int x = 0; x < w; ++x)
                img.Set(x, 0, rim), img.Set(x, h - 1, Shade(rim, -1.0));
            for (int y = 0; y < h; ++y)
                img.Set(0, y, rim), img.Set(w - 1, y, Shade(rim, -1.0));
        }
    } else if (p.kind == "cursor") {
        // Four bright corner brackets around the focused control.
        Rgba c = p.C("face"), d = Shade(c, -1.5);
        int len = int(p.N("len", 6));
        for (int i = 0; i < len; ++i)
            for (int t = 0; t < 2; ++t) {
                for (auto [x, y] : {std::pair{i, t},
                                    {t, i},
                                    {w - 1 - i, t},
                                    {w - 1 - t, i},
                                    {i, h - 1 - t},
                                    {t, h - 1 - i},
                                    {w - 1 - i, h - 1 - t},
                                    {w - 1 - t, h - 1 - i}})
                    img.Set(x, y, t == 0 ? c : d);
            }
    } else if (p.kind == "round") {
        Ramp f = MakeRamp(p.C("face")), r = MakeRamp(p.C("rim"));
        double cx = w / 2.0, cy = h / 2.0, R = std::min(w, h) / 2.0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                double dx = x + 0.5 - cx, dy = y + 0.5 - cy, d = std::sqrt(dx * dx + dy * dy);
                if (d > R)
                    continue;
                Rgba c =
                    d > R - 1 ? ink : (d > R - 3 ? (dy < 0 ? r[3] : r[1]) : (dy < -R * 0.3 ? f[3] : f[2]));
                img.Set(x, y, c);
            }
    } else {
        throw std::runtime_error(p.where + ": unknown piece kind '" + p.kind + "'");
    }
    return img;
}

} // namespace

void GenerateInterface(Context& ctx) {
    // The game reads the frames' cuts from here (platform/ui/SkinSlices.h), in the PNGs' pixels.
    std::ostringstream slices;
    slices << "# name left top right bottom edges center: nine-slice borders in pixels, from ui/skin.txt\n";
    for (const auto& line : ReadRules(ctx.artDir / "ui" / "skin.txt")) {
        Piece p;
        p.kind = line.keyword;
        p.where = line.where;
        if (line.words.empty())
            throw std::runtime_error(line.where + ": " + p.kind + " NAME key=value...");
        p.name = line.words[0];
        for (size_t i = 1; i < line.words.size(); ++i) {
            size_t eq = line.words[i].find('=');
            if (eq == std::string::npos)
                throw std::runtime_error(line.where + ": expected key=value");
            p.kv[line.words[i].substr(0, eq)] = line.words[i].substr(eq + 1);
        }
        int scale = int(p.N("scale", 4));
        ctx.Write("texture/ui/" + p.name, PaintPiece(p).ScaledNearest(scale));
        if (p.kind == "frame") {
            FrameCut cut = CutOf(p, int(p.N("w", 32)), int(p.N("h", 16)));
            int b = cut.border * scale;
            slices << p.name << " " << b << " " << b << " " << b << " " << b << " " << cut.edges << " "
                   << cut.center << "\n";
        }
    }
    std::filesystem::create_directories(ctx.outDir / "texture" / "ui");
    std::ofstream(ctx.outDir / "texture" / "ui" / "slices.txt", std::ios::binary) << slices.str();
}

} // namespace artgen
