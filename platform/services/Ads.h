#pragma once
// The interstitial advert service, which also shows the banner. Units are advert unit ids from the settings.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/services/LocalService.h"
#include "platform/services/ServiceTypes.h"

namespace cv {

enum class BannerPosition : int32_t { TOP_CENTER, BOTTOM_CENTER };

class Ads {
public:
    virtual ~Ads() = default;
    // The units this game will use; requests for any other unit answer BAD_INPUT.
    virtual void Initialize(const std::string& bannerUnit,
                            const std::vector<std::string>& interstitialUnits) = 0;

    // The banner is shown as soon as it is created; loaded answers when its advert has loaded.
    virtual void CreateBanner(const std::string& unit, BannerPosition position, int width, int height,
                              StatusCallback loaded = {}) = 0;
    virtual void ShowBanner(const std::string& unit) = 0;
    virtual void HideBanner(const std::string& unit) = 0;
    virtual void DestroyBanner(const std::string& unit) = 0;

    virtual void RequestInterstitial(const std::string& unit, const std::string& keywords,
                                     StatusCallback loaded = {}) = 0;
    virtual bool IsInterstitialReady(const std::string& unit) const = 0;
    // Uses up the advert requested for the unit; closed answers once the player has closed it.
    virtual void ShowInterstitial(const std::string& unit, StatusCallback closed = {}) = 0;
};

class LocalAds : public Ads, public LocalService {
public:
    struct Banner {
        BannerPosition position = BannerPosition::BOTTOM_CENTER;
        int width = 0;
        int height = 0;
        bool visible = false;
        bool loaded = false;
    };

    LocalAds();

    void Initialize(const std::string& bannerUnit,
                    const std::vector<std::string>& interstitialUnits) override;
    void CreateBanner(const std::string& unit, BannerPosition position, int width, int height,
                      StatusCallback loaded = {}) override;
    void ShowBanner(const std::string& unit) override;
    void HideBanner(const std::string& unit) override;
    void DestroyBanner(const std::string& unit) override;
    void RequestInterstitial(const std::string& unit, const std::string& keywords,
                             StatusCallback loaded = {}) override;
    bool IsInterstitialReady(const std::string& unit) const override { return ready.count(unit) > 0; }
    void ShowInterstitial(const std::string& unit, StatusCallback closed = {}) override;

    bool IsInitialized() const { return initialized; }
    const Banner* FindBanner(const std::string& unit) const;
    bool IsBannerVisible(const std::string& unit) const;
    int InterstitialsShown(const std::string& unit) const; // shown and closed by the player

    bool HasSettingsName(std::string_view name) const override;

protected:
    // Banner calls read services.banner.*, interstitial calls services.interstitial.*.
    std::string_view SettingsGroupOf(std::string_view call) const override;

private:
    bool KnownInterstitial(const std::string& unit) const;

    bool initialized = false;
    std::string bannerUnit;
    std::set<std::string> interstitialUnits;
    std::map<std::string, Banner> banners;
    std::set<std::string> ready;
    std::map<std::string, int> shown;
};

} // namespace cv
