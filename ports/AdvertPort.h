#pragma once
// The adverts as the run shows and leaves them: the banner, the interstitials, the rewarded video and the
// offerwall.
namespace corvane {

class AdvertPort {
public:
    virtual ~AdvertPort() = default;

    virtual void SubscribeRewardVideo() = 0; // at the run's creation
    // At the run's start: the rewarded video requested, the offerwall's publish state asked.
    virtual void RequestRewardVideo() = 0;
    virtual void ReleaseRewardVideo() = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    // Leaving for the menu: the adverts as the menu has them, the rewarded-video events left.
    virtual void LeaveRun() = 0;
    // The game-over panel offers the two videos only while one is loaded.
    virtual bool IsRewardVideoLoaded() const = 0;
    // The watch buttons: type 1 gems, 2 gold.
    virtual void ShowVideoAds(int type) = 0;
    virtual void ShowRetryInterstitialAd() = 0;
};

} // namespace corvane
