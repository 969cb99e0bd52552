#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "Canvas.h"
#include "Recipe.h"

namespace artgen {

// What every generator shares: where the sources are, the recipes, and the writer.
struct Context {
    std::filesystem::path artDir, tablesDir, outDir;
    RecipeLibrary lib;
    std::map<std::string, std::pair<int, int>> written; // resource name -> size

    // `resource` is the asset path without extension, e.g. "texture/monster/Bat_1".
    void Write(const std::string& resource, const Image& img);
    void WriteSprite(const std::string& resource, const std::string& recipe, const Variation& var = {});
};

void GenerateRecipeSprites(Context& ctx);
void GenerateMonsters(Context& ctx);
void GenerateItems(Context& ctx);
void GenerateFood(Context& ctx);
void GenerateScenery(Context& ctx);
void GenerateEffects(Context& ctx);
void GenerateInterface(Context& ctx);

// Lines of "word rest..." from a rules file, comments and blank lines dropped.
struct RuleLine {
    std::string keyword;
    std::vector<std::string> words;
    std::string rest;
    std::string where;
};
std::vector<RuleLine> ReadRules(const std::filesystem::path& file);
std::string Lower(std::string s);

} // namespace artgen
