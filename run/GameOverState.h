#pragma once
// What the end of a run keeps between its steps: the price the open rebirth dialog shows, which ending the
// last stage comes to, the kills the slot had when the run began (the panel shows this run's), and the one
// scene change the end panels may ask for.
namespace corvane {

class GameOverState {
public:
    int RequireGems() const { return requireGems_; }
    void SetRequireGems(int gems) { requireGems_ = gems; }

    bool IsBadEnding() const { return badEnding_; }
    void SetBadEnding(bool bad) { badEnding_ = bad; }

    void MarkStartKills(int killTotal) { startKills_ = killTotal; }
    int RunKills(int killTotal) const { return killTotal > startKills_ ? killTotal - startKills_ : 0; }

    // Retry, rebirth and the menu each leave the run; the first to ask does, and every later ask in the
    // same run (a second press in the frame, or any press while a rebirth waits to reload) is refused.
    bool Leave() {
        if (leaving_)
            return false;
        return leaving_ = true;
    }
    bool IsLeaving() const { return leaving_; }

private:
    friend class GameManager; // publishes the design's field names

    int requireGems_ = 0;
    bool badEnding_ = true; // isBadEnding
    int startKills_ = 0;
    bool leaving_ = false;
};

} // namespace corvane
