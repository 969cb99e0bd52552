#pragma once
// The advert units and the rewarded-video application id, read from the settings ("ads.*"): identifiers of
// the build, never constants of the code.
#include <string>

namespace corvane {

struct AdUnits {
    std::string banner;
    std::string titleInterstitial;
    std::string pauseInterstitial;
    std::string retryInterstitial;
    std::string rewardedVideoAppId; // the ad-supported edition's application id at the video service
    std::string rewardedVideo;      // the ad-supported edition's rewarded unit
    std::string rewardedVideoOther; // the rewarded unit of any other identifier

    static AdUnits FromSettings();
};

} // namespace corvane
