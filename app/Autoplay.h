#pragma once
// `corvane --headless --autoplay`: the bot plays the real game through the host, then prints its summary
// and writes its report.
#include <string>

#include "bot/BotOptions.h"

namespace corvane {

class GameHost;
struct Options;

// The bot's options from the program's command line (--slot, --mode, --seed and the bot's own flags).
BotParse AutoplayOptions(const Options& options);
// Plays until the bot stops; 0 when the report was written, 1 when it could not be.
int RunAutoplay(GameHost& host, const BotOptions& bot);

} // namespace corvane
