// The bot's command line: its flags over the program's slot, mode and seed, and the refusals.
#include <gtest/gtest.h>

#include "app/Autoplay.h"
#include "app/Options.h"
#include "bot/BotOptions.h"

namespace corvane {
namespace {

// Checks how a command line becomes the bot's settings in two stages. The program's parser keeps
// its own options and collects the bot's flags untouched, then the autoplay step lays those flags
// over the slot, mode and seed already read. Both stages report trouble as text, and an empty
// error means success, so the tests look at it before they trust the values.
TEST(BotOptionsTest, FlagsOverTheProgramsOwn) {
    const ParseResult line =
        ParseOptions({"--headless", "--autoplay", "--slot", "2", "--mode", "Endless", "--seed", "7", "--hero",
                      "Sorceress", "--stages", "3-5", "--hours", "1.5", "--report", "out"});
    ASSERT_EQ(line.error, "");
    EXPECT_TRUE(line.options.autoplay);
    const BotParse bot = AutoplayOptions(line.options);
    ASSERT_EQ(bot.error, "");
    EXPECT_EQ(bot.options.slot, 2);
    EXPECT_EQ(bot.options.mode, "Endless");
    EXPECT_EQ(bot.options.seed, 7u);
    EXPECT_EQ(bot.options.hero, BotHero::Sorceress);
    // A range is inclusive at both ends: "3-5" gives a first stage of 3 and a last of 5.
    EXPECT_EQ(bot.options.firstStage, 3);
    EXPECT_EQ(bot.options.lastStage, 5);
    EXPECT_DOUBLE_EQ(bot.options.maxGameHours, 1.5);
    EXPECT_EQ(bot.options.maxTries, 0); // the hours are the budget
    EXPECT_EQ(bot.options.reportDir, "out");
}

TEST(BotOptionsTest, DefaultsAreANewKnightInStoryWithATryBudget) {
    // Neither a try nor an hour limit is given here, and only then does the default try budget
    // apply; the test above gives hours and gets 0 tries.
    const BotParse bot = AutoplayOptions(ParseOptions({"--headless", "--autoplay"}).options);
    ASSERT_EQ(bot.error, "");
    EXPECT_EQ(bot.options.slot, 0);
    EXPECT_EQ(bot.options.hero, BotHero::Knight);
    EXPECT_EQ(bot.options.mode, "Story");
    EXPECT_EQ(bot.options.firstStage, 1);
    EXPECT_EQ(bot.options.lastStage, 12);
    EXPECT_EQ(bot.options.maxTries, kDefaultTries);
    EXPECT_EQ(bot.options.seed, 1u); // a session without --seed is still the same every time
    // --stage N plays that stage alone.
    const BotParse one = AutoplayOptions(ParseOptions({"--headless", "--autoplay", "--stage", "4"}).options);
    EXPECT_EQ(one.options.firstStage, 4);
    EXPECT_EQ(one.options.lastStage, 4);
}

TEST(BotOptionsTest, RefusesWhatItCannotPlay) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    // The stage rows cover a number below 1, a range that runs backwards, an end beyond stage 12
    // and an end left out. "nan" and "inf" are texts that number parsers commonly accept, and a
    // nan also slips past a plain "less than zero" test, so both need a refusal of their own.
    const Case cases[] = {
        {{"--hero", "Archer"}, "--hero needs Knight or Sorceress"},
        {{"--stages", "0"}, "--stages needs a stage or a range"},
        {{"--stages", "5-3"}, "--stages needs a stage or a range"},
        {{"--stages", "1-13"}, "--stages needs a stage or a range"},
        {{"--stages", "1-"}, "--stages needs a stage or a range"},
        {{"--tries", "0"}, "--tries needs a whole number"},
        {{"--tries", "x"}, "--tries needs a whole number"},
        {{"--hours", "nan"}, "--hours needs a number of hours"},
        {{"--hours", "-1"}, "--hours needs a number of hours"},
        {{"--hours", "inf"}, "--hours needs a number of hours"},
        {{"--report", ""}, "--report needs a folder"},
        {{"--fly"}, "unknown autoplay option"},
        {{"--tries"}, "needs a value"},
    };
    for (const Case& c : cases) {
        const BotParse r = ParseBotOptions(c.args, {});
        // Looks for a part of the message, so the wording around it may vary. A line that was
        // wrongly accepted has an empty error and fails here too.
        EXPECT_NE(r.error.find(c.error), std::string::npos) << c.args[0] << ": " << r.error;
    }
}

TEST(BotOptionsTest, TheProgramLineCarriesTheBotsFlagsAndTheirValues) {
    const ParseResult r = ParseOptions({"--autoplay", "--tries", "3", "--report", "dir"});
    ASSERT_EQ(r.error, "");
    // The values stay as raw text in their given order and --autoplay itself is left out; whether
    // "3" is a valid count is decided later by the bot's own parser.
    EXPECT_EQ(r.options.autoplayArgs, (std::vector<std::string>{"--tries", "3", "--report", "dir"}));
    // A missing value is refused already at this first stage.
    EXPECT_NE(ParseOptions({"--tries"}).error.find("needs a value"), std::string::npos);
}

} // namespace
} // namespace corvane
