#pragma once
// Reads a scenario, one command a line, and drives the real scenes headless. The grammar is a public
// interface (docs/scenarios.md): extend it, never break it.
#include <functional>
#include <initializer_list>
#include <iosfwd>
#include <span>
#include <string>
#include <vector>

namespace corvane {

// What the runner needs from the rest of the program; the application fills it in.
struct ScenarioHooks {
    // Before every frame, after the input of the frame is fed (button dispatch, service clocks).
    std::function<void(double realDelta)> beforeFrame;
    // Renders the current frame through the software renderer into a PNG file; false with a reason.
    std::function<bool(const std::string& file, std::string& error)> screenshot;
    // The game's tamper-evident store, by type name ("int", "long", "float", "string").
    std::function<bool(const std::string& type, const std::string& key, const std::string& value,
                       std::string& error)>
        prefSet;
    std::function<bool(const std::string& type, const std::string& key, const std::string& fallback,
                       std::string& out, std::string& error)>
        prefGet;
    std::function<void(const std::string& key)> prefDelete;
};

class ScenarioRunner {
public:
    ScenarioRunner(ScenarioHooks hooks, std::ostream& out);
    // Exit status: 0 every expect held, 1 one failed (or a command could not be carried out), 2 malformed.
    int Run(const std::string& scriptText);
    // Only the check that comes before running: 0 well formed, 2 malformed (each refusal is printed).
    int Check(const std::string& scriptText);

private:
    struct Command; // the command table's entry: name, check of the words, action
    struct Line {
        int number = 0;
        std::vector<std::string> words;
        std::string rest; // the text after the command word, trimmed
        std::string raw;
        const Command* command = nullptr;
    };
    // Every command is one entry here; pref's sub-commands are entries of their own table.
    static std::span<const Command> Commands();
    static std::span<const Command> PrefCommands();
    static const Command* FindCommand(std::span<const Command> table, const std::string& name);
    // Reads and checks every line; false when one is malformed.
    bool Parse(const std::string& scriptText, std::vector<Line>& lines);

    void RunFrame(double dt);
    void Fail(const Line& line, const std::string& message);
    // Fed down at the start of the next frame, which is run, and up at the one after.
    void Tap(std::function<void(bool down)> feed);
    void Press(const Line& line, std::initializer_list<const char*> steps);

    ScenarioHooks hooks_;
    std::ostream& out_;
    bool failed_ = false;
    std::vector<std::function<void()>> queuedInput_;
};

// Evaluates an expression of the grammar (Controller.field, #Name/Child.prop, Pool.NAME.idle, scene, …).
bool EvaluateExpression(const std::string& expr, std::string& value, std::string& error);

} // namespace corvane
