#pragma once
// The clear-time leaderboard of the games service.
namespace corvane {

class LeaderboardPort {
public:
    virtual ~LeaderboardPort() = default;

    virtual void PostClearTime(int milliseconds) = 0;
};

} // namespace corvane
