// Item pictures: one per row of the item table, named after the row. The picture's template comes
// from its kind and class (knight ids below 3000, sorcerer ids from 3000) or a keyword in its name;
// its colours come from material words in the name, or else from its tier, its place in its line.
// The rules are in items/items.rules.
#include <algorithm>
#include <iostream>
#include <set>
#include <sstream>

#include "Csv.h"
#include "Generators.h"

namespace artgen {

namespace {

// Keys are held in lower case and compared with whole words of a name. The vectors of these rules
// keep file order, which matters for templates and food shapes because the first match wins there.
struct KeyRule {
    std::string what; // template or feature
    std::string type; // kind number or "*"
    std::vector<std::string> keys;
};

// Colours by slot plus feature names, laid over a picture's Variation. GenerateFood uses the same
// type for its exact and tint rules.
struct Material {
    std::map<std::string, Ramp> colors;
    std::set<std::string> features;
};

struct ItemRules {
    std::vector<KeyRule> templates, features;
    // The class part or both parts may be "*", so "5 knight" is tried first, then "5 *", then "*
    // *".
    std::map<std::string, std::string> kinds; // "type class" -> template
    std::map<std::string, std::set<std::string>> kindFeatures;
    std::vector<std::pair<std::string, Material>> materials; // in file order: later words override
    std::map<std::string, std::vector<Rgba>> tiers;          // slot -> tier colours, weakest first
    std::vector<std::string> tierFeatures;                   // by quarter of the line
};

std::vector<std::string> Words(const std::string& s) {
    std::istringstream in(s);
    std::vector<std::string> out;
    std::string w;
    while (in >> w)
        out.push_back(w);
    return out;
}

// Text made of blanks alone gives npos for a, so the length b - a + 1 is never used in that case.
std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r\n"), b = s.find_last_not_of(" \t\r\n");
    return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

// Reads words[from] onward; the caller has already used the words before it. A slot named twice
// keeps its last colour, and a word that is neither slot=colour nor +feature throws with the
// line's place.
void ReadColorsAndFeatures(const std::vector<std::string>& words, size_t from, Material& m,
                           const std::string& where) {
    for (size_t i = from; i < words.size(); ++i) {
        const std::string& w = words[i];
        size_t eq = w.find('=');
        if (eq != std::string::npos)
            m.colors[w.substr(0, eq)] = ParseRampColors({w.substr(eq + 1)}, where);
        else if (w[0] == '+')
            m.features.insert(w.substr(1));
        else
            throw std::runtime_error(where + ": unexpected '" + w + "'");
    }
}

ItemRules LoadRules(const std::filesystem::path& file) {
    ItemRules r;
    for (const auto& line : ReadRules(file)) {
        const auto& w = line.words;
        if (line.keyword == "template" || line.keyword == "feature") {
            if (w.size() < 3)
                throw std::runtime_error(line.where + ": NAME KIND KEYWORD...");
            KeyRule k{w[0], w[1], {}};
            for (size_t i = 2; i < w.size(); ++i)
                k.keys.push_back(Lower(w[i]));
            (line.keyword == "template" ? r.templates : r.features).push_back(k);
        } else if (line.keyword == "kind") {
            if (w.size() < 3)
                throw std::runtime_error(line.where + ": kind TYPE CLASS TEMPLATE [+feature]");
            // The separator must be one space, because GenerateItems builds its lookup key the
            // same way from type and class.
            std::string key = w[0] + " " + w[1];
            r.kinds[key] = w[2];
            for (size_t i = 3; i < w.size(); ++i)
                if (w[i][0] == '+')
                    r.kindFeatures[key].insert(w[i].substr(1));
        } else if (line.keyword == "material") {
            Material m;
            // A line without words passes through this call untouched and is then stopped by
            // w.at(0) below, which throws.
            ReadColorsAndFeatures(w, 1, m, line.where);
            r.materials.push_back({Lower(w.at(0)), m});
        } else if (line.keyword == "tier") {
            std::vector<Rgba> cs;
            for (size_t i = 1; i < w.size(); ++i)
                cs.push_back(ParseHexColor(w[i]));
            // An empty list must not get through: GenerateItems computes cs.size() - 1, which
            // would wrap around for a size of zero.
            if (cs.empty())
                throw std::runtime_error(line.where + ": tier SLOT #c1 #c2 ...");
            r.tiers[w.at(0)] = cs;
        } else if (line.keyword == "tierfeatures") {
            // Assignment, not appending, so a second tierfeatures line replaces the first.
            r.tierFeatures = w;
        } else {
            throw std::runtime_error(line.where + ": unknown rule '" + line.keyword + "'");
        }
    }
    return r;
}

// One equal pair of word and key is enough. The comparison is exact, so the key "iron" matches
// "iron sword" but not "ironwood bow"; nameWords must already be in lower case, as the keys are.
bool Matches(const KeyRule& k, const std::string& type, const std::vector<std::string>& nameWords) {
    if (k.type != "*" && k.type != type)
        return false;
    for (const auto& w : nameWords)
        for (const auto& key : k.keys)
            if (w == key)
                return true;
    return false;
}

// The type stays text, since it is compared with the kind strings of the rules and never
// calculated with.
struct Row {
    int id;
    std::string name, type, cls;
};

} // namespace

void GenerateItems(Context& ctx) {
    // The table is checked before the rules are loaded, so without rows a missing or broken rules
    // file is not noticed.
    auto rows = ReadCsv(ctx.tablesDir / "item.csv");
    if (rows.empty()) {
        std::cerr << "artgen: no item table in " << ctx.tablesDir.string() << ", no item pictures\n";
        return;
    }
    ItemRules rules = LoadRules(ctx.artDir / "items" / "items.rules");
    std::vector<Row> items;
    for (const auto& r : rows) {
        if (r.size() < 3)
            continue;
        Row it;
        // A row whose first column does not start with a number, such as a heading, makes
        // std::stoi throw and is skipped. Ids too large for an int are skipped the same way.
        try {
            it.id = std::stoi(Trim(r[0]));
        } catch (const std::exception&) {
            continue;
        }
        it.name = Trim(r[1]);
        it.type = Trim(r[2]);
        it.cls = it.id >= 3000 ? "sorcerer" : "knight";
        if (!it.name.empty())
            items.push_back(it);
    }
    // A line is one kind for one class; an item's tier is its place in that line by id.
    std::map<std::string, std::vector<int>> lines;
    // Done before names are deduplicated, so a second item with the same name still takes up a
    // place in its line and shifts the tiers of the others.
    for (const auto& it : items)
        lines[it.type + " " + it.cls].push_back(it.id);
    // Sorting makes the tier depend on the ids and not on the order of the table's rows.
    for (auto& [k, ids] : lines)
        std::sort(ids.begin(), ids.end());

    std::set<std::string> done;
    for (const auto& it : items) {
        // The picture's path is built from the name, so the first row with a name decides the
        // picture and later ones are passed over.
        if (done.count(it.name))
            continue;
        done.insert(it.name);
        std::string lineKey = it.type + " " + it.cls;
        const auto& ids = lines[lineKey];
        // The id is certain to be found, because the lines were built from these same items. Equal
        // ids share the first position.
        size_t pos = size_t(std::find(ids.begin(), ids.end(), it.id) - ids.begin());
        // Place in the line as a fraction from 0 for the lowest id to 1 for the highest: the third
        // of five items gets 2 / 4 = 0.5. A line of one item gets 0, which also avoids dividing by
        // zero.
        double t = ids.size() > 1 ? double(pos) / double(ids.size() - 1) : 0.0;

        std::vector<std::string> nameWords = Words(Lower(it.name));
        std::string tmpl;
        // Name keywords come before the kind table, and the first matching rule in file order ends
        // the search.
        for (const auto& k : rules.templates)
            if (Matches(k, it.type, nameWords)) {
                tmpl = k.what;
                break;
            }
        if (tmpl.empty()) {
            // Goes from the most specific key to the most general. With no "* *" entry an unknown
            // kind stops the run with an error.
            auto k = rules.kinds.find(lineKey);
            if (k == rules.kinds.end())
                k = rules.kinds.find(it.type + " *");
            if (k == rules.kinds.end())
                k = rules.kinds.find("* *");
            if (k == rules.kinds.end())
                throw std::runtime_error("no picture template for item '" + it.name + "' of kind " + it.type);
            tmpl = k->second;
        }
        // The variation is built in layers, and the order matters for colours: tier colours go in
        // first so that material words can replace them slot by slot. Features only add up.
        Variation var;
        if (auto kf = rules.kindFeatures.find(lineKey); kf != rules.kindFeatures.end())
            var.features.insert(kf->second.begin(), kf->second.end());
        for (const auto& k : rules.features)
            if (Matches(k, it.type, nameWords))
                var.features.insert(k.what);
        for (const auto& [slot, cs] : rules.tiers) {
            // Rounds to the nearest tier colour. With four colours and t = 0.5 this is 0.5 * 3 +
            // 0.5 = 2, the third colour; t = 1 gives 3.5, cut to index 3.
            size_t idx = std::min(cs.size() - 1, size_t(t * double(cs.size() - 1) + 0.5));
            var.colors[slot] = MakeRamp(cs[idx]);
        }
        if (!rules.tierFeatures.empty()) {
            // Splits the line into as many equal parts as there are features. With four features t
            // = 0.5 gives q = 2; t = 1 would give 4 and is held at 3. Features up to q are added,
            // so stronger items keep those of weaker ones.
            size_t q = std::min(rules.tierFeatures.size() - 1, size_t(t * double(rules.tierFeatures.size())));
            for (size_t i = 0; i <= q; ++i)
                var.features.insert(rules.tierFeatures[i]);
        }
        // Runs in file order without stopping, so when a name holds two material words the later
        // rule wins the slots they share.
        for (const auto& [word, m] : rules.materials)
            if (std::find(nameWords.begin(), nameWords.end(), word) != nameWords.end()) {
                for (const auto& [slot, ramp] : m.colors)
                    var.colors[slot] = ramp;
                var.features.insert(m.features.begin(), m.features.end());
            }
        ctx.WriteSprite("texture/item/" + it.name, tmpl, var);
    }
}

// Food pictures, one per row of the food table (column 1 is the name), from items/food.rules:
//   food NAME | TEMPLATE [+feature] [slot=#rrggbb]   by exact name
//   shape TEMPLATE KEYWORD...                        by a word of the name
//   tint WORD slot=#rrggbb...                        colour words ("golden")
//   fallback TEMPLATE
void GenerateFood(Context& ctx) {
    auto rows = ReadCsv(ctx.tablesDir / "food.csv");
    // Returns before food.rules is opened, so an empty table needs no rules.
    if (rows.empty())
        return;
    std::map<std::string, std::pair<std::string, Material>> exact;
    std::vector<KeyRule> shapes;
    std::vector<std::pair<std::string, Material>> tints;
    std::string fallback;
    for (const auto& line : ReadRules(ctx.artDir / "items" / "food.rules")) {
        if (line.keyword == "food") {
            // The bar separates the name from the template because food names may contain spaces.
            // The first bar counts.
            size_t bar = line.rest.find('|');
            if (bar == std::string::npos)
                throw std::runtime_error(line.where + ": food NAME | TEMPLATE ...");
            auto words = Words(line.rest.substr(bar + 1));
            if (words.empty())
                throw std::runtime_error(line.where + ": food NAME | TEMPLATE ...");
            Material m;
            ReadColorsAndFeatures(words, 1, m, line.where);
            // The name keeps its case here, unlike keywords, so it must equal the table's trimmed
            // name exactly. A repeated name replaces the earlier rule.
            exact[Trim(line.rest.substr(0, bar))] = {words[0], m};
        } else if (line.keyword == "shape") {
            // The "*" type makes Matches skip its kind test, as food has no kind.
            KeyRule k{line.words.at(0), "*", {}};
            for (size_t i = 1; i < line.words.size(); ++i)
                k.keys.push_back(Lower(line.words[i]));
            shapes.push_back(k);
        } else if (line.keyword == "tint") {
            Material m;
            ReadColorsAndFeatures(line.words, 1, m, line.where);
            tints.push_back({Lower(line.words.at(0)), m});
        } else if (line.keyword == "fallback") {
            fallback = line.words.at(0);
        } else {
            throw std::runtime_error(line.where + ": unknown rule '" + line.keyword + "'");
        }
    }
    std::set<std::string> done;
    for (const auto& r : rows) {
        if (r.size() < 2)
            continue;
        std::string name = Trim(r[1]);
        // insert reports false in second for a name already present, so testing and marking happen
        // in one step.
        if (name.empty() || !done.insert(name).second)
            continue;
        std::vector<std::string> nameWords = Words(Lower(name));
        Variation var;
        std::string tmpl;
        // An exact rule always brings a template, so neither shapes nor the fallback are consulted
        // for it.
        if (auto ex = exact.find(name); ex != exact.end()) {
            tmpl = ex->second.first;
            var.colors = ex->second.second.colors;
            var.features = ex->second.second.features;
        } else {
            for (const auto& k : shapes)
                if (Matches(k, "*", nameWords)) {
                    tmpl = k.what;
                    break;
                }
        }
        if (tmpl.empty())
            tmpl = fallback;
        if (tmpl.empty())
            throw std::runtime_error("no picture for food '" + name + "'");
        // Tints come last and apply to exact rules too, so a colour word in the name replaces a
        // colour the exact rule gave for the same slot.
        for (const auto& [word, m] : tints)
            if (std::find(nameWords.begin(), nameWords.end(), word) != nameWords.end()) {
                for (const auto& [slot, ramp] : m.colors)
                    var.colors[slot] = ramp;
                var.features.insert(m.features.begin(), m.features.end());
            }
        ctx.WriteSprite("texture/food/" + name, tmpl, var);
    }
}

} // namespace artgen
