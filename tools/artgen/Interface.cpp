// The interface skin: panels, buttons, bars, slots and the pad cursor, painted from ui/skin.txt.
// Pieces with borders keep their border inside the outer `border` art pixels, so the game can
// stretch them as nine-slice images. Icons are ordinary recipes (sprites/ui).
#include <algorithm>
#include <cmath>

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

// A bevelled frame: dark outline, lit top-left rim, shaded bottom-right rim, and a face.
void Frame(Image& img, int x0, int y0, int w, int h, Rgba face, Rgba rim, Rgba ink, int rimWidth,
           bool rounded) {
    Ramp f = MakeRamp(face), r = MakeRamp(rim);
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) {
            int dx = std::min(x - x0, x0 + w - 1 - x), dy = std::min(y - y0, y0 + h - 1 - y);
            if (rounded && dx + dy < 2)
                continue;
            Rgba c;
            if (dx == 0 || dy == 0)
                c = ink;
            else if (dx <= rimWidth || dy <= rimWidth) {
                bool lit = (y - y0 <= rimWidth && dx > 0) || (x - x0 <= rimWidth && dy > 0);
                bool shade = (y0 + h - 1 - y <= rimWidth) || (x0 + w - 1 - x <= rimWidth);
                c = shade && !(y - y0 <= rimWidth) ? r[1] : (lit ? r[3] : r[2]);
            } else if (dx == rimWidth + 1 || dy == rimWidth + 1) {
                c = Mix(f[0], ink, 0.4);
            } else {
                // Face: a soft vertical ramp, lighter at the top.
                double t = double(y - y0) / h;
                c = t < 0.18 ? f[3] : (t > 0.82 ? f[1] : f[2]);
            }
            img.Set(x, y, c);
        }
}

Image PaintPiece(const Piece& p) {
    int w = int(p.N("w", 32)), h = int(p.N("h", 16));
    Image img(w, h);
    Rgba ink = p.Has("ink") ? p.C("ink") : Rgba{18, 10, 26, 255};
    if (p.kind == "frame") {
        Frame(img, 0, 0, w, h, p.C("face"), p.C("rim"), ink, int(p.N("rimwidth", 2)), p.N("rounded", 1) != 0);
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
    }
}

} // namespace artgen
