#include "platform/services/GamesService.h"

#include <algorithm>
#include <cstdio>

namespace cv {
namespace {

std::string FormatPercent(double percent) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", percent);
    return text;
}

void Call(const StatusCallback& callback, ServiceStatus status) {
    if (callback)
        callback(status);
}

} // namespace

LocalGamesService::LocalGamesService() : LocalService("gamesService", "GamesService") {}

void LocalGamesService::Initialize(const GamesServiceConfig& c) {
    Record("Initialize", std::string("savedGames=") + (c.enableSavedGames ? "1" : "0") +
                             " debugLog=" + (c.debugLog ? "1" : "0"));
    initialized = true;
    config = c;
}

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
    if (!signedIn) {
        DeliverNextFrame([done] { Call(done, ServiceStatus::NOT_SIGNED_IN); });
        return;
    }
    Deliver(outcome, [this, outcome, id, percent, done] {
        if (outcome.kind == ServiceOutcome::SUCCESS) {
            double& stored = achievements[id];
            stored = std::max(stored, std::clamp(percent, 0.0, 100.0));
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
        Call(done, outcome.Status());
    });
}

void LocalGamesService::SetDefaultLeaderboard(const std::string& leaderboardId) {
    Record("SetDefaultLeaderboard", PrintableText(leaderboardId));
    defaultLeaderboard = leaderboardId;
}

void LocalGamesService::ShowAchievementsUI(StatusCallback closed) {
    ShowScreen("ShowAchievementsUI", {}, std::move(closed), {});
}

void LocalGamesService::ShowLeaderboardUI(const std::string& leaderboardId, StatusCallback closed) {
    const std::string shown = leaderboardId.empty() ? defaultLeaderboard : leaderboardId;
    ShowScreen("ShowLeaderboardUI", PrintableText(shown), std::move(closed), shown);
}

// The service's own screens cover the game until the player closes them.
void LocalGamesService::ShowScreen(std::string_view call, std::string details, StatusCallback closed,
                                   std::string leaderboard) {
    const ServiceOutcome outcome = Begin(call, details);
    if (!signedIn) {
        DeliverNextFrame([closed] { Call(closed, ServiceStatus::NOT_SIGNED_IN); });
        return;
    }
    if (outcome.kind == ServiceOutcome::FAILURE) {
        Deliver(outcome, [closed] { Call(closed, ServiceStatus::FAILURE); });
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
