#pragma once
// The two editions, told apart by the application identifier (the setting "app.id"). Two tests, which are
// not the same test: an identifier that is neither edition's still wants adverts, but starts no advert
// service.
#include <string>
#include <string_view>

namespace corvane {

class Edition {
public:
    static constexpr const char* kAdSupportedAppId = "com.quellfen.zorfree";
    static constexpr const char* kAdFreeAppId = "com.quellfen.zor";

    static std::string AppId();
    // Ads wanted: any identifier but the ad-free edition's (the menus and the run show and hide the banner).
    static bool AdsWanted(std::string_view appId);
    static bool AdsWanted() { return AdsWanted(AppId()); }
    // Ad services started: only the ad-supported edition's identifier (consent, banner, interstitials,
    // rewarded video).
    static bool AdServicesStarted(std::string_view appId);
    static bool AdServicesStarted() { return AdServicesStarted(AppId()); }
};

} // namespace corvane
