#pragma once
// The online games service: sign-in of the local user, achievements and leaderboards with their screens.
// Saved games are a service of their own (SavedGames.h). Every answer arrives through the main-thread queue.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/services/LocalService.h"
#include "platform/services/ServiceTypes.h"

namespace cv {

struct GamesServiceConfig {
    bool enableSavedGames = true;
    bool debugLog = false;
};

class GamesService {
public:
    virtual ~GamesService() = default;
    virtual void Initialize(const GamesServiceConfig& config) = 0;
    virtual void Authenticate(StatusCallback done) = 0;
    virtual bool IsAuthenticated() const = 0;
    virtual void SignOut() = 0;
    // percent 100 unlocks. Reports and screens answer NOT_SIGNED_IN while nobody is signed in.
    virtual void ReportAchievement(const std::string& id, double percent, StatusCallback done = {}) = 0;
    virtual void ShowAchievementsUI(StatusCallback closed = {}) = 0;
    virtual void ReportScore(const std::string& leaderboardId, int64_t score, StatusCallback done = {}) = 0;
    virtual void SetDefaultLeaderboard(const std::string& leaderboardId) = 0;
    // An empty id opens the default leaderboard.
    virtual void ShowLeaderboardUI(const std::string& leaderboardId = {}, StatusCallback closed = {}) = 0;
};

// With a file, the unlocked achievements and each leaderboard's best score survive the program:
// <file> holds "achievement <id> <percent>" and "score <board> <score>" lines, written beside it and renamed.
class LocalGamesService : public GamesService, public LocalService {
public:
    explicit LocalGamesService(std::string file = {});
    // Reads what the file holds; an empty name keeps everything in memory.
    void SetFile(std::string file);
    const std::string& File() const { return file; }

    void Initialize(const GamesServiceConfig& config) override;
    void Authenticate(StatusCallback done) override;
    bool IsAuthenticated() const override { return signedIn; }
    void SignOut() override;
    void ReportAchievement(const std::string& id, double percent, StatusCallback done = {}) override;
    void ShowAchievementsUI(StatusCallback closed = {}) override;
    void ReportScore(const std::string& leaderboardId, int64_t score, StatusCallback done = {}) override;
    void SetDefaultLeaderboard(const std::string& leaderboardId) override;
    void ShowLeaderboardUI(const std::string& leaderboardId = {}, StatusCallback closed = {}) override;

    // Who draws the stand-in's screens for the player. With one set, a screen that opens stays up until the
    // presenter calls close (the player closed it); without one it closes again at once.
    enum class Screen : int32_t { ACHIEVEMENTS, LEADERBOARD };
    using ScreenPresenter =
        std::function<void(Screen screen, const std::string& leaderboard, std::function<void()> close)>;
    static void SetScreenPresenter(ScreenPresenter presenter);

    // What the service holds after the answers so far.
    bool IsInitialized() const { return initialized; }
    const GamesServiceConfig& Config() const { return config; }
    double AchievementPercent(const std::string& id) const;
    bool IsUnlocked(const std::string& id) const { return AchievementPercent(id) >= 100.0; }
    std::vector<int64_t> Scores(const std::string& leaderboardId) const; // accepted reports, in order
    const std::string& DefaultLeaderboard() const { return defaultLeaderboard; }
    const std::string& LastLeaderboardShown() const { return lastLeaderboardShown; }

private:
    void ShowScreen(std::string_view call, std::string details, StatusCallback closed,
                    std::string leaderboard, Screen screen);
    void Load();
    void Store() const;

    std::string file;

    bool initialized = false;
    bool signedIn = false;
    GamesServiceConfig config;
    std::map<std::string, double> achievements;
    std::map<std::string, std::vector<int64_t>> scores;
    std::string defaultLeaderboard;
    std::string lastLeaderboardShown;
};

} // namespace cv
