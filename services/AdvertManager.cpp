/*
 * Shows a scene's adverts and pays out watched videos. For a reward, SubscribeRewardVideo
 * registers the callbacks, RequestRewardVideo loads a video, ShowVideoAds records the reward type
 * in grant_ and starts the video, and each answer goes back through grant_, which tells Grant what
 * to pay. Closing a video requests the next one, so the cycle keeps itself going. Two edition
 * flags read in the constructor gate what is loaded, shown and queried, and a listener id of 0
 * means not registered.
 */
#include "services/AdvertManager.h"

#include "frontend/Edition.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/services/Services.h"

namespace corvane {

CV_DESCRIBE(AdvertManager) {
    using A = AdvertManager;
    t.Field("rewardType", [](A& a) { return a.RewardType(); });
    t.Field("_isRewardVideoRewarded", [](A& a) { return a.IsRewardVideoRewarded(); });
    t.Field("subscribed", [](A& a) { return a.IsSubscribed(); });
    t.Field("rewardVideoLoaded", [](A& a) { return a.IsRewardVideoLoaded(); });
    t.Method("RequestRewardVideo", &A::RequestRewardVideo);
    t.Method("ShowVideoAds", &A::ShowVideoAds);
    t.Method("ShowBanner", &A::ShowBanner);
    t.Method("HideBanner", &A::HideBanner);
    t.Method("ShowTitleInterstitialAd", &A::ShowTitleInterstitialAd);
    t.Method("ShowPauseInterstitialAd", &A::ShowPauseInterstitialAd);
    t.Method("ShowRetryInterstitialAd", &A::ShowRetryInterstitialAd);
    t.Method("ClickOfferwall1", &A::ClickOfferwall1);
    t.Method("ClickOfferwall2", &A::ClickOfferwall2);
    t.Method("DoShowMessageRewardVideoRewarded", &A::DoShowMessageRewardVideoRewarded);
    t.Method("HandleRewardBasedVideoRewarded", &A::HandleRewardBasedVideoRewarded);
    t.Method("HandleRewardBasedVideoClosed", &A::HandleRewardBasedVideoClosed);
}

AdvertManager::AdvertManager()
    : units_(AdUnits::FromSettings()), adsWanted_(Edition::AdsWanted()),
      servicesStarted_(Edition::AdServicesStarted()) {
    // The rewarded unit is picked once, by app id: the ad-supported app uses one unit and any
    // other app id the second.
    rewardedUnit_ =
        Edition::AppId() == Edition::kAdSupportedAppId ? units_.rewardedVideo : units_.rewardedVideoOther;
}

// ---------------------------------------------------------------------------------------------------------
// Banner and interstitials.

void AdvertManager::ShowBanner() {
    if (adsWanted_)
        cv::Services::GetAds().ShowBanner(units_.banner);
}

void AdvertManager::HideBanner() {
    if (adsWanted_)
        cv::Services::GetAds().HideBanner(units_.banner);
}

// The advert requested last time is shown and the next one asked for at once, so one is ready next time.
void AdvertManager::ShowInterstitial(const std::string& unit) {
    if (!adsWanted_)
        return;
    cv::Ads& ads = cv::Services::GetAds();
    ads.ShowInterstitial(unit);
    ads.RequestInterstitial(unit, "");
}

void AdvertManager::ShowTitleInterstitialAd() { ShowInterstitial(units_.titleInterstitial); }
void AdvertManager::ShowPauseInterstitialAd() { ShowInterstitial(units_.pauseInterstitial); }
void AdvertManager::ShowRetryInterstitialAd() { ShowInterstitial(units_.retryInterstitial); }

// The banner and the title advert obey the ads-wanted flag, but the video listener is dropped
// regardless. After this, SubscribeRewardVideo has to run again before a video's answers arrive
// here.
void AdvertManager::LeaveRun() {
    HideBanner();
    ShowTitleInterstitialAd();
    ReleaseRewardVideo();
}

// ---------------------------------------------------------------------------------------------------------
// Rewarded video.

void AdvertManager::SubscribeRewardVideo() {
    // One registration per manager: a second listener would run both handlers twice for a video.
    if (videoListener_)
        return;
    cv::RewardedVideoListener l;
    // These callbacks hold this, so the listener must be removed before the manager goes away;
    // OnDestroy does that.
    l.rewarded = [this] { HandleRewardBasedVideoRewarded(); };
    l.closed = [this] { HandleRewardBasedVideoClosed(); };
    l.failedToLoad = [](cv::ServiceStatus status) {
        cv::Log::Write(std::string("rewarded video not loaded: ") + cv::ServiceStatusName(status));
    };
    l.failedToShow = [](cv::ServiceStatus status) {
        cv::Log::Write(std::string("rewarded video not shown: ") + cv::ServiceStatusName(status));
    };
    videoListener_ = cv::Services::GetRewardedVideo().AddListener(std::move(l));
}

void AdvertManager::ReleaseRewardVideo() {
    if (videoListener_)
        cv::Services::GetRewardedVideo().RemoveListener(videoListener_);
    videoListener_ = 0;
}

void AdvertManager::RequestRewardVideo() {
    if (servicesStarted_)
        cv::Services::GetRewardedVideo().Load(rewardedUnit_);
    if (adsWanted_) {
        // The listener is added before the query so that the answer has somewhere to go.
        ListenOfferwall();
        cv::Services::GetOfferwall().QueryPublishState();
    }
}

bool AdvertManager::IsRewardVideoLoaded() const {
    return servicesStarted_ && cv::Services::GetRewardedVideo().IsLoaded();
}

// A run that refuses videos ends the call without a message; a video not yet loaded shows one when
// a run is connected.
void AdvertManager::ShowVideoAds(int type) {
    if (run_ && run_->IsVideoRefused())
        return;
    if (!IsRewardVideoLoaded()) {
        if (run_)
            run_->ShowAdvertMessage("LoadingVideo");
        return;
    }
    // Has to precede Show: it clears the marks of the previous video, and an answer is ignored
    // while no video is pending.
    grant_.Shown(type);
    cv::Services::GetRewardedVideo().Show();
}

void AdvertManager::HandleRewardBasedVideoRewarded() {
    cv::Log::Write("HandleRewardBasedVideoRewarded ::: ");
    VideoFinish();
}

// Grant receives 0 and does nothing if the closed answer is still to come; the closed handler then
// pays.
void AdvertManager::VideoFinish() {
    cv::Log::Write("Video Finish");
    Grant(grant_.Rewarded());
}

void AdvertManager::HandleRewardBasedVideoClosed() {
    cv::Log::Write("HandleRewardBasedVideoClosed ::: ");
    // Closing without a reward gives 0 here, so nothing is paid, yet the next video is still
    // requested below.
    Grant(grant_.Closed());
    RequestRewardVideo();
}

// The fallback for a service that never says closed: a reward already granted is not granted again.
void AdvertManager::DoShowMessageRewardVideoRewarded() { Grant(grant_.Foreground()); }

// Type 2 pays gold, type 1 pays gems, and 0 means nothing is due. For ShowVideoAds(2), a rewarded
// answer yields 0, the closed answer then yields 2 and pays the gold, and a later return to the
// foreground yields 0.
void AdvertManager::Grant(int type) {
    if (!run_)
        return;
    if (type == 2) {
        // The amount is asked for at payout, not when the video starts. An amount of 0 or less is
        // not granted, but the message still appears.
        const int64_t gold = run_->GetRewardGold();
        if (gold > 0)
            run_->GrantRewardGold(gold);
        run_->ShowAdvertMessage("GetGold");
        cv::Log::Write("Add Gold");
    } else if (type == 1) {
        run_->GrantRewardGems(kRewardGems);
        run_->ShowAdvertMessage("GetGems");
        cv::Log::Write("Add Gem");
    }
}

// ---------------------------------------------------------------------------------------------------------
// Offerwall: its answers are only logged.

void AdvertManager::ListenOfferwall() {
    if (offerwallListener_)
        return;
    cv::OfferwallListener l;
    l.publishState = [](cv::ServiceStatus status, bool published) {
        cv::Log::Write(std::string("offerwall publish state: ") + cv::ServiceStatusName(status) +
                       (published ? " published" : ""));
    };
    l.points = [](cv::ServiceStatus status, int32_t points) {
        cv::Log::Write(std::string("offerwall points: ") + cv::ServiceStatusName(status) + " " +
                       std::to_string(points));
    };
    offerwallListener_ = cv::Services::GetOfferwall().AddListener(std::move(l));
}

void AdvertManager::ClickOfferwall1() {
    if (adsWanted_)
        cv::Services::GetOfferwall().ShowOfferList();
}

void AdvertManager::ClickOfferwall2() { cv::Log::Write("ClickOfferwall2"); }

// ---------------------------------------------------------------------------------------------------------
// Lifecycle.

void AdvertManager::OnApplicationPause(bool paused) {
    // Acts only on the way back to the foreground, and only in a scene with a run.
    if (paused || !run_)
        return;
    DoShowMessageRewardVideoRewarded();
    if (adsWanted_) {
        ListenOfferwall();
        cv::Services::GetOfferwall().QueryPoints();
    }
    if (run_->IsArtifactPanelShown())
        HideBanner();
}

void AdvertManager::OnDestroy() {
    ReleaseRewardVideo();
    if (offerwallListener_)
        cv::Services::GetOfferwall().RemoveListener(offerwallListener_);
    offerwallListener_ = 0;
}

} // namespace corvane
