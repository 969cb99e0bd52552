#pragma once
// The command line of the corvane program.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace corvane {

struct Options {
    bool help = false;
    bool version = false;
    bool headless = false;
    std::string script;    // "-" for standard input
    std::string dataDir;   // the preference store and other saved files
    std::string assetsDir; // the asset root
    std::string settingsFile;
    std::string appId;
    std::string language;
    std::optional<uint64_t> seed;
    std::optional<int> slot; // what the menu would hand over: slot, stage and mode
    std::optional<int> stage;
    std::string mode;                      // "Story" or "Endless"
    std::string scene;                     // boot straight into this scene
    bool autoplay = false;                 // the bot plays (with --headless)
    std::vector<std::string> autoplayArgs; // the bot's own flags and their values, for bot/BotOptions
};

struct ParseResult {
    Options options;
    std::string error; // empty when the line was understood
};

ParseResult ParseOptions(const std::vector<std::string>& args);
std::string UsageText();

} // namespace corvane
