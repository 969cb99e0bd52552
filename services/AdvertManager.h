#pragma once
// The adverts of a scene: the banner, the three interstitials, the rewarded video and the offerwall's
// queries. The run scene and the menu each have one; the menu uses only the banner. The banner and the
// interstitials follow the edition's "ads wanted", the rewarded video its "ad services started": without the
// services no video is ever loaded and the watch buttons stay hidden. A watched video's reward is granted on
// the main thread as soon as both its rewarded and its closed answers are in (the grant-once rule of
// AdvertRewardGrant); the return to the foreground is only the fallback. Leaving the scene drops the
// listeners, so a late answer reaches nothing.
#include <string>

#include "frontend/AdUnits.h"
#include "platform/core/Component.h"
#include "platform/core/SceneSingleton.h"
#include "ports/AdvertPort.h"
#include "ports/AdvertRewardPort.h"
#include "services/AdvertRewardGrant.h"

namespace corvane {

class AdvertManager : public cv::Component, public cv::SceneSingleton<AdvertManager>, public AdvertPort {
    CV_TYPE(AdvertManager)
public:
    static constexpr int kRewardGems = 6;

    AdvertManager();

    // The run controller, for the rewards and the refusals; the menu has none.
    void Connect(AdvertRewardPort* run) { run_ = run; }

    void SubscribeRewardVideo() override;
    void RequestRewardVideo() override;
    void ReleaseRewardVideo() override;
    void ShowBanner() override;
    void HideBanner() override;
    void LeaveRun() override;
    bool IsRewardVideoLoaded() const override;
    void ShowVideoAds(int type) override;
    void ShowRetryInterstitialAd() override;

    void ShowTitleInterstitialAd();
    void ShowPauseInterstitialAd();
    void ClickOfferwall1();
    void ClickOfferwall2();
    void HandleRewardBasedVideoRewarded();
    void HandleRewardBasedVideoClosed();
    void VideoFinish();
    void DoShowMessageRewardVideoRewarded();

    int RewardType() const { return grant_.RewardType(); }
    bool IsRewardVideoRewarded() const { return grant_.IsRewarded(); }
    bool IsSubscribed() const { return videoListener_ != 0; }

    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    void Grant(int type);
    void ShowInterstitial(const std::string& unit);
    void ListenOfferwall();

    AdUnits units_;
    std::string rewardedUnit_;
    bool adsWanted_ = false;
    bool servicesStarted_ = false;
    AdvertRewardGrant grant_;
    AdvertRewardPort* run_ = nullptr;
    int videoListener_ = 0;
    int offerwallListener_ = 0;
};

} // namespace corvane
