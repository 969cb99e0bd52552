/*
 * Keeps sign-in, achievements and scores in memory and answers each asynchronous call with an
 * outcome picked by Begin(). Progress and sign-in change inside the callback given to Deliver(),
 * so a caller sees them only once the main-thread queue has run it, while SignOut() and the
 * default leaderboard take effect at once. Accepted reports go into two maps, which Store() writes
 * out whole and Load() reads back. Both screen calls share ShowScreen(), and one presenter serves
 * all instances.
 */
#include "platform/services/GamesService.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/core/ParseNumber.h"
#include "platform/services/SavedGames.h"

namespace cv {
namespace {

// %g keeps six significant digits: 50.0 becomes "50" and 33.333333 becomes "33.3333", in the
// journal and in the file alike.
std::string FormatPercent(double percent) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", percent);
    return text;
}

LocalGamesService::ScreenPresenter& Presenter() {
    static LocalGamesService::ScreenPresenter presenter;
    return presenter;
}

void Call(const StatusCallback& callback, ServiceStatus status) {
    if (callback)
        callback(status);
}

} // namespace

LocalGamesService::LocalGamesService(std::string f) : LocalService("gamesService", "GamesService") {
    SetFile(std::move(f));
}

// Progress held in memory is dropped, not merged with the new file; the sign-in state and the
// configuration stay.
void LocalGamesService::SetFile(std::string f) {
    file = std::move(f);
    achievements.clear();
    scores.clear();
    Load();
}

// The file is outside input: a line that is not one of the two forms, with an id the service would not
// take, or with a number out of range is skipped.
void LocalGamesService::Load() {
    if (file.empty())
        return;
    std::ifstream in(file, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string kind, id, number, extra;
        // Exactly three words make a line, so a fourth rejects it. A trailing \r counts as
        // whitespace and does no harm.
        if (!(words >> kind >> id >> number) || (words >> extra) || !SavedGames::IsValidName(id))
            continue;
        if (kind == "achievement") {
            const std::optional<double> percent = ParseExact<double>(number);
            if (percent && std::isfinite(*percent) && *percent >= 0.0 && *percent <= 100.0)
                achievements[id] = *percent;
        } else if (kind == "score") {
            // The board restarts with this one score, so of several lines for a board the last
            // wins. Later reports are appended behind it.
            if (const std::optional<int64_t> score = ParseExact<int64_t>(number))
                scores[id] = {*score};
        }
    }
}

// Rewrites the whole file from both maps. Names pass the same test as in Load(), so an id that
// Load() would skip lives in memory only. A board holding 900 and then 500 is written as 900, so
// the order of reports does not survive a restart.
void LocalGamesService::Store() const {
    if (file.empty())
        return;
    std::string text;
    for (const auto& [id, percent] : achievements)
        if (SavedGames::IsValidName(id))
            text += "achievement " + id + " " + FormatPercent(percent) + "\n";
    for (const auto& [board, list] : scores)
        if (SavedGames::IsValidName(board) && !list.empty())
            text +=
                "score " + board + " " + std::to_string(*std::max_element(list.begin(), list.end())) + "\n";
    namespace fs = std::filesystem;
    std::error_code ec;
    // The error is not checked here: if the folder cannot be made, opening the temporary file
    // fails and is reported below.
    fs::create_directories(fs::path(file).parent_path(), ec);
    const std::string temp = file + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << text;
        // Flushing brings a late write error to light before the test. On failure the early return
        // leaves the previous file untouched, and the enclosing block closes the stream before the
        // rename.
        out.flush();
        if (!out) {
            Log::Warning("games service: cannot write " + temp);
            return;
        }
    }
    fs::rename(temp, file, ec);
    if (ec) {
        Log::Warning("games service: cannot rename " + temp + ": " + ec.message());
        // This call overwrites ec, so the message above has to be logged first.
        fs::remove(temp, ec);
    }
}

void LocalGamesService::Initialize(const GamesServiceConfig& c) {
    Record("Initialize", std::string("savedGames=") + (c.enableSavedGames ? "1" : "0") +
                             " debugLog=" + (c.debugLog ? "1" : "0"));
    initialized = true;
    config = c;
}

// An outcome is used up even when the user is already signed in, but the answer is then success on
// the next frame whatever that outcome was.
void LocalGamesService::Authenticate(StatusCallback done) {
    const ServiceOutcome outcome = Begin("Authenticate");
    if (signedIn) {
        DeliverNextFrame([done] { Call(done, ServiceStatus::SUCCESS); });
        return;
    }
    Deliver(outcome, [this, outcome, done] {
        if (outcome.kind == ServiceOutcome::SUCCESS)
            signedIn = true;
        Call(done, outcome.Status());
    });
}

void LocalGamesService::SignOut() {
    Record("SignOut");
    signedIn = false;
}

void LocalGamesService::ReportAchievement(const std::string& id, double percent, StatusCallback done) {
    const ServiceOutcome outcome =
        Begin("ReportAchievement", PrintableText(id) + " " + FormatPercent(percent));
    // Sign-in is tested when the call is made, not when its answer arrives.
    if (!signedIn) {
        DeliverNextFrame([done] { Call(done, ServiceStatus::NOT_SIGNED_IN); });
        return;
    }
    Deliver(outcome, [this, outcome, id, percent, done] {
        if (outcome.kind == ServiceOutcome::SUCCESS) {
            // A new id starts at 0 and progress never goes down: with 60 stored, a report of 40
            // leaves 60 and one of 150 is clamped to 100.
            double& stored = achievements[id];
            stored = std::max(stored, std::clamp(percent, 0.0, 100.0));
            Store();
        }
        Call(done, outcome.Status());
    });
}

void LocalGamesService::ReportScore(const std::string& leaderboardId, int64_t score, StatusCallback done) {
    const ServiceOutcome outcome =
        Begin("ReportScore", PrintableText(leaderboardId) + " " + std::to_string(score));
    if (!signedIn) {
        DeliverNextFrame([done] { Call(done, ServiceStatus::NOT_SIGNED_IN); });
        return;
    }
    Deliver(outcome, [this, outcome, leaderboardId, score, done] {
        if (outcome.kind == ServiceOutcome::SUCCESS)
            scores[leaderboardId].push_back(score);
        Store();
        Call(done, outcome.Status());
    });
}

void LocalGamesService::SetDefaultLeaderboard(const std::string& leaderboardId) {
    Record("SetDefaultLeaderboard", PrintableText(leaderboardId));
    defaultLeaderboard = leaderboardId;
}

void LocalGamesService::ShowAchievementsUI(StatusCallback closed) {
    ShowScreen("ShowAchievementsUI", {}, std::move(closed), {}, Screen::ACHIEVEMENTS);
}

void LocalGamesService::ShowLeaderboardUI(const std::string& leaderboardId, StatusCallback closed) {
    // The default may be empty as well; the screen then still opens, but lastLeaderboardShown
    // keeps its old value.
    const std::string shown = leaderboardId.empty() ? defaultLeaderboard : leaderboardId;
    ShowScreen("ShowLeaderboardUI", PrintableText(shown), std::move(closed), shown, Screen::LEADERBOARD);
}

// The service's own screens cover the game until the player closes them.
void LocalGamesService::SetScreenPresenter(ScreenPresenter presenter) { Presenter() = std::move(presenter); }

// Runs one of four courses. Signed out or FAILURE answers without covering the game; SUCCESS with
// a presenter stays open until the player closes it; SUCCESS without one, or CANCEL, covers on the
// next frame and uncovers when the outcome is due; NEVER neither covers nor answers.
void LocalGamesService::ShowScreen(std::string_view call, std::string details, StatusCallback closed,
                                   std::string leaderboard, Screen screen) {
    const ServiceOutcome outcome = Begin(call, details);
    if (!signedIn) {
        DeliverNextFrame([closed] { Call(closed, ServiceStatus::NOT_SIGNED_IN); });
        return;
    }
    if (outcome.kind == ServiceOutcome::FAILURE) {
        Deliver(outcome, [closed] { Call(closed, ServiceStatus::FAILURE); });
        return;
    }
    if (outcome.kind == ServiceOutcome::SUCCESS && Presenter()) {
        // Here the outcome's delay passes before the screen opens, whereas without a presenter it
        // is the time the screen stays up.
        Deliver(outcome, [this, leaderboard, screen, closed] {
            if (!leaderboard.empty())
                lastLeaderboardShown = leaderboard;
            // The close function below captures only the caller's callback, so it still works
            // after this service is gone. Each call of it uncovers the game and answers again, so
            // a presenter should call it once.
            NotifyCovered(true);
            // The presenter may be gone by the time the player closes: it is called through the current one.
            Presenter()(screen, leaderboard, [closed] {
                NotifyCovered(false);
                Call(closed, ServiceStatus::SUCCESS);
            });
        });
        return;
    }
    if (outcome.kind != ServiceOutcome::NEVER) {
        DeliverNextFrame([this, leaderboard] {
            if (!leaderboard.empty())
                lastLeaderboardShown = leaderboard;
            NotifyCovered(true);
        });
    }
    Deliver(outcome, [outcome, closed] {
        NotifyCovered(false);
        Call(closed, outcome.Status());
    });
}

double LocalGamesService::AchievementPercent(const std::string& id) const {
    auto it = achievements.find(id);
    return it == achievements.end() ? 0.0 : it->second;
}

std::vector<int64_t> LocalGamesService::Scores(const std::string& leaderboardId) const {
    auto it = scores.find(leaderboardId);
    return it == scores.end() ? std::vector<int64_t>() : it->second;
}

} // namespace cv
