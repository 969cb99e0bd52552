/*
 * Translates the program's arguments into an Options value and holds the help text that describes
 * them. Parsing is a single pass from left to right that stops at the first error, and each
 * option's own value is checked as it is read. Rules between options, such as --autoplay needing
 * --headless, are left to RunApp, so the order of options does not matter to them. Flags belonging
 * to the bot are collected unread for ParseBotOptions.
 */
#include "app/Options.h"

#include <algorithm>
#include <iterator>

#include "bot/BotOptions.h"
#include "platform/core/ParseNumber.h"

namespace corvane {

// The ranges and names here are written out by hand and must be kept in step with the checks in
// ParseOptions: slots 0 to 2, stages 1 to 12, Story or Endless.
std::string UsageText() {
    return "Usage: corvane [options]\n"
           "\n"
           "Plays Corvane in a window; with --headless --script FILE runs a scenario without window or "
           "sound.\n"
           "\n"
           "Options:\n"
           "  --headless            no window and no sound device\n"
           "  --script FILE         run the scenario FILE ('-' reads standard input); implies --headless\n"
           "  --data-dir DIR        where the saves live (default $XDG_DATA_HOME/corvane)\n"
           "  --assets DIR          the asset root: tables, texts, art and sound (default: next to the "
           "program)\n"
           "  --settings FILE       the settings file (default: settings/development.ini of the build)\n"
           "  --seed N              seed of the random source\n"
           "  --app-id ID           the application identifier (chooses the edition)\n"
           "  --language NAME       display language, e.g. English, Korean, German\n"
           "  --slot N              start a run in save slot N (0..2)\n"
           "  --stage N             ... on stage N (1..12)\n"
           "  --mode Story|Endless  ... in this mode\n"
           "  --scene NAME          start in scene NAME\n"
           "  --help                this text\n"
           "  --version             the version\n"
           "  --autoplay            with --headless: the bot plays from the boot (see below)\n"
           "\n" +
           BotUsageText();
}

// On an error the options hold whatever was read up to that point, so a caller must look at error
// first. A repeated option overwrites its earlier value, except for bot flags, which pile up in
// order.
ParseResult ParseOptions(const std::vector<std::string>& args) {
    ParseResult r;
    Options& o = r.options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument and moves i onto it, so that the loop's own step passes over it.
        // For --slot 2, i goes from 0 to 1 here and to 2 in the loop. The next argument is taken
        // whatever it looks like: --data-dir --headless names a folder called --headless. The
        // reference a still points at the option, so the message names the right one.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                r.error = "option " + a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        // Holds text that must be converted before it goes into Options, or passed on to the bot.
        std::string v;
        if (a == "--help" || a == "-h")
            o.help = true;
        else if (a == "--version")
            o.version = true;
        else if (a == "--headless")
            o.headless = true;
        else if (a == "--script") {
            if (!value(o.script))
                return r;
            // This is why RunApp's complaint about --headless without a script does not hit a
            // plain --script FILE.
            o.headless = true;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir))
                return r;
        } else if (a == "--assets") {
            if (!value(o.assetsDir))
                return r;
        } else if (a == "--settings") {
            if (!value(o.settingsFile))
                return r;
        } else if (a == "--app-id") {
            if (!value(o.appId))
                return r;
        } else if (a == "--language") {
            if (!value(o.language))
                return r;
            // Compared exactly, case included, so korean is refused. The message below repeats the
            // list and has to change with it.
            static const char* const languages[] = {
                "English",           "Korean",     "Japanese", "ChineseTraditional",
                "ChineseSimplified", "Portuguese", "German",   "Russian",
                "Vietnamese",        "Spanish",    "Italian",  "Turkish"};
            if (std::find(std::begin(languages), std::end(languages), o.language) == std::end(languages)) {
                r.error = "--language needs one of English, Korean, Japanese, ChineseTraditional, "
                          "ChineseSimplified, Portuguese, German, Russian, Vietnamese, Spanish, Italian, "
                          "Turkish, not '" +
                          o.language + "'";
                return r;
            }
        } else if (a == "--scene") {
            if (!value(o.scene))
                return r;
        } else if (a == "--seed") {
            if (!value(v))
                return r;
            // Kept as an optional, so --seed 0 is a real seed, distinct from no seed, for which
            // RunApp takes the clock.
            const std::optional<uint64_t> seed = cv::ParseExact<uint64_t>(v);
            if (!seed) {
                r.error = "--seed needs a whole number, not '" + v + "'";
                return r;
            }
            o.seed = *seed;
        } else if (a == "--slot") {
            if (!value(v))
                return r;
            const std::optional<int> n = cv::ParseExact<int>(v);
            // The empty case is tested first, because the two range tests read the number through
            // n.
            if (!n || *n < 0 || *n > 2) {
                r.error = "--slot needs 0, 1 or 2, not '" + v + "'";
                return r;
            }
            o.slot = *n;
        } else if (a == "--stage") {
            if (!value(v))
                return r;
            const std::optional<int> n = cv::ParseExact<int>(v);
            if (!n || *n < 1 || *n > 12) {
                r.error = "--stage needs a stage from 1 to 12, not '" + v + "'";
                return r;
            }
            // Stays counted from one here; GameHost::HandOverStartOptions subtracts one when it
            // hands the run over.
            o.stage = *n;
        } else if (a == "--mode") {
            if (!value(o.mode))
                return r;
            if (o.mode != "Story" && o.mode != "Endless") {
                r.error = "--mode needs Story or Endless, not '" + o.mode + "'";
                return r;
            }
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (IsBotFlag(a)) {
            if (!value(v))
                return r;
            // Flag and value are stored as neighbours, so the list has an even length. They are
            // kept even without --autoplay, which lets RunApp name the first flag in its error.
            o.autoplayArgs.push_back(a);
            o.autoplayArgs.push_back(v);
        } else {
            // There are no positional arguments: a bare file name ends up here too.
            r.error = "unknown option '" + a + "'";
            return r;
        }
    }
    return r;
}

} // namespace corvane
