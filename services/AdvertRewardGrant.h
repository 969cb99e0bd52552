#pragma once
// The grant-once rule of a rewarded video. A video's reward is due as soon as both its rewarded and its
// closed answers have come, in either order; a return to the foreground grants it only when rewarded came
// and closed never did. Each video is granted at most once, so a retry or a menu exit right after the grant
// cannot lose it, and a second foreground cannot repeat it.
namespace corvane {

class AdvertRewardGrant {
public:
    // A video is shown for a reward type: whatever an earlier video left is forgotten.
    void Shown(int type);
    // Each returns the reward type to grant now, or 0.
    int Rewarded();
    int Closed();
    int Foreground();

    int RewardType() const { return type_; }
    // rewarded came and nothing has been granted yet (the design's _isRewardVideoRewarded)
    bool IsRewarded() const { return pending_ && rewarded_; }
    bool IsPending() const { return pending_; }

private:
    int Due();

    int type_ = 0;
    bool pending_ = false; // shown and not granted
    bool rewarded_ = false;
    bool closed_ = false;
};

} // namespace corvane
