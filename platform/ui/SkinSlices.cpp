/*
 * Reads a text table of nine-slice borders and fill modes and finds the entry for a texture path.
 * Find loads the table when first needed and again when the asset root has changed, so callers
 * need not call Load themselves.
 */
#include "platform/ui/SkinSlices.h"

#include <map>
#include <optional>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/core/ParseNumber.h"
#include "platform/res/Resources.h"

namespace cv {
namespace {

constexpr const char* kTablePath = "texture/ui/slices";
constexpr int kMaxBorder = 4096;

struct SliceTable {
    bool loaded = false;
    std::string root; // the asset root it was read from
    std::map<std::string, SpriteSlice, std::less<>> slices;
};

SliceTable& Table() {
    static SliceTable table;
    return table;
}

std::optional<SliceFill> ParseFill(const std::string& word) {
    if (word == "tile")
        return SliceFill::TILE;
    if (word == "stretch")
        return SliceFill::STRETCH;
    return std::nullopt;
}

// A bare name such as "button" becomes "texture/ui/button", while a name with a slash is taken as
// a full path. Find does no such completion and expects the full path.
std::string PathOf(const std::string& name) {
    return name.find('/') == std::string::npos ? "texture/ui/" + name : name;
}

} // namespace

int SkinSlices::Load(std::string_view text) {
    SliceTable& t = Table();
    t.slices.clear();
    t.loaded = true;
    t.root = Resources::Root();
    std::istringstream in{std::string(text)};
    std::string line;
    int number = 0, taken = 0;
    while (std::getline(in, line)) {
        ++number;
        std::istringstream words(line);
        std::string name, w[6], extra;
        if (!(words >> name) || name[0] == '#')
            continue;
        // Exactly six words must follow the name; reading into extra detects a seventh.
        bool ok =
            static_cast<bool>(words >> w[0] >> w[1] >> w[2] >> w[3] >> w[4] >> w[5]) && !(words >> extra);
        SpriteSlice s;
        int* sides[4] = {&s.border.left, &s.border.top, &s.border.right, &s.border.bottom};
        // Stops at the first side that is no whole number from 0 to kMaxBorder. The entry is
        // stored only after the whole line has passed, so a half-read one never reaches the table.
        for (int i = 0; ok && i < 4; ++i) {
            auto n = ParseDecimal<int>(w[i]);
            ok = n && *n >= 0 && *n <= kMaxBorder;
            if (ok)
                *sides[i] = *n;
        }
        auto edges = ok ? ParseFill(w[4]) : std::nullopt;
        auto center = ok ? ParseFill(w[5]) : std::nullopt;
        if (!edges || !center) {
            Log::Warning("slices.txt:" + std::to_string(number) +
                         ": expected NAME LEFT TOP RIGHT BOTTOM tile|stretch tile|stretch");
            continue;
        }
        s.edges = *edges;
        s.center = *center;
        t.slices[PathOf(name)] = s;
        ++taken;
    }
    return taken;
}

const SpriteSlice* SkinSlices::Find(std::string_view texturePath) {
    SliceTable& t = Table();
    if (!t.loaded || t.root != Resources::Root()) {
        auto text = Resources::LoadText(kTablePath);
        // A missing table is loaded as empty text, which still marks it as loaded and avoids a new
        // attempt at every lookup.
        Load(text ? *text : std::string());
    }
    auto it = t.slices.find(texturePath);
    // The pointer leads into the map and is valid only until the table is loaded again or cleared,
    // which a later Find can cause.
    return it == t.slices.end() ? nullptr : &it->second;
}

void SkinSlices::Clear() {
    Table().slices.clear();
    Table().loaded = false;
}

} // namespace cv
