/*
 * Collects the advert identifiers from seven settings into one plain struct, returned by value;
 * each call reads the settings again, so the boot scene and the consent handler share no cached
 * copy.
 */
#include "frontend/AdUnits.h"

#include "platform/core/Settings.h"

namespace corvane {

AdUnits AdUnits::FromSettings() {
    AdUnits u;
    u.banner = cv::Settings::GetString("ads.banner");
    u.titleInterstitial = cv::Settings::GetString("ads.titleInterstitial");
    u.pauseInterstitial = cv::Settings::GetString("ads.pauseInterstitial");
    u.retryInterstitial = cv::Settings::GetString("ads.retryInterstitial");
    u.rewardedVideoAppId = cv::Settings::GetString("ads.rewardedVideoAppId");
    u.rewardedVideo = cv::Settings::GetString("ads.rewardedVideo");
    u.rewardedVideoOther = cv::Settings::GetString("ads.rewardedVideoOther");
    return u;
}

} // namespace corvane
