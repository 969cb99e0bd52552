// artgen: turns the editable art sources into the game's PNG textures.
//   artgen ART_DIR ASSET_DIR [--tables DIR] [--stamp FILE]
//   artgen --sheet ASSET_DIR OUT.png [PREFIX]     contact sheet of the generated textures
#include <algorithm>
#include <fstream>
#include <iostream>
#include <sstream>

#include "Generators.h"
#include "PngIo.h"

namespace fs = std::filesystem;
using namespace artgen;

namespace artgen {

// The size kept in `written` ends up in artgen_list.txt. The duplicate check comes before the file
// is touched, so a clash leaves the first picture as it was.
void Context::Write(const std::string& resource, const Image& img) {
    if (written.count(resource))
        throw std::runtime_error("'" + resource + "' generated twice");
    WritePng(outDir / (resource + ".png"), img);
    written[resource] = {img.Width(), img.Height()};
}

// A one-frame recipe keeps the bare name, while more frames get a suffix counted from 1: three
// frames of `texture/x` become `texture/x_1` to `texture/x_3`.
void Context::WriteSprite(const std::string& resource, const std::string& recipe, const Variation& var) {
    const SpriteDef& d = lib.Get(recipe);
    if (d.frames == 1) {
        Write(resource, lib.Render(recipe, 1, var));
        return;
    }
    for (int f = 1; f <= d.frames; ++f)
        Write(resource + "_" + std::to_string(f), lib.Render(recipe, f, var));
}

void GenerateRecipeSprites(Context& ctx) {
    for (const auto& name : ctx.lib.Outputs())
        ctx.WriteSprite("texture/" + name, name);
}

std::string Lower(std::string s) {
    // The cast matters for non-ASCII bytes: `std::tolower` is undefined for a negative `char`.
    for (auto& c : s)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::vector<RuleLine> ReadRules(const fs::path& file) {
    std::ifstream in(file);
    if (!in)
        throw std::runtime_error("missing rules file " + file.string());
    std::vector<RuleLine> out;
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        // Counted before blank and comment lines are skipped, so `where` gives the line number an
        // editor shows.
        ++n;
        // Only a hash followed by a space cuts the line, so a value such as `#fff` survives after
        // the keyword. A hash in the first column drops the whole line.
        size_t hash = line.find("# ");
        if (!line.empty() && line[0] == '#')
            hash = 0;
        if (hash != std::string::npos)
            line = line.substr(0, hash);
        std::istringstream ws(line);
        RuleLine r;
        std::string w;
        while (ws >> w)
            r.words.push_back(w);
        if (r.words.empty())
            continue;
        r.keyword = r.words[0];
        r.words.erase(r.words.begin());
        // `words` loses the spacing between words, so `rest` is cut from the line itself: `name
        // Old  Key` gives the words `Old` and `Key`, but the rest `Old  Key`.
        size_t at = line.find(r.keyword) + r.keyword.size();
        size_t a = line.find_first_not_of(" \t", at), b = line.find_last_not_of(" \t\r");
        r.rest = a == std::string::npos ? "" : line.substr(a, b - a + 1);
        r.where = file.filename().string() + ":" + std::to_string(n);
        out.push_back(r);
    }
    return out;
}

} // namespace artgen

namespace {

// A person's own PNG under ART_DIR/override/ (same path as in the asset root) wins over the generated one.
void CopyOverrides(Context& ctx) {
    fs::path root = ctx.artDir / "override";
    if (!fs::exists(root))
        return;
    std::vector<fs::path> files;
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file() && e.path().extension() == ".png")
            files.push_back(e.path());
    std::sort(files.begin(), files.end());
    for (const auto& f : files) {
        fs::path rel = fs::relative(f, root);
        // Decoding proves that the PNG can be read and supplies the size for the list; the file
        // itself is then copied byte for byte.
        auto img = ReadPng(f);
        if (!img)
            throw std::runtime_error("override " + f.string() + " is not a readable PNG");
        // An override may add a texture in a folder that no generator has created.
        fs::create_directories((ctx.outDir / rel).parent_path());
        fs::copy_file(f, ctx.outDir / rel, fs::copy_options::overwrite_existing);
        // `replace_extension` changes `rel` itself, so this must follow the copy. The entry is
        // assigned directly because `Write` would reject a name that was already generated.
        std::string res = rel.replace_extension().generic_string();
        ctx.written[res] = {img->Width(), img->Height()};
    }
}

int ContactSheet(const fs::path& assets, const fs::path& outFile, const std::string& prefix) {
    std::vector<fs::path> files;
    for (const auto& e : fs::recursive_directory_iterator(assets))
        if (e.is_regular_file() && e.path().extension() == ".png") {
            std::string rel = fs::relative(e.path(), assets).generic_string();
            // True when `rel` starts with the prefix; an empty prefix takes in all the PNGs.
            if (rel.rfind(prefix, 0) == 0)
                files.push_back(e.path());
        }
    std::sort(files.begin(), files.end());
    const int cell = 176, cols = 12;
    // Rounds up: 25 files give (25 + 11) / 12 = 3 rows. With no files the sheet still gets one
    // row, so the image has a height.
    int rows = int((files.size() + cols - 1) / cols);
    Image sheet(cols * cell, std::max(1, rows) * cell, {52, 56, 72, 255});
    for (size_t i = 0; i < files.size(); ++i) {
        auto img = ReadPng(files[i]);
        if (!img)
            continue;
        // Finds the smallest whole divisor that leaves a margin in the cell: 400 pixels become 200
        // at 2, still above 168, then 133 at 3. The copy takes one source pixel per step without
        // blending.
        int f = 1;
        while (img->Width() / f > cell - 8 || img->Height() / f > cell - 8)
            ++f;
        Image small(img->Width() / f, img->Height() / f);
        for (int y = 0; y < small.Height(); ++y)
            for (int x = 0; x < small.Width(); ++x)
                small.Set(x, y, img->Get(x * f, y * f));
        int cx = int(i % cols) * cell, cy = int(i / cols) * cell;
        // Row plus column, odd or even, gives a checkerboard that keeps neighbouring pictures
        // apart.
        Rgba bg = ((i / cols + i % cols) % 2) ? Rgba{64, 70, 88, 255} : Rgba{80, 86, 104, 255};
        sheet.FillRect(cx, cy, cell, cell, bg);
        sheet.Blit(small, cx + (cell - small.Width()) / 2, cy + (cell - small.Height()) / 2);
    }
    WritePng(outFile, sheet);
    std::cout << files.size() << " textures on " << outFile << "\n";
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    try {
        if (!args.empty() && args[0] == "--sheet") {
            if (args.size() < 3)
                throw std::runtime_error("--sheet ASSET_DIR OUT.png [PREFIX]");
            return ContactSheet(args[1], args[2], args.size() > 3 ? args[3] : "texture/");
        }
        Context ctx;
        fs::path stamp;
        std::vector<std::string> pos;
        for (size_t i = 0; i < args.size(); ++i) {
            // An option without a value falls through to the positional arguments, so `artgen A B
            // --stamp` counts three of them and prints the usage.
            if (args[i] == "--tables" && i + 1 < args.size())
                ctx.tablesDir = args[++i];
            else if (args[i] == "--stamp" && i + 1 < args.size())
                stamp = args[++i];
            else
                pos.push_back(args[i]);
        }
        if (pos.size() != 2) {
            std::cerr << "usage: artgen ART_DIR ASSET_DIR [--tables DIR] [--stamp FILE]\n"
                         "       artgen --sheet ASSET_DIR OUT.png [PREFIX]\n";
            return 2;
        }
        ctx.artDir = pos[0];
        ctx.outDir = pos[1];
        if (ctx.tablesDir.empty())
            ctx.tablesDir = ctx.artDir.parent_path() / "tables";
        ctx.lib.LoadFolder(ctx.artDir);
        // What the previous run wrote, so that pictures of renamed rows do not linger.
        std::vector<std::string> previous;
        {
            // Has to be read before the list is rewritten below. On a first run the file is
            // missing and the loop simply reads nothing.
            std::ifstream old(ctx.outDir / "texture" / "artgen_list.txt");
            std::string line;
            // Cuts at the last space, so only the size goes and a name containing spaces stays
            // whole.
            while (std::getline(old, line))
                if (size_t sp = line.rfind(' '); sp != std::string::npos)
                    previous.push_back(line.substr(0, sp));
        }

        GenerateRecipeSprites(ctx);
        GenerateMonsters(ctx);
        GenerateItems(ctx);
        GenerateFood(ctx);
        GenerateScenery(ctx);
        GenerateEffects(ctx);
        GenerateInterface(ctx);
        // Runs after the generators so that its copies land on top of their pictures.
        CopyOverrides(ctx);

        // Reached only when everything above succeeded: after an exception the old pictures and
        // the old list both stay. Overrides count as written, so they are kept too.
        for (const auto& name : previous)
            if (!ctx.written.count(name))
                fs::remove(ctx.outDir / (name + ".png"));
        // The list of everything written, for people and for checks; sorted, so it is stable.
        std::ofstream list(ctx.outDir / "texture" / "artgen_list.txt", std::ios::binary);
        for (const auto& [name, size] : ctx.written)
            list << name << " " << size.first << "x" << size.second << "\n";
        // Written last, so a failed run does not renew the stamp.
        if (!stamp.empty())
            std::ofstream(stamp, std::ios::binary) << ctx.written.size() << "\n";
        std::cout << "artgen: " << ctx.written.size() << " textures in " << ctx.outDir.string() << "\n";
    } catch (const std::exception& e) {
        std::cerr << "artgen: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
