/*
 * Turns the command line into a running GameHost and an exit status. Usage errors, an unreadable
 * script and a named settings file or asset folder that is missing end the program with 2 before a
 * host exists; a host that fails to start gives 1. Options are first adjusted for the bot, then
 * completed with default paths and copied into HostConfig. The bot, the scenario runner or the
 * window loop then drives the host, and its result is returned once the host has stopped.
 */
#include "app/App.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/Autoplay.h"
#include "app/GameHost.h"
#include "app/Options.h"
#include "app/ScenarioRunner.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Settings.h"

#ifndef CORVANE_VERSION
// Must be a string literal, because it is passed to printf for %s.
#define CORVANE_VERSION "0.0.0"
#endif

namespace corvane {
namespace {

namespace fs = std::filesystem;

fs::path ProgramDir() {
    std::error_code ec;
    // The link names the running binary, so the result does not depend on the folder the program
    // was started from. With the error code, a failed read falls back to the current folder
    // instead of throwing.
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::current_path() : exe.parent_path();
}

std::string DefaultDataDir() {
    // A variable set to nothing counts as unset. Without XDG_DATA_HOME, HOME=/home/me gives
    // /home/me/.local/share/corvane.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return (fs::path(xdg) / "corvane").string();
    if (const char* home = std::getenv("HOME"); home && *home)
        return (fs::path(home) / ".local" / "share" / "corvane").string();
    return (fs::current_path() / "corvane-data").string();
}

// Settings next to the program (the build copies the development file there), else the source tree's.
std::string DefaultSettingsFile() {
    fs::path dir = ProgramDir();
    for (fs::path candidate :
         {dir / "settings" / "development.ini", dir / ".." / "settings" / "development.ini"})
        if (fs::exists(candidate))
            return candidate.string();
    // With neither file there, the first path is returned anyway: GameHost::Start warns and goes
    // on when it cannot load it, while RunApp refuses a missing file named with --settings.
    return (dir / "settings" / "development.ini").string();
}

bool ReadAll(std::istream& in, std::string& out) {
    std::stringstream buffer;
    // Empty input still succeeds with an empty text: inserting nothing sets failbit on buffer, not
    // on the stream tested below.
    buffer << in.rdbuf();
    out = buffer.str();
    return !in.bad();
}

} // namespace

int RunApp(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    ParseResult parsed = ParseOptions(args);
    // Tested before help and version, so an unknown option next to --help still ends with 2.
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "corvane: %s\nTry 'corvane --help'.\n", parsed.error.c_str());
        return 2;
    }
    Options options = parsed.options;
    if (options.help) {
        std::fputs(UsageText().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("corvane %s\n", CORVANE_VERSION);
        return 0;
    }
    // The bot: its options are checked before anything starts, and it boots as a player does.
    BotOptions bot;
    if (options.autoplay) {
        if (!options.headless || !options.script.empty()) {
            std::fprintf(stderr, "corvane: --autoplay needs --headless and no --script\n");
            return 2;
        }
        const BotParse botParse = AutoplayOptions(options);
        if (!botParse.error.empty()) {
            std::fprintf(stderr, "corvane: %s\nTry 'corvane --help'.\n", botParse.error.c_str());
            return 2;
        }
        bot = botParse.options;
        options.seed = bot.seed;
        // The bot's options have already taken these over. Left set, they would make
        // GameHost::HandOverStartOptions write a run and send the boot to MainScene instead of
        // MenuScene.
        options.slot.reset();
        options.stage.reset();
        options.mode.clear();
        // Without a scene, a headless host that has no script would start in MainScene and skip
        // the boot.
        if (options.scene.empty())
            options.scene = "BootScene";
    } else if (!options.autoplayArgs.empty()) {
        // The front element is a flag, since ParseOptions pushes each bot flag before its value.
        std::fprintf(stderr, "corvane: %s needs --autoplay\n", options.autoplayArgs.front().c_str());
        return 2;
    }
    if (options.headless && options.script.empty() && !options.autoplay) {
        std::fprintf(stderr, "corvane: --headless needs --script FILE (or '-' for standard input)\n");
        return 2;
    }

    std::string scriptText;
    if (!options.script.empty()) {
        bool ok;
        if (options.script == "-")
            ok = ReadAll(std::cin, scriptText);
        else {
            std::ifstream file(options.script, std::ios::binary);
            ok = file && ReadAll(file, scriptText);
        }
        if (!ok) {
            std::fprintf(stderr, "corvane: cannot read the script %s\n", options.script.c_str());
            return 2;
        }
    }

    HostConfig config;
    config.headless = options.headless;
    config.dataDir = options.dataDir.empty() ? DefaultDataDir() : options.dataDir;
    config.assetsDir = options.assetsDir.empty() ? (ProgramDir() / "assets").string() : options.assetsDir;
    config.settingsFile = options.settingsFile.empty() ? DefaultSettingsFile() : options.settingsFile;
    config.seed = options.seed
                      ? *options.seed
                      : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    // Copied after the bot's changes above, so the host sees the cleared slot, stage and mode.
    config.options = options;

    if (!options.settingsFile.empty() && !fs::exists(options.settingsFile)) {
        std::fprintf(stderr, "corvane: no settings file %s\n", options.settingsFile.c_str());
        return 2;
    }
    if (!options.assetsDir.empty() && !fs::is_directory(options.assetsDir)) {
        std::fprintf(stderr, "corvane: no asset folder %s\n", options.assetsDir.c_str());
        return 2;
    }

    GameHost host(config);
    if (!host.Start())
        return 1;
    int status = 0;
    if (options.autoplay) {
        status = RunAutoplay(host, bot);
    } else if (!options.script.empty()) {
        ScenarioRunner runner(host.ScenarioHooksForRunner(), std::cout);
        status = runner.Run(scriptText);
    } else {
        status = host.RunWindowed();
    }
    // Stopped while the result is already in hand; the destructor calls Stop again, which then
    // returns at once. It also covers the early return after a failed Start.
    host.Stop();
    return status;
}

} // namespace corvane
