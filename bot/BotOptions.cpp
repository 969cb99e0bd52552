/*
 * Turns the bot's command-line words into a checked set of options, laid over those the program
 * has already filled in. Words are read as flag and value pairs from left to right, and the first
 * one that does not fit ends the reading with a message in the result's error. The usage text and
 * the hero's printed name are kept here too, so their spelling has to keep pace with the words the
 * parser accepts.
 */
#include "bot/BotOptions.h"

#include <cmath>

#include "platform/core/ParseNumber.h"

namespace corvane {

namespace {

// A flag added here also needs its own branch in ParseBotOptions: without one, the flag and its
// value would be skipped with no error.
constexpr const char* kFlags[] = {"--hero", "--stages", "--tries", "--hours", "--report"};

// "N" or "A-B", 1..12, A not above B.
bool ParseStages(const std::string& text, int& first, int& last) {
    const std::size_t dash = text.find('-');
    const std::optional<int> a = cv::ParseExact<int>(text.substr(0, dash));
    // A lone number is a range of one: "3" gives 3 to 3, "3-7" gives 3 to 7. The outputs are
    // written only after both ends pass, so bad text leaves the caller's range alone.
    const std::optional<int> b = dash == std::string::npos ? a : cv::ParseExact<int>(text.substr(dash + 1));
    if (!a || !b || *a < 1 || *b > 12 || *a > *b)
        return false;
    first = *a;
    last = *b;
    return true;
}

} // namespace

const char* HeroName(BotHero hero) { return hero == BotHero::Sorceress ? "Sorceress" : "Knight"; }

bool IsBotFlag(const std::string& word) {
    for (const char* flag : kFlags)
        if (word == flag)
            return true;
    return false;
}

std::string BotUsageText() {
    return "Autoplay (with --autoplay; headless, the real menu and run through a player's inputs):\n"
           "  --hero Knight|Sorceress  the hero of a new slot (default Knight)\n"
           "  --stages N|A-B           the stages to play (default 1-12)\n"
           "  --tries N                stop after N tries in all\n"
           "  --hours H                stop after H hours of game time\n"
           "  --report DIR             write report.csv, summary.txt and the plots there\n"
           "  (--slot, --mode and --seed as above)\n";
}

BotParse ParseBotOptions(const std::vector<std::string>& args, BotOptions base) {
    BotParse r;
    r.options = std::move(base);
    BotOptions& o = r.options;
    // A limit already in base counts as a budget, and so does either flag below; "--hours 2" alone
    // therefore adds no cap on tries.
    bool budget = o.maxTries > 0 || o.maxGameHours > 0;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (!IsBotFlag(a)) {
            r.error = "unknown autoplay option '" + a + "'";
            return r;
        }
        if (i + 1 >= args.size()) {
            r.error = "option " + a + " needs a value";
            return r;
        }
        // The next word is the value whatever it looks like, so "--hero --tries" fails as a bad
        // hero name.
        const std::string& v = args[++i];
        if (a == "--hero") {
            if (v == "Knight")
                o.hero = BotHero::Knight;
            else if (v == "Sorceress")
                o.hero = BotHero::Sorceress;
            else {
                r.error = "--hero needs Knight or Sorceress, not '" + v + "'";
                return r;
            }
        } else if (a == "--stages") {
            if (!ParseStages(v, o.firstStage, o.lastStage)) {
                r.error = "--stages needs a stage or a range from 1 to 12 (3 or 1-12), not '" + v + "'";
                return r;
            }
        } else if (a == "--tries") {
            const std::optional<int> n = cv::ParseExact<int>(v);
            if (!n || *n < 1 || *n > 100000) {
                r.error = "--tries needs a whole number from 1 to 100000, not '" + v + "'";
                return r;
            }
            o.maxTries = *n;
            budget = true;
        } else if (a == "--hours") {
            const std::optional<double> h = cv::ParseExact<double>(v);
            // NaN slips through both range comparisons, so the finite check is what refuses it.
            if (!h || !std::isfinite(*h) || *h <= 0 || *h > 10000) {
                r.error = "--hours needs a number of hours above 0 and at most 10000, not '" + v + "'";
                return r;
            }
            o.maxGameHours = *h;
            budget = true;
        } else if (a == "--report") {
            if (v.empty()) {
                r.error = "--report needs a folder";
                return r;
            }
            o.reportDir = v;
        }
    }
    if (!budget)
        o.maxTries = kDefaultTries;
    return r;
}

} // namespace corvane
