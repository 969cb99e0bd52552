/*
 * Reads sprite recipes from text, joins each with the base it builds on, and draws them as pixel
 * pictures. Loading stores definitions as written; resolving them afterwards fills the table that
 * lookups and drawing use, so a recipe must be resolved before it can be drawn. Drawing runs the
 * commands in order on one image: a shape first becomes a mask of covered pixels, which is then
 * shaded with the steps of a five-colour ramp, while pixel blocks set their pixels directly.
 * Features, frames and colour slots let one recipe give many pictures.
 */
#include "Recipe.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace artgen {

namespace {

std::vector<std::string> SplitWords(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    std::string w;
    while (in >> w)
        out.push_back(w);
    return out;
}

// A hash at the end of the line or before another hash also starts a comment. Rows of a pixel
// block do not come through here, so a hash can be a pixel character there.
std::string StripComment(const std::string& line) {
    // "# " starts a comment; a colour like #a0b0c0 never has a space after the hash.
    for (size_t i = 0; i < line.size(); ++i)
        if (line[i] == '#' && (i + 1 == line.size() || line[i + 1] == ' ' || line[i + 1] == '#'))
            return line.substr(0, i);
    return line;
}

std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r\n"), b = s.find_last_not_of(" \t\r\n");
    return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

// The line must begin with the keyword. Inner spaces survive, which is what lets sprite and base
// names have several words.
std::string RestAfter(const std::string& line, const std::string& keyword) {
    return Trim(Trim(line).substr(keyword.size()));
}

// The whole word must be used up by strtod: "3.5" and "-2" are numbers, "3x" is not. LoadText uses
// this to tell a shape's numbers from its flags.
bool IsNumber(const std::string& s) {
    if (s.empty())
        return false;
    char* end = nullptr;
    std::strtod(s.c_str(), &end);
    return end && *end == 0;
}

// The noreturn mark lets functions such as ParseRampColors end in a call to this without a return
// statement.
[[noreturn]] void Fail(const std::string& where, const std::string& what) {
    throw std::runtime_error(where + ": " + what);
}

// Operations that take a colour and are drawn through a mask. A name added here also needs a
// branch in Rasterize, or its mask stays empty and nothing is painted.
const std::set<std::string> kShapeOps = {"rect", "oval", "circle", "poly", "line", "dot"};

// Ramps run from darkest at 0 to lightest at 4, so index 2 is the middle step. With erase set,
// ramp and index are not used.
struct RefColor {
    bool erase = false;
    Ramp ramp{};
    int index = 2;
};

// Turns a colour word of a recipe into a ramp and a starting step: "none" erases, "#rrggbb" is a
// colour on the spot, and the rest is a slot name with optional + and - signs at its end.
RefColor ResolveRef(const std::string& ref, const std::map<std::string, Ramp>& colors,
                    const std::string& where) {
    RefColor rc;
    if (ref == "none") {
        rc.erase = true;
        return rc;
    }
    if (!ref.empty() && ref[0] == '#') {
        rc.ramp = MakeRamp(ParseHexColor(ref));
        return rc;
    }
    std::string name = ref;
    int offset = 0;
    // Each sign moves one step: "steel-" starts at 1, "steel--" at 0, and "steel+++" would be 5
    // but is held at 4.
    while (!name.empty() && (name.back() == '+' || name.back() == '-')) {
        offset += name.back() == '+' ? 1 : -1;
        name.pop_back();
    }
    auto it = colors.find(name);
    if (it == colors.end())
        Fail(where, "unknown colour slot '" + name + "'");
    rc.ramp = it->second;
    rc.index = std::clamp(2 + offset, 0, 4);
    return rc;
}

// The pixels one shape covers, with the box around them. Keeping coverage apart from colour lets
// Paint ask whether a neighbour belongs to the same shape.
struct Mask {
    int w, h;
    std::vector<uint8_t> on;
    // The box starts inside out, so the first Put sets both ends; a maxX still at -1 means that
    // nothing was covered.
    int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
    Mask(int w_, int h_) : w(w_), h(h_), on(size_t(w_) * h_, 0) {}
    // Pixels off the canvas are dropped, so shapes may hang over the border.
    void Put(int x, int y) {
        if (x < 0 || y < 0 || x >= w || y >= h)
            return;
        on[size_t(y) * w + x] = 1;
        minX = std::min(minX, x), maxX = std::max(maxX, x);
        minY = std::min(minY, y), maxY = std::max(maxY, y);
    }
    // Off the canvas counts as not covered, so a shape cut by the border is shaded there as if it
    // ended.
    bool At(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h && on[size_t(y) * w + x]; }
    bool Empty() const { return maxX < 0; }
};

// Guards the indexing of nums that follows. More numbers than needed are accepted, as with the
// optional thickness of a line.
void Need(const Command& c, size_t n) {
    if (c.nums.size() < n)
        Fail(c.where, c.op + " needs " + std::to_string(n) + " numbers");
}

void RasterLine(Mask& m, double x0, double y0, double x1, double y1, double thick) {
    // Steps along the longer axis, so neighbouring positions are at most one pixel apart and the
    // line has no gaps. From (0, 0) to (6, 3) that is six steps and seven positions. At least one
    // step is taken, so a line of no length does not divide by zero.
    double len = std::max(std::fabs(x1 - x0), std::fabs(y1 - y0));
    int steps = std::max(1, int(std::ceil(len)));
    // Thickness 1 gives r = 0 and single pixels. Thickness 3 gives r = 1, and the test i * i + j *
    // j <= 1.5 stamps a plus of five pixels, leaving out the corners.
    double r = (thick - 1) / 2.0;
    for (int s = 0; s <= steps; ++s) {
        double t = double(s) / steps;
        double x = x0 + (x1 - x0) * t, y = y0 + (y1 - y0) * t;
        int cx = int(std::floor(x + 0.5)), cy = int(std::floor(y + 0.5));
        if (r <= 0) {
            m.Put(cx, cy);
            continue;
        }
        int ir = int(std::ceil(r));
        for (int j = -ir; j <= ir; ++j)
            for (int i = -ir; i <= ir; ++i)
                if (i * i + j * j <= r * r + 0.5)
                    m.Put(cx + i, cy + j);
    }
}

// Turns a shape command into a mask in canvas pixels, with tx and ty as the current shift. The
// numbers are checked per operation before use, and Paint relies on that when it reads them again.
Mask Rasterize(const Command& c, int w, int h, double tx, double ty) {
    Mask m(w, h);
    const auto& n = c.nums;
    if (c.op == "rect") {
        Need(c, 4);
        // The third and fourth numbers are width and height, not a second corner. Fractions are
        // cut off.
        for (int y = 0; y < int(n[3]); ++y)
            for (int x = 0; x < int(n[2]); ++x)
                m.Put(int(n[0] + tx) + x, int(n[1] + ty) + y);
    } else if (c.op == "oval" || c.op == "circle") {
        double cx, cy, rx, ry;
        if (c.op == "oval") {
            Need(c, 4);
            cx = n[0], cy = n[1], rx = n[2], ry = n[3];
        } else {
            Need(c, 3);
            cx = n[0], cy = n[1], rx = ry = n[2];
        }
        cx += tx, cy += ty;
        // The box is one pixel wider than needed on each side; the test below decides.
        for (int y = int(std::floor(cy - ry)) - 1; y <= int(std::ceil(cy + ry)) + 1; ++y)
            for (int x = int(std::floor(cx - rx)) - 1; x <= int(std::ceil(cx + rx)) + 1; ++x) {
                // Tests the pixel's centre. For a circle at 8, 8 with radius 3, pixel (5, 7) has
                // its centre at 5.5, 7.5 and gives 0.69 + 0.03, inside; pixel (4, 7) gives 1.36 +
                // 0.03, outside. The circle is thus six pixels wide.
                double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
                if (dx * dx + dy * dy <= 1.0)
                    m.Put(x, y);
            }
    } else if (c.op == "poly") {
        if (n.size() < 6 || n.size() % 2)
            Fail(c.where, "poly needs three or more x y pairs");
        size_t k = n.size() / 2;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // The shift is taken off the tested point instead of being added to each corner.
                double px = x + 0.5 - tx, py = y + 0.5 - ty;
                bool in = false;
                for (size_t i = 0, j = k - 1; i < k; j = i++) {
                    double xi = n[2 * i], yi = n[2 * i + 1], xj = n[2 * j], yj = n[2 * j + 1];
                    // Even-odd rule: each side crossed to the right of the point flips the answer,
                    // so overlapping parts become holes. The first comparison fails for level
                    // sides, which keeps yj - yi from being zero in the division.
                    if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi)
                        in = !in;
                }
                if (in)
                    m.Put(x, y);
            }
    } else if (c.op == "line") {
        Need(c, 4);
        RasterLine(m, n[0] + tx, n[1] + ty, n[2] + tx, n[3] + ty, n.size() > 4 ? n[4] : 1.0);
    } else if (c.op == "dot") {
        Need(c, 2);
        // One command may set several dots, one for each x y pair.
        for (size_t i = 0; i + 1 < n.size(); i += 2)
            m.Put(int(n[i] + tx), int(n[i + 1] + ty));
    }
    return m;
}

bool HasFlag(const Command& c, const std::string& f) {
    return std::find(c.flags.begin(), c.flags.end(), f) != c.flags.end();
}

// Light comes from the upper left, toward the viewer.
int SphereLevel(double nx, double ny) {
    // nx and ny are distances from the centre in radii, so the rim is at length 1. The height nz
    // of a ball's surface follows from them; capping r2 at 1 keeps the root real for pixels at or
    // beyond the rim.
    double r2 = nx * nx + ny * ny;
    double nz = std::sqrt(std::max(0.0, 1.0 - std::min(1.0, r2)));
    const double lx = -0.48, ly = -0.62, lz = 0.62;
    // Cosine of the angle between surface and light, as both vectors have length of about 1. y
    // grows downward, so a negative ly points up. The centre gives 0.62 and level 1; at 0.7, 0.7
    // toward the lower right it is about -0.68 and level -2.
    double i = nx * lx + ny * ly + nz * lz;
    if (i > 0.90)
        return 2;
    if (i > 0.58)
        return 1;
    if (i > -0.02)
        return 0;
    if (i > -0.50)
        return -1;
    return -2;
}

// Colours the covered pixels. Each pixel's ramp step is the reference's own step plus a level from
// the shading mode, and an edge setting can then force it to the darkest step.
void Paint(Image& img, const Mask& m, const Command& c, const RefColor& rc, double tx, double ty) {
    if (m.Empty())
        return;
    std::string mode = "flat";
    if (c.op == "oval" || c.op == "circle")
        mode = "sphere";
    if (c.op == "rect" || c.op == "poly")
        mode = "bevel";
    // A flag replaces the mode that fits the operation. If a command has several, the last in this
    // list wins, whatever their order in the recipe.
    for (const char* f : {"flat", "sphere", "bevel", "cylx", "cyly"})
        if (HasFlag(c, f))
            mode = f;
    bool edge = HasFlag(c, "edge"), edgeAll = HasFlag(c, "edgeall");
    double cx, cy, rx, ry;
    // Round shapes use their own numbers and not the mask's box, so the shading does not shift
    // when the canvas cuts part of them off.
    if (c.op == "oval") {
        cx = c.nums[0] + tx, cy = c.nums[1] + ty, rx = c.nums[2], ry = c.nums[3];
    } else if (c.op == "circle") {
        cx = c.nums[0] + tx, cy = c.nums[1] + ty, rx = ry = c.nums[2];
    } else {
        cx = (m.minX + m.maxX + 1) / 2.0, cy = (m.minY + m.maxY + 1) / 2.0;
        rx = std::max(0.5, (m.maxX - m.minX + 1) / 2.0), ry = std::max(0.5, (m.maxY - m.minY + 1) / 2.0);
    }
    // Edge tests look at this copy, so "edge" reacts to what lay under and around the shape before
    // it and not to pixels just painted.
    Image before = img;
    for (int y = m.minY; y <= m.maxY; ++y) {
        for (int x = m.minX; x <= m.maxX; ++x) {
            if (!m.At(x, y))
                continue;
            if (rc.erase) {
                img.Set(x, y, {});
                continue;
            }
            int level = 0;
            if (mode == "sphere") {
                level = SphereLevel((x + 0.5 - cx) / rx, (y + 0.5 - cy) / ry);
            } else if (mode == "bevel") {
                // A missing neighbour marks a side of the shape: the top row is lit, the bottom
                // row and the right column are darkened. Top and bottom go before right, so the
                // upper right corner is light. Where the shape is one pixel high, only the right
                // end is darkened.
                bool top = !m.At(x, y - 1), bottom = !m.At(x, y + 1), right = !m.At(x + 1, y),
                     left = !m.At(x - 1, y);
                if (top && !bottom)
                    level = 1;
                else if (bottom && !top)
                    level = -1;
                else if (right && !left)
                    level = -1;
            } else if (mode == "cylx") {
                // Lights the left third and darkens the right part, like an upright tube. At ten
                // pixels wide the centres are 0.05, 0.15 and so on: three columns light, four
                // plain, three dark.
                double u = (x + 0.5 - m.minX) / (m.maxX - m.minX + 1);
                level = u < 0.34 ? 1 : (u > 0.70 ? -1 : 0);
            } else if (mode == "cyly") {
                // The same from top to bottom, for a tube lying on its side.
                double v = (y + 0.5 - m.minY) / (m.maxY - m.minY + 1);
                level = v < 0.34 ? 1 : (v > 0.70 ? -1 : 0);
            }
            const int dx[4] = {1, -1, 0, 0}, dy[4] = {0, 0, 1, -1};
            // The two flags differ: "edgeall" darkens the shape's whole rim, "edge" only where the
            // rim meets something already drawn with alpha of 128 or more.
            bool boundaryAll = false, boundaryDrawn = false;
            for (int k = 0; k < 4; ++k) {
                if (m.At(x + dx[k], y + dy[k]))
                    continue;
                boundaryAll = true;
                if (before.Get(x + dx[k], y + dy[k]).a >= 128)
                    boundaryDrawn = true;
            }
            // The sum can leave the ramp: a slot with one plus starts at 3, and level 2 would give
            // 5, held at 4.
            int idx = std::clamp(rc.index + level, 0, 4);
            if ((edgeAll && boundaryAll) || (edge && boundaryDrawn))
                idx = 0;
            img.Set(x, y, rc.ramp[size_t(idx)]);
        }
    }
}

// An empty frame list means that frames do not matter. Otherwise the frame must be listed; in both
// cases all needed features must be present and no avoided one.
bool Applies(const Command& c, int frame, const std::set<std::string>& features) {
    if (!c.frames.empty() && std::find(c.frames.begin(), c.frames.end(), frame) == c.frames.end())
        return false;
    for (const auto& f : c.need)
        if (!features.count(f))
            return false;
    for (const auto& f : c.avoid)
        if (features.count(f))
            return false;
    return true;
}

} // namespace

Ramp ParseRampColors(const std::vector<std::string>& words, const std::string& where) {
    // Errors from ParseHexColor know only the colour text, so they are caught and thrown again
    // with the place in the recipe. Word counts other than one and five drop through to the last
    // line.
    try {
        if (words.size() == 1)
            return MakeRamp(ParseHexColor(words[0]));
        if (words.size() == 5) {
            Ramp r;
            for (size_t i = 0; i < 5; ++i)
                r[i] = ParseHexColor(words[i]);
            return r;
        }
    } catch (const std::exception& e) {
        Fail(where, e.what());
    }
    Fail(where, "a colour is one #rrggbb or five of them, darkest first");
}

// Resolving waits until the last file has been read, so a base may be defined in a later file than
// the sprite that uses it.
void RecipeLibrary::LoadFolder(const std::filesystem::path& dir) {
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir))
        if (e.is_regular_file() && e.path().extension() == ".spr")
            files.push_back(e.path());
    // The directory iterator gives no fixed order; sorting makes it the same each run which of two
    // equal names is reported as the second.
    std::sort(files.begin(), files.end());
    for (const auto& f : files) {
        std::ifstream in(f);
        std::stringstream ss;
        ss << in.rdbuf();
        LoadText(ss.str(), std::filesystem::relative(f, dir).string());
    }
    std::set<std::string> visiting;
    for (auto& [name, def] : raw)
        Resolve(name, visiting);
}

// Reads line by line with two pieces of state: cur is the definition that lines add to, and block,
// when set, is the pixel command that takes lines unchanged until "end".
void RecipeLibrary::LoadText(const std::string& text, const std::string& origin) {
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    SpriteDef* cur = nullptr;
    Command* block = nullptr;
    while (std::getline(in, line)) {
        ++lineNo;
        std::string where = origin + ":" + std::to_string(lineNo);
        if (block) {
            // Rows are trimmed, so a row's left margin must be written with dots and not spaces. A
            // blank line is kept as an empty row and still moves the next one down.
            std::string row = Trim(line);
            if (row == "end") {
                block = nullptr;
                continue;
            }
            block->rows.push_back(row);
            continue;
        }
        std::string body = Trim(StripComment(line));
        if (body.empty())
            continue;
        auto words = SplitWords(body);
        const std::string& kw = words[0];
        if (kw == "sprite" || kw == "template") {
            std::string name = RestAfter(body, kw);
            if (name.empty())
                Fail(where, kw + " needs a name");
            if (raw.count(name))
                Fail(where, "'" + name + "' is defined twice");
            SpriteDef d;
            d.name = name;
            d.isTemplate = kw == "template";
            d.where = where;
            // Keeping this pointer is sound because std::map does not move its elements when
            // others are added.
            cur = &(raw[name] = d);
            continue;
        }
        if (!cur)
            Fail(where, "expected 'sprite' or 'template' first");
        if (kw == "base") {
            cur->base = RestAfter(body, kw);
        } else if (kw == "size") {
            if (words.size() != 3)
                Fail(where, "size W H");
            cur->w = std::stoi(words[1]), cur->h = std::stoi(words[2]);
        } else if (kw == "origin") {
            if (words.size() != 3)
                Fail(where, "origin DX DY");
            cur->originX = std::stod(words[1]), cur->originY = std::stod(words[2]);
        } else if (kw == "scale") {
            cur->scale = std::stoi(words.at(1));
        } else if (kw == "frames") {
            cur->frames = std::stoi(words.at(1));
        } else if (kw == "flip") {
            cur->flip = true;
        } else if (kw == "noflip") {
            cur->flip = false;
        } else if (kw == "outline") {
            cur->outline = words.size() < 2 || words[1] != "none";
        } else if (kw == "color") {
            if (words.size() < 3)
                Fail(where, "color SLOT #rrggbb");
            cur->colors[words[1]] = ParseRampColors({words.begin() + 2, words.end()}, where);
        } else if (kw == "key") {
            if (words.size() != 3 || words[1].size() != 1)
                Fail(where, "key C SLOT");
            cur->keys[words[1][0]] = words[2];
        } else if (kw == "feature") {
            for (size_t i = 1; i < words.size(); ++i)
                cur->features.insert(words[i]);
        } else {
            // Other lines are drawing commands with optional conditions in front. "@1 ?crown !hood
            // rect gold 2 3 4 1" draws a rect four wide and one high at 2, 3 in frame 1, if crown
            // is set and hood is not.
            Command c;
            c.where = where;
            size_t i = 0;
            for (; i < words.size(); ++i) {
                const std::string& w = words[i];
                if (w[0] == '@') {
                    std::stringstream fs(w.substr(1));
                    std::string part;
                    while (std::getline(fs, part, ','))
                        c.frames.push_back(std::stoi(part));
                } else if (w[0] == '?') {
                    c.need.push_back(w.substr(1));
                } else if (w[0] == '!') {
                    c.avoid.push_back(w.substr(1));
                } else {
                    break;
                }
            }
            if (i >= words.size())
                Fail(where, "condition without a command");
            c.op = words[i++];
            if (kShapeOps.count(c.op)) {
                if (i >= words.size())
                    Fail(where, c.op + " needs a colour");
                c.ref = words[i++];
                // Numbers and flags may be mixed; only the order among the numbers counts.
                for (; i < words.size(); ++i) {
                    if (IsNumber(words[i]))
                        c.nums.push_back(std::stod(words[i]));
                    else
                        c.flags.push_back(words[i]);
                }
            } else if (c.op == "pixels" || c.op == "move") {
                for (; i < words.size(); ++i) {
                    if (!IsNumber(words[i]))
                        Fail(where, c.op + " takes numbers");
                    c.nums.push_back(std::stod(words[i]));
                }
                if (c.nums.size() != 2)
                    Fail(where, c.op + " X Y");
            } else if (c.op != "mirror") {
                Fail(where, "unknown command '" + c.op + "'");
            }
            cur->cmds.push_back(c);
            // Points into the cmds vector, which holds as long as nothing is appended. While block
            // is set, lines go to its rows and add no commands.
            if (c.op == "pixels")
                block = &cur->cmds.back();
        }
    }
    if (block)
        Fail(origin, "pixel block without 'end'");
}

// Fills defs for one name, resolving its base first. The check at the top makes repeated calls
// cheap and lets sprites share a base.
void RecipeLibrary::Resolve(const std::string& name, std::set<std::string>& visiting) {
    if (defs.count(name))
        return;
    auto it = raw.find(name);
    if (it == raw.end())
        throw std::runtime_error("unknown sprite or template '" + name + "'");
    const SpriteDef& d = it->second;
    if (d.base.empty()) {
        defs[name] = d;
    } else {
        // visiting holds the names on the current chain. If A is based on B and B on A, the second
        // call for A finds itself here and throws instead of recursing without end.
        if (visiting.count(name))
            throw std::runtime_error(d.where + ": base loop through '" + name + "'");
        visiting.insert(name);
        Resolve(d.base, visiting);
        visiting.erase(name);
        // Starts from a copy of the finished base and lays the definition's own settings over it.
        SpriteDef merged = defs.at(d.base);
        merged.name = d.name;
        merged.isTemplate = d.isTemplate;
        merged.where = d.where;
        merged.base = d.base;
        // Size, origin, scale and frames count as given only when they differ from 0, 0, 4 and 1;
        // otherwise the base's value stays.
        if (d.w)
            merged.w = d.w, merged.h = d.h;
        if (d.originX != 0 || d.originY != 0)
            merged.originX = d.originX, merged.originY = d.originY;
        if (d.scale != 4)
            merged.scale = d.scale;
        if (d.frames != 1)
            merged.frames = d.frames;
        if (d.flip)
            merged.flip = true;
        if (!d.outline)
            merged.outline = false;
        // Slots are replaced by name, so a new colour also recolours the commands taken from the
        // base.
        for (const auto& [k, v] : d.colors)
            merged.colors[k] = v;
        for (const auto& [k, v] : d.keys)
            merged.keys[k] = v;
        merged.features.insert(d.features.begin(), d.features.end());
        // The base's commands stay in front, so the definition's own are drawn on top of them.
        merged.cmds.insert(merged.cmds.end(), d.cmds.begin(), d.cmds.end());
        defs[name] = merged;
    }
    // Checked after merging, because the size may come from the base.
    if (defs[name].w <= 0 || defs[name].h <= 0)
        throw std::runtime_error(d.where + ": '" + name + "' has no size");
}

const SpriteDef& RecipeLibrary::Get(const std::string& name) const {
    auto it = defs.find(name);
    if (it == defs.end())
        throw std::runtime_error("unknown sprite or template '" + name + "'");
    return it->second;
}

// Templates are left out, as they are drawn only when a caller names them with a variation. The
// names come in the map's sorted order.
std::vector<std::string> RecipeLibrary::Outputs() const {
    std::vector<std::string> out;
    for (const auto& [name, d] : defs)
        if (!d.isTemplate)
            out.push_back(name);
    return out;
}

Image RecipeLibrary::RenderArt(const std::string& name, int frame, const Variation& var) const {
    const SpriteDef& d = Get(name);
    std::map<std::string, Ramp> colors;
    for (const auto& [k, ramp] : d.colors) {
        Ramp r = ramp;
        // Only the recipe's own colours are turned. The variation's colours are laid over them
        // afterwards exactly as given.
        if (var.hueShift != 0)
            for (auto& c : r)
                c = RotateHue(c, var.hueShift);
        colors[k] = r;
    }
    for (const auto& [k, ramp] : var.colors)
        colors[k] = ramp;
    std::set<std::string> features = d.features;
    features.insert(var.features.begin(), var.features.end());

    Image img(d.w, d.h);
    double tx = d.originX, ty = d.originY;
    for (const auto& c : d.cmds) {
        if (!Applies(c, frame, features))
            continue;
        if (c.op == "move") {
            // Measured from the origin and not from the last move: with origin 1 0, "move 3 0" and
            // then "move 5 0" leave the shift at 6 0.
            tx = d.originX + c.nums[0], ty = d.originY + c.nums[1];
        } else if (c.op == "mirror") {
            // Copies the left half over the right, clear pixels included, for what is drawn so
            // far; later commands are not mirrored. At width 9 columns 0 to 3 go to 8 to 5 and
            // column 4 stays.
            for (int y = 0; y < d.h; ++y)
                for (int x = 0; x < d.w / 2; ++x)
                    img.Set(d.w - 1 - x, y, img.Get(x, y));
        } else if (c.op == "pixels") {
            int ox = int(c.nums[0] + tx), oy = int(c.nums[1] + ty);
            for (size_t row = 0; row < c.rows.size(); ++row) {
                for (size_t col = 0; col < c.rows[row].size(); ++col) {
                    char ch = c.rows[row][col];
                    // These leave the pixel beneath as it is, whereas a key whose slot is "none"
                    // clears it.
                    if (ch == '.' || ch == ' ')
                        continue;
                    // Keys are looked up while drawing, so a base may use a character that only
                    // the definition built on it gives a slot.
                    auto k = d.keys.find(ch);
                    if (k == d.keys.end())
                        Fail(c.where, std::string("no key for '") + ch + "'");
                    RefColor rc = ResolveRef(k->second, colors, c.where);
                    if (rc.erase)
                        img.Set(ox + int(col), oy + int(row), {});
                    else
                        img.Set(ox + int(col), oy + int(row), rc.ramp[size_t(rc.index)]);
                }
            }
        } else {
            RefColor rc = ResolveRef(c.ref, colors, c.where);
            Mask m = Rasterize(c, d.w, d.h, tx, ty);
            Paint(img, m, c, rc, tx, ty);
        }
    }
    // The outline needs the finished silhouette, so it follows the commands. The flip comes last
    // and turns the shading too, so the light then falls from the upper right.
    if (d.outline)
        OutlineSilhouette(img);
    if (d.flip)
        img = img.FlippedX();
    return img;
}

Image RecipeLibrary::Render(const std::string& name, int frame, const Variation& var) const {
    const SpriteDef& d = Get(name);
    // Enlarges after drawing, so recipe coordinates are always in unscaled pixels: a 16 by 16
    // recipe at scale 4 becomes 64 by 64.
    return RenderArt(name, frame, var).ScaledNearest(d.scale);
}

} // namespace artgen
