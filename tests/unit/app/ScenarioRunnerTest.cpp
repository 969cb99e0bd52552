/*
 * Runs short scripts through the scenario runner and compares the exit status and a piece of the
 * output: 0 for a pass, 1 for a command that fails while running, 2 for a script refused
 * beforehand. The scripts load a scene with a single object, whose component they read, set and
 * call by the names it describes. The engine, the log and the scene registry are shared by the
 * whole process, so the fixture resets the engine before each test. Stored preferences come from a
 * hook over a small map. The options test uses none of this and hands argument lists straight to
 * the parser.
 */
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/ScenarioRunner.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Reflection.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneSingleton.h"

namespace {

class Counter : public cv::Component, public cv::SceneSingleton<Counter> {
    CV_TYPE(Counter)
public:
    // Goes up once per update, so a script can tell how many frames have run. Loading the scene
    // already accounts for one: after "scene Tiny" it reads 1, and "frames 4" brings it to 5,
    // which is why the case that expects >= 6 fails.
    int frames = 0;
    float speed = 1;
    void Update() override { ++frames; }
    // Leaves a line in the log for log-contains, which is given only the start of it, "Kill Dragon
    // =".
    void Shout() { cv::Log::Write("Kill Dragon = 3"); }
};
// Scripts reach the members by these strings. The failing cases rely on "lives" and "Sing" not
// being described here.
CV_DESCRIBE(Counter) {
    t.Field("frames", &Counter::frames);
    t.Field("speed", &Counter::speed);
    t.Method("Shout", &Counter::Shout);
}

class ScenarioRunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        cv::Engine::Reset();
        cv::Log::SetEcho(false);
        // The registration outlasts an engine reset: the status test resets before every case and
        // still loads "Tiny" without registering it again.
        cv::SceneManager::Register(
            "Tiny", [](cv::Scene&) { cv::Object::Create("Counter")->AddComponent<Counter>(); });
    }
    // Empties the shared stream first, so `out` afterwards holds the output of this run alone. The
    // runner gets no hooks, which is why a screenshot fails here with status 1 although its line
    // is well formed.
    int Run(const std::string& script) {
        out.str("");
        corvane::ScenarioRunner runner({}, out);
        return runner.Run(script);
    }
    std::ostringstream out;
};

TEST_F(ScenarioRunnerTest, ExitStatusTellsPassFailAndMalformed) {
    struct Case {
        const char* script;
        int status;
        const char* printed;
    } cases[] = {
        {"scene Tiny\nexpect Counter.frames == 1\n", 0, "ok"},
        {"scene Tiny\nframes 4\nexpect Counter.frames >= 6\n", 1,
         "FAIL: line 3: Counter.frames = 5, expected >= 6"},
        {"scene Tiny\n\n# comment\nfrobnicate 3\n", 2, "line 4: unknown command frobnicate"},
        {"frames ten\n", 2, "line 1: frames needs a count"},
        {"expect Counter.frames ~ 1\n", 2, "line 1: unknown comparison ~"},
        {"scene Nowhere\n", 1, "no scene Nowhere"},
        {"scene Tiny\nexpect Nobody.frames == 1\n", 1, "no Nobody in this scene"},
        {"scene Tiny\nexpect Counter.lives == 1\n", 1, "Counter has no field lives"},
        {"scene Tiny\nscreenshot a.png\n", 1, "screenshots are not available"},
        {"scene Tiny\ncall Counter.Shout\nlog-contains Kill Dragon =\n", 0, "ok"},
        {"scene Tiny\nlog-contains Nothing like it\n", 1, "the log has no line"},
        {"scene Tiny\ncall Counter.Shout 4\n", 1, "takes 0 arguments"},
        // A number the field cannot hold is refused, never cast.
        {"scene Tiny\nset Counter.frames 1e30\n", 1, "FAIL: line 2: Counter.frames: the value does not fit"},
        {"scene Tiny\nset Counter.frames 2147483648\n", 1, "Counter.frames: the value does not fit"},
        {"scene Tiny\nset Counter.frames 2.5\n", 1, "Counter.frames: the value does not fit"},
        {"scene Tiny\nset Counter.speed 1e39\n", 1, "Counter.speed: the value does not fit"},
        {"scene Tiny\nset Counter.frames -7\nexpect Counter.frames == -7\n", 0, "ok"},
        {"scene Tiny\nset Counter.speed 2.5\nexpect Counter.speed == 2.5\n", 0, "ok"},
        // A component's field or operation through its object.
        {"scene Tiny\nset #Counter.frames 9\nexpect #Counter.frames == 9\n", 0, "ok"},
        {"scene Tiny\ncall #Counter.Shout\nlog-contains Kill Dragon =\n", 0, "ok"},
        {"scene Tiny\ncall #Counter.Sing\n", 1, "Counter has no operation Sing"},
        {"scene Tiny\nset #Counter.lives 1\n", 1, "#Counter.lives cannot be set"},
        {"scene Tiny\ncall #Nobody.Shout\n", 1, "no object #Nobody"},
        {"scene Tiny\nexpect #Counter.lives == 1\n", 1, "object Counter has no property lives"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        // Cases share one test, so SetUp runs only once for them; without this a scene loaded by
        // one case would still be there for the next.
        cv::Engine::Reset();
        EXPECT_EQ(Run(c.script), c.status);
        EXPECT_NE(out.str().find(c.printed), std::string::npos) << out.str();
    }
}

TEST_F(ScenarioRunnerTest, ExpectPrefComparesTheStoredValueReadWithTheTypesZero) {
    // A store of two keys; a missing key reads as the default it is given, as the game's store does.
    const std::map<std::string, std::string> stored = {{"Slot0_gold", "250"}, {"Name", "Sir Reginald"}};
    std::vector<std::string> asked;
    corvane::ScenarioHooks hooks;
    // The lambda holds `stored` and `asked` by reference, so both must outlive the runners that
    // use the hook. It notes each request with the default in brackets, which keeps an empty
    // default visible, and reports success for a missing key too.
    hooks.prefGet = [&](const std::string& type, const std::string& key, const std::string& fallback,
                        std::string& value, std::string&) {
        asked.push_back(type + " " + key + " [" + fallback + "]");
        auto it = stored.find(key);
        value = it == stored.end() ? fallback : it->second;
        return true;
    };
    struct Case {
        const char* script;
        int status;
        const char* printed;
    } cases[] = {
        {"expect pref long Slot0_gold == 250\n", 0, "ok"},
        {"expect pref long Slot0_gold > 300\n", 1, "FAIL: line 1: pref Slot0_gold = 250, expected > 300"},
        {"expect pref string Name == Sir Reginald\n", 0, "ok"},
        {"expect pref string Name contains Regi\n", 0, "ok"},
        {"expect pref int Missing == 0\n", 0, "ok"},
        {"expect pref string Missing != x\n", 0, "ok"},
        {"expect pref string Name < 3\n", 1, "pref Name = Sir Reginald: < needs numbers"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        out.str("");
        // Built directly because the fixture's Run passes no hooks; that is also why the stream is
        // emptied by hand above.
        EXPECT_EQ(corvane::ScenarioRunner(hooks, out).Run(c.script), c.status);
        EXPECT_NE(out.str().find(c.printed), std::string::npos) << out.str();
    }
    // Each case asks the store once, so the index is the case's position in the table, and
    // inserting a case shifts it. Number types are read with the default 0 and strings with an
    // empty one.
    EXPECT_EQ(asked[0], "long Slot0_gold [0]");
    EXPECT_EQ(asked[4], "int Missing [0]");
    EXPECT_EQ(asked[5], "string Missing []");
    // The line is well formed, so the absent hook shows up as a failure while running, not as a
    // refusal.
    EXPECT_EQ(Run("expect pref int Slot0_gold == 250\n"), 1);
    EXPECT_NE(out.str().find("the game's store is not available"), std::string::npos);
}

TEST_F(ScenarioRunnerTest, MalformedScriptRunsNothing) {
    // Only the third line is malformed, lacking its operator and value, yet the two good lines
    // before it must not run either.
    EXPECT_EQ(Run("scene Tiny\nframes 3\nexpect Counter.frames\n"), 2);
    EXPECT_EQ(cv::SceneManager::ActiveSceneName(), "");
}

TEST(OptionsTest, BadOptionsAreRefusedWithAReason) {
    struct Case {
        std::vector<std::string> args;
        const char* error;
    } cases[] = {
        {{"--slot", "3"}, "--slot needs 0, 1 or 2"},
        {{"--stage", "0"}, "--stage needs a stage from 1 to 12"},
        {{"--mode", "Arcade"}, "--mode needs Story or Endless"},
        {{"--seed", "x"}, "--seed needs a whole number"},
        {{"--script"}, "option --script needs a value"},
        {{"--fly"}, "unknown option '--fly'"},
        {{"--language", "Klingon"}, "--language needs one of English"},
    };
    // A fragment is enough, which leaves the list of languages after "English" free to grow.
    for (const Case& c : cases)
        EXPECT_NE(corvane::ParseOptions(c.args).error.find(c.error), std::string::npos);
    auto ok = corvane::ParseOptions(
        {"--script", "-", "--slot", "1", "--stage", "4", "--mode", "Endless", "--seed", "9"});
    EXPECT_TRUE(ok.error.empty());
    // None of the arguments asks for a headless run by name, yet the parsed options must say so.
    EXPECT_TRUE(ok.options.headless);
    EXPECT_EQ(*ok.options.stage, 4);
    EXPECT_EQ(*ok.options.seed, 9u);
}

} // namespace
