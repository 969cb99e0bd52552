#pragma once
// Sprite recipes: small text files a person can edit. A recipe names a palette of colour slots, then
// draws shapes (rect, oval, poly, line, dot) and pixel blocks in art pixels; every shape is shaded
// from the slot's five-step ramp, and the finished silhouette gets a dark outline. See docs/art.md.
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Canvas.h"

namespace artgen {

struct Command {
    std::vector<int> frames;              // empty: every frame
    std::vector<std::string> need, avoid; // feature conditions (?name, !name)
    std::string op;
    std::string ref;
    std::vector<std::string> flags;
    std::vector<double> nums;
    std::vector<std::string> rows; // pixel block rows
    std::string where;             // file:line, for messages
};

struct SpriteDef {
    std::string name;
    bool isTemplate = false;
    std::string base;
    int w = 0, h = 0, scale = 4, frames = 1;
    double originX = 0, originY = 0; // added to every position, to trim a canvas
    bool flip = false;
    bool outline = true;
    std::map<std::string, Ramp> colors;
    std::map<char, std::string> keys;
    std::set<std::string> features;
    std::vector<Command> cmds;
    std::string where;
};

// Colour slots and features a caller (the monster or item rules) lays over a recipe's own.
struct Variation {
    std::map<std::string, Ramp> colors;
    std::set<std::string> features;
    double hueShift = 0; // applied to the recipe's own slots, not to given ones
};

class RecipeLibrary {
public:
    // Reads every *.spr below `dir` (sorted, so the result never depends on directory order).
    void LoadFolder(const std::filesystem::path& dir);
    void LoadText(const std::string& text, const std::string& origin);
    bool Has(const std::string& name) const { return defs.count(name) != 0; }
    const SpriteDef& Get(const std::string& name) const;
    std::vector<std::string> Outputs() const; // names of non-template sprites, sorted

    // One frame (1-based) in art pixels, outlined and flipped, not yet scaled.
    Image RenderArt(const std::string& name, int frame, const Variation& var = {}) const;
    // The same scaled to its drawn size.
    Image Render(const std::string& name, int frame, const Variation& var = {}) const;

private:
    void Resolve(const std::string& name, std::set<std::string>& visiting);
    std::map<std::string, SpriteDef> defs;
    std::map<std::string, SpriteDef> raw;
};

Ramp ParseRampColors(const std::vector<std::string>& words, const std::string& where);

} // namespace artgen
