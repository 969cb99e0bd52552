// Monster pictures: one pair of walk frames per row of the monster table. A row's body comes from a
// small set of shape templates (chosen by its exact name, then by a keyword in the name, then by its
// stage's family), its colours from the stage family, colour words in the name and a small hue drift
// per name; the bosses have recipes of their own. All of it is read from monsters/monsters.rules.
#include <iostream>
#include <set>
#include <sstream>

#include "Csv.h"
#include "Generators.h"

namespace artgen {

namespace {

// What one rule line, or the rules combined for one monster, says about a body. An empty recipe
// means not yet chosen, which lets a later source fill it.
struct Pick {
    std::string recipe;
    std::set<std::string> features;
    std::map<std::string, Ramp> colors;
};

// Shapes and features are vectors to keep file order: the first matching shape wins, while
// features from several matching lines add up. The maps are looked up by key, so there a repeated
// line replaces the earlier one.
struct MonsterRules {
    std::vector<std::pair<std::string, std::vector<std::string>>> shapes;   // template, keywords
    std::vector<std::pair<std::string, std::vector<std::string>>> features; // feature, keywords
    std::map<std::string, std::map<std::string, Ramp>> tints;               // keyword -> slots
    std::map<int, Pick> stages;
    std::map<std::string, Pick> exact;
    std::map<std::string, std::string> bosses;
    std::string fallback;
    // Largest hue change in either direction, used unless the rules have a drift line.
    double hueDrift = 14;
};

std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r\n"), b = s.find_last_not_of(" \t\r\n");
    return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

std::vector<std::string> Words(const std::string& s) {
    std::istringstream in(s);
    std::vector<std::string> out;
    std::string w;
    while (in >> w)
        out.push_back(w);
    return out;
}

// "slot=#hex" words become colours, "+feature" words features, the first other word the recipe.
void ReadPick(const std::vector<std::string>& words, Pick& p, const std::string& where) {
    // The first bare word is taken wherever it stands among the colours and features; a second one
    // is an error. The recipe may stay empty, as a tint needs none and a stage or monster line can
    // leave it to the fallback.
    for (const auto& w : words) {
        size_t eq = w.find('=');
        if (eq != std::string::npos)
            p.colors[w.substr(0, eq)] = ParseRampColors({w.substr(eq + 1)}, where);
        else if (w[0] == '+')
            p.features.insert(w.substr(1));
        else if (p.recipe.empty())
            p.recipe = w;
        else
            throw std::runtime_error(where + ": unexpected '" + w + "'");
    }
}

MonsterRules LoadRules(const std::filesystem::path& file) {
    MonsterRules r;
    for (const auto& line : ReadRules(file)) {
        if (line.keyword == "shape" || line.keyword == "feature") {
            if (line.words.size() < 2)
                throw std::runtime_error(line.where + ": NAME KEYWORD...");
            std::vector<std::string> keys;
            for (size_t i = 1; i < line.words.size(); ++i)
                keys.push_back(Lower(line.words[i]));
            (line.keyword == "shape" ? r.shapes : r.features).push_back({line.words[0], keys});
        } else if (line.keyword == "tint") {
            Pick p;
            ReadPick({line.words.begin() + 1, line.words.end()}, p, line.where);
            r.tints[Lower(line.words.at(0))] = p.colors;
        } else if (line.keyword == "stage") {
            Pick p;
            ReadPick({line.words.begin() + 1, line.words.end()}, p, line.where);
            r.stages[std::stoi(line.words.at(0))] = p;
        } else if (line.keyword == "monster" || line.keyword == "boss") {
            // Names may contain spaces, so the split is at the first bar and not at a word.
            size_t bar = line.rest.find('|');
            if (bar == std::string::npos)
                throw std::runtime_error(line.where + ": NAME | RECIPE ...");
            std::string name = Trim(line.rest.substr(0, bar));
            auto words = Words(line.rest.substr(bar + 1));
            if (line.keyword == "boss") {
                // A boss line takes one recipe and nothing else, because GenerateMonsters draws
                // bosses without a variation.
                if (words.size() != 1)
                    throw std::runtime_error(line.where + ": boss NAME | RECIPE");
                r.bosses[name] = words[0];
            } else {
                Pick p;
                ReadPick(words, p, line.where);
                r.exact[name] = p;
            }
        } else if (line.keyword == "fallback") {
            r.fallback = line.words.at(0);
        } else if (line.keyword == "drift") {
            r.hueDrift = std::stod(line.words.at(0));
        } else {
            throw std::runtime_error(line.where + ": unknown rule '" + line.keyword + "'");
        }
    }
    return r;
}

// True as soon as one whole word equals one key. Both sides must be in lower case: LoadRules
// lowers the keys, the caller lowers the name.
bool NameHas(const std::vector<std::string>& nameWords, const std::vector<std::string>& keys) {
    for (const auto& w : nameWords)
        for (const auto& k : keys)
            if (w == k)
                return true;
    return false;
}

} // namespace

void GenerateMonsters(Context& ctx) {
    auto rows = ReadCsv(ctx.tablesDir / "monster.csv");
    if (rows.empty()) {
        std::cerr << "artgen: no monster table in " << ctx.tablesDir.string() << ", no monster pictures\n";
        return;
    }
    MonsterRules rules = LoadRules(ctx.artDir / "monsters" / "monsters.rules");
    std::set<std::string> done;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].size() < 2)
            continue;
        std::string name = Trim(rows[i][1]);
        if (name.empty() || done.count(name))
            continue;
        // Marked before drawing, so the first row with a name decides its picture.
        done.insert(name);
        std::string resource = "texture/monster/" + name;
        // Bosses leave the loop here, before stage colours, drift and the two-frame check below.
        if (auto b = rules.bosses.find(name); b != rules.bosses.end()) {
            ctx.WriteSprite(resource, b->second);
            continue;
        }
        // Ten table rows make a stage, counted from the row index: rows 0 to 9 are stage 1, row 23
        // is stage 3. Skipped and repeated rows count too, so inserting a row moves the monsters
        // after it.
        int stage = int(i / 10) + 1;
        std::vector<std::string> nameWords = Words(Lower(name));
        Pick pick;
        auto st = rules.stages.find(stage);
        // A stage without a rule of its own borrows one from the first twelve: stage 14 uses (13 %
        // 12) + 1 = 2, and stage 24 uses 12.
        if (st == rules.stages.end())
            st = rules.stages.find(((stage - 1) % 12) + 1);
        Variation var;
        uint32_t h = HashString(name);
        // Maps a value between 0 and 1 to one between -hueDrift and +hueDrift. With the default of
        // 14, a hash value of 0.75 gives (1.5 - 1) * 14 = 7.
        double drift = (Hash01(h) * 2 - 1) * rules.hueDrift;
        // An exact rule is taken as written: no stage colours, keyword features, tints or drift
        // are added to it.
        if (auto ex = rules.exact.find(name); ex != rules.exact.end()) {
            pick = ex->second;
        } else {
            for (const auto& [tmpl, keys] : rules.shapes)
                if (NameHas(nameWords, keys)) {
                    pick.recipe = tmpl;
                    break;
                }
            if (st != rules.stages.end()) {
                // The stage supplies the body only if no keyword chose one, but its colours are
                // used either way.
                if (pick.recipe.empty())
                    pick.recipe = st->second.recipe;
                for (const auto& [slot, ramp] : st->second.colors) {
                    // The drift is applied here because RenderArt turns only the recipe's own
                    // colours and lays the variation's colours over them unchanged.
                    Ramp r = ramp;
                    for (auto& c : r)
                        c = RotateHue(c, drift);
                    pick.colors[slot] = r;
                }
            }
            for (const auto& [feat, keys] : rules.features)
                if (NameHas(nameWords, keys))
                    pick.features.insert(feat);
            // Tints follow the stage colours so that they replace them, and are not drifted, so a
            // colour word gives the colour written in the rules. With two such words the later one
            // in the name wins.
            for (const auto& w : nameWords)
                if (auto t = rules.tints.find(w); t != rules.tints.end())
                    for (const auto& [slot, ramp] : t->second)
                        pick.colors[slot] = ramp;
            // Gives slots that neither stage nor tint replaces the same drift as the stage
            // colours.
            var.hueShift = drift;
        }
        if (pick.recipe.empty())
            pick.recipe = rules.fallback;
        if (pick.recipe.empty())
            throw std::runtime_error("no body for monster '" + name + "'");
        // Walk pictures need a pair of frames, so a recipe with another count is refused before
        // drawing. Get also throws here if the recipe does not exist.
        if (ctx.lib.Get(pick.recipe).frames != 2)
            throw std::runtime_error("monster body '" + pick.recipe + "' needs two frames");
        var.colors = pick.colors;
        var.features = pick.features;
        ctx.WriteSprite(resource, pick.recipe, var);
    }
}

} // namespace artgen
