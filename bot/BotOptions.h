#pragma once
// What the bot is asked to play: the slot and the hero it starts, the mode, the stages, how long it may
// play (tries or game hours), the seed, and where its report goes.
#include <cstdint>
#include <string>
#include <vector>

namespace corvane {

enum class BotHero { Knight = 1, Sorceress = 2 };

struct BotOptions {
    int slot = 0; // 0..2, as --slot
    BotHero hero = BotHero::Knight;
    std::string mode = "Story"; // or "Endless"
    int firstStage = 1;
    int lastStage = 12;
    int maxTries = 0;        // every try of the session; 0: no cap of its own
    double maxGameHours = 0; // the game time of the session; 0: no cap of its own
    uint64_t seed = 1;
    int rebirthAfter = 5;  // lost tries in a row on a stage before the bot rebirths
    std::string reportDir; // empty: no files, only the summary on the terminal
};

struct BotParse {
    BotOptions options;
    std::string error; // empty when the words were understood
};

// The bot's own flags (--hero, --stages, --tries, --hours, --report), each with a value.
bool IsBotFlag(const std::string& word);
// Reads the bot's flags over base (which carries --slot, --mode, --seed from the program's command line).
// Without a budget the session stops after kDefaultTries tries.
BotParse ParseBotOptions(const std::vector<std::string>& args, BotOptions base);
constexpr int kDefaultTries = 40;
std::string BotUsageText();
const char* HeroName(BotHero hero);

} // namespace corvane
