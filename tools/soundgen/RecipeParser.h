#pragma once

#include "Recipe.h"

#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace soundgen {

// A recipe mistake, already carrying "file:line: " so the build log points at the line to fix.
class RecipeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class RecipeParser {
public:
    // Every *.snd file of the folder, in name order. Instruments may be used from any file.
    static RecipeBook ParseFolder(const std::filesystem::path& dir);
    // The same for texts already in memory: pairs of (file name for messages, content).
    static RecipeBook ParseTexts(const std::vector<std::pair<std::string, std::string>>& files);
};

// Helpers shared with the synthesizer.
int ParseNoteName(const std::string& text); // "c4" = 60, "a4" = 69, "f#3", "bb2"; throws on bad text
double MidiToFrequency(double midi);

} // namespace soundgen
