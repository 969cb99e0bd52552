/*
 * Starts the advert services once consent is settled, reading the units from the settings at that
 * moment. The banner is created and hidden in the same call, ready for the screens that show it
 * later.
 */
#include "frontend/ConsentCompleted.h"

#include "frontend/AdUnits.h"
#include "frontend/Edition.h"
#include "platform/services/Services.h"

namespace corvane {

void ConsentCompleted(const std::string&) {
    if (!Edition::AdServicesStarted())
        return;
    const AdUnits units = AdUnits::FromSettings();
    // One list serves both Initialize and the requests below, so a unit added here is also
    // requested.
    const std::vector<std::string> interstitials = {units.titleInterstitial, units.pauseInterstitial,
                                                    units.retryInterstitial};
    cv::Ads& ads = cv::Services::GetAds();
    ads.Initialize(units.banner, interstitials);
    ads.CreateBanner(units.banner, cv::BannerPosition::BOTTOM_CENTER, 320, 50);
    for (const std::string& unit : interstitials)
        ads.RequestInterstitial(unit, "");
    ads.HideBanner(units.banner);
    cv::Services::GetRewardedVideo().Initialize(units.rewardedVideoAppId);
}

} // namespace corvane
