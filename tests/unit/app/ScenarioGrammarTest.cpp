// The check a script passes before anything runs: every refusal the grammar gives, word for word, since
// scripts and the tools that read the runner's output depend on them.
#include <gtest/gtest.h>

#include <sstream>

#include "app/ScenarioRunner.h"

namespace {

// Runs a script with a runner that has no hooks, returns the exit status and overwrites `printed`
// with all that was written. Empty hooks are enough because each script in these tests holds a
// malformed line and is refused before a command runs. The stream is new for each call, so no
// output carries over from an earlier one.
int Check(const std::string& script, std::string& printed) {
    std::ostringstream out;
    corvane::ScenarioRunner runner({}, out);
    const int status = runner.Run(script);
    printed = out.str();
    return status;
}

TEST(ScenarioGrammarTest, EachMalformedLineIsRefusedWithItsReason) {
    // Which reason is given depends on the order of the checks: "frames 1 2 3" has too many
    // arguments and is told so, while "expect a ~ 1" has all its parts and gets as far as the
    // operator. Size is judged apart from form: "seconds inf" is not taken as a number, but
    // "seconds 1e300" is a finite one and gets the range message. The finger 4294967296 is 2^32,
    // which would turn into finger 0 if it were cut to 32 bits.
    struct Case {
        // One script line without its line end, which the loop adds.
        const char* line;
        const char* reason;
    } cases[] = {
        {"bogus", "unknown command bogus"},
        {"Scene X", "unknown command Scene"},
        {"scene", "scene takes 1 arguments"},
        {"scene A B", "scene takes 1 arguments"},
        {"frames", "frames takes 1 to 2 arguments"},
        {"frames 1 2 3", "frames takes 1 to 2 arguments"},
        {"frames -1", "frames needs a count"},
        {"frames +1", "frames needs a count"},
        {"frames 99999999999999999999", "frames needs a count"},
        {"frames 1 -0.5", "frames needs a frame time in seconds"},
        {"frames 1 x", "frames needs a frame time in seconds"},
        {"seconds -1", "seconds needs a number"},
        {"seconds 1 2", "seconds takes 1 arguments"},
        {"timescale x", "timescale needs a number"},
        {"seed -1", "seed needs a whole number"},
        {"seed 1.5", "seed needs a whole number"},
        {"random", "random needs the draws"},
        {"random 1 x", "random draws are numbers"},
        {"press", "press takes 1 arguments"},
        {"down a b", "down takes 1 arguments"},
        {"up", "up takes 1 arguments"},
        {"key Nope", "unknown key Nope"},
        {"keydown", "keydown takes 1 arguments"},
        {"keyup Nope", "unknown key Nope"},
        {"touch 0 began 1", "touch takes 4 arguments"},
        {"touch -1 began 1 2", "touch needs a finger number"},
        {"touch 0 flying 1 2", "unknown touch phase flying"},
        {"touch 0 began 1 y", "touch needs X and Y"},
        {"pad Q", "unknown pad button Q"},
        {"pad A B", "pad takes 1 arguments"},
        {"call", "call needs Controller.Method"},
        {"call NoDot", "call needs Controller.Method"},
        {"set a", "set needs EXPR VALUE"},
        {"pref", "pref needs set, get, raw, rawset, delete or clear"},
        {"pref zap", "unknown pref command zap"},
        {"pref set int", "pref set needs TYPE KEY VALUE"},
        {"pref rawset int", "pref rawset needs TYPE KEY VALUE"},
        {"pref get int", "pref get needs TYPE KEY DEFAULT"},
        {"pref set bogus k v", "unknown type bogus"},
        {"pref get bogus k 0", "unknown type bogus"},
        {"pref raw", "pref raw needs KEY"},
        {"pref delete a b", "pref delete needs KEY"},
        {"pref clear x", "pref clear takes no arguments"},
        {"print", "print takes 1 arguments"},
        {"expect a", "expect needs EXPR OP VALUE"},
        {"expect a ~ 1", "unknown comparison ~"},
        {"expect pref int Gold", "expect pref needs TYPE KEY OP VALUE"},
        {"expect pref gold Gold == 1", "expect pref needs TYPE KEY OP VALUE"},
        {"expect pref int Gold ~ 1", "unknown comparison ~"},
        {"log-contains", "log-contains needs TEXT"},
        {"screenshot a b", "screenshot takes 1 arguments"},
        // Numbers that no clock, cast or draw can take.
        {"frames 1 nan", "frames needs a frame time in seconds"},
        {"frames 1 inf", "frames needs a frame time in seconds"},
        {"seconds nan", "seconds needs a number"},
        {"seconds inf", "seconds needs a number"},
        {"seconds 1e300", "seconds is out of range: at most 1e9"},
        {"timescale nan", "timescale needs a number"},
        {"timescale inf", "timescale needs a number"},
        {"timescale -1", "timescale needs a number"},
        {"timescale 1000", "timescale is out of range: at most 100"},
        {"random nan", "random draws are numbers"},
        {"random 1 -inf", "random draws are numbers"},
        {"touch 0 began nan 2", "touch needs X and Y"},
        {"touch 0 began 1 1e300", "touch needs X and Y"},
        {"touch 4294967296 began 1 2", "touch needs a finger number"},
        {"call GameManager.AddGold inf", "call arguments are finite numbers or text"},
        {"set GameManager.speed nan", "set needs a finite number"},
        {"set GameManager.speed -infinity", "set needs a finite number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::string printed;
        EXPECT_EQ(Check(std::string("# a comment\n") + c.line + "\n", printed), 2);
        // The entire output is compared, so a second message or a changed word fails the case.
        EXPECT_EQ(printed, std::string("line 2: ") + c.reason + "\n");
    }
}

TEST(ScenarioGrammarTest, ALeadingByteOrderMarkIsNotPartOfTheFirstCommand) {
    std::string printed;
    EXPECT_EQ(Check("\xEF\xBB\xBF"
                    "frames 2\nbogus\n",
                    printed),
              2);
    EXPECT_EQ(printed, "line 2: unknown command bogus\n");
    // Only at the very start: one later in the text is still a stray byte.
    EXPECT_EQ(Check("frames 2\n\xEF\xBB\xBF"
                    "frames 2\n",
                    printed),
              2);
    // The stray mark becomes part of the command's name and is printed back byte for byte, so the
    // expected text needs the same split literal.
    EXPECT_EQ(printed, "line 2: unknown command \xEF\xBB\xBF"
                       "frames\n");
}

// The check looks at form alone, so the scenes, objects and keys named here need not exist. Some
// lines sit on a limit: zero frames and a time scale of 0 pass, a draw may be negative though a
// seed may not, and 5000000000 is more than 32 bits hold. Texts with spaces, such as "GAME OVER",
// show that a last argument may run to the end of its line.
TEST(ScenarioGrammarTest, AWellFormedLineOfEveryCommandPassesTheCheck) {
    // The last line is malformed, so nothing runs and only that line is reported.
    const std::string script = "scene MainScene\n"
                               "frames 3\n"
                               "frames 0 0.5\n"
                               "seconds 1.5\n"
                               "timescale 0\n"
                               "seed 42\n"
                               "random 0.5 3 -1\n"
                               "press #GoButton\n"
                               "down GameManager.objGoButton\n"
                               "up #GoButton\n"
                               "key escape\n"
                               "keydown PadA\n"
                               "keyup Return\n"
                               "touch 0 began 100 200.5\n"
                               "pad Start\n"
                               "call GameManager.PickupMonster 1 true text\n"
                               "set GameManager.gameState PLAY\n"
                               "pref set long Gold 5000000000\n"
                               "pref get string Name Sir  Reginald\n"
                               "pref raw Gold\n"
                               "pref rawset float Speed 1.25\n"
                               "pref delete Gold\n"
                               "pref clear\n"
                               "print time\n"
                               "expect GameManager.MonsterLevel >= 21\n"
                               "expect #Label.text contains GAME OVER\n"
                               "expect pref long Slot0_gold >= 100\n"
                               "expect pref string Slot0_name == Sir  Reginald\n"
                               "log-contains Kill Dragon =\n"
                               "screenshot shots/a.png\n"
                               "bogus\n";
    std::string printed;
    EXPECT_EQ(Check(script, printed), 2);
    EXPECT_EQ(printed, "line 31: unknown command bogus\n");
}

} // namespace
