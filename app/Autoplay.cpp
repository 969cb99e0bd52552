#include "app/Autoplay.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>

#include "app/GameHost.h"
#include "app/Options.h"
#include "app/RegularFile.h"
#include "bot/BotDriver.h"
#include "bot/BotPlots.h"
#include "bot/BotReport.h"
#include "bot/SettledSlot.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace corvane {

namespace fs = std::filesystem;

BotParse AutoplayOptions(const Options& options) {
    BotOptions base;
    base.slot = options.slot.value_or(0);
    if (!options.mode.empty())
        base.mode = options.mode;
    if (options.stage)
        base.firstStage = base.lastStage = *options.stage;
    base.seed = options.seed.value_or(1);
    return ParseBotOptions(options.autoplayArgs, base);
}

int RunAutoplay(GameHost& host, const BotOptions& bot) {
    const bool terminal = isatty(fileno(stderr)) != 0;
    // On a terminal the progress bar has the line: the game's log lines would break it up.
    if (terminal)
        cv::Log::SetEcho(false);
    BotDriver::Hooks hooks;
    hooks.beforeFrame = [&host](double dt) { host.BeforeFrame(dt); };
    hooks.progress = [terminal](double fraction, int stage, int tryNumber) {
        if (terminal)
            std::fprintf(stderr, "\r%s", BotReport::ProgressLine(fraction, stage, tryNumber).c_str());
    };
    BotDriver driver(bot, hooks);
    const auto start = std::chrono::steady_clock::now();
    driver.Run();
    // As the desktop loop does when the window closes: the run saves what it holds.
    cv::Engine::ApplicationQuit();
    const double wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (terminal)
        std::fputs("\n", stderr);

    // What the store holds now that the run has saved, after an ending's settlement too.
    const SettledSlot settled = SettledSlot::Read(bot.slot);
    const std::string summary =
        BotReport::SummaryText(driver.Tries(), driver.StopReason()) + BotReport::SettledLine(settled);
    std::fputs(summary.c_str(), stdout);
    // The speed is the machine's, so it stays out of the report's files.
    const double gameHours = driver.GameSeconds() / 3600;
    std::printf("speed: %.3f game hours in %.1f wall seconds, %.3f game hours per wall minute\n", gameHours,
                wallSeconds, wallSeconds > 0 ? gameHours / (wallSeconds / 60) : 0.0);

    if (bot.reportDir.empty())
        return 0;
    std::error_code ec;
    fs::create_directories(bot.reportDir, ec);
    std::string error;
    const fs::path dir(bot.reportDir);
    if (!WriteRegularFile((dir / "report.csv").string(), BotReport::Csv(driver.Tries(), settled), error) ||
        !WriteRegularFile((dir / "summary.txt").string(), summary, error) ||
        !BotPlots::WriteAll(driver.Tries(), dir.string(), error)) {
        std::fprintf(stderr, "corvane: the report could not be written: %s\n", error.c_str());
        return 1;
    }
    std::printf("report: %s\n", dir.string().c_str());
    return 0;
}

} // namespace corvane
