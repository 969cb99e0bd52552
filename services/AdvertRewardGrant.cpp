/*
 * Works as a small state machine: Shown arms it, and Due or Foreground pays by clearing pending_,
 * after which every later answer returns 0 until the next Shown.
 */
#include "services/AdvertRewardGrant.h"

namespace corvane {

void AdvertRewardGrant::Shown(int type) {
    type_ = type;
    pending_ = true;
    rewarded_ = false;
    closed_ = false;
}

int AdvertRewardGrant::Rewarded() {
    if (!pending_)
        return 0;
    rewarded_ = true;
    return Due();
}

int AdvertRewardGrant::Closed() {
    if (!pending_)
        return 0;
    closed_ = true;
    return Due();
}

int AdvertRewardGrant::Foreground() {
    if (!pending_ || !rewarded_)
        return 0;
    pending_ = false;
    return type_;
}

int AdvertRewardGrant::Due() {
    if (!rewarded_ || !closed_)
        return 0;
    pending_ = false;
    return type_;
}

} // namespace corvane
