#pragma once
// The clear-time leaderboard of the games service.
namespace corvane {

class LeaderboardPort {
public:
    virtual ~LeaderboardPort() = default;

    // The run's play time in seconds; the leaderboard keeps whole milliseconds.
    virtual void PostClearTime(double seconds) = 0;
};

} // namespace corvane
