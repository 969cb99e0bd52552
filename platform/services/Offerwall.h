#pragma once
// The offerwall service: an offer list, interstitials and videos by placement, and queries of the publish
// state and of the player's points. Answers reach the listeners.
#include <string>

#include "platform/services/LocalService.h"
#include "platform/services/ServiceTypes.h"

namespace cv {

// How the player closed an offerwall advert; EXIT is the exit advert's "leave the game" choice.
enum class OfferwallCloseType : int32_t { UNKNOWN = 0, CLOSE = 1, EXIT = 2 };

struct OfferwallListener {
    std::function<void(const std::string& placement)> interstitialLoaded;
    std::function<void(const std::string& placement, ServiceStatus)> interstitialFailed;
    std::function<void(const std::string& placement)> interstitialShown;
    std::function<void(const std::string& placement, OfferwallCloseType)> interstitialClosed;
    std::function<void(const std::string& placement)> videoCompleted;
    std::function<void(ServiceStatus, bool published)> publishState;
    std::function<void(ServiceStatus, int32_t points)> points;
    std::function<void(ServiceStatus)> offerListClosed;
};

class Offerwall {
public:
    virtual ~Offerwall() = default;
    virtual void Initialize() = 0;
    virtual void SetUserName(const std::string& name) = 0;
    virtual void QueryPublishState() = 0;
    virtual void QueryPoints() = 0;
    virtual void ShowOfferList() = 0;
    virtual void PrepareInterstitial(const std::string& placement) = 0;
    virtual void ShowInterstitial() = 0; // the one prepared last
    virtual bool HasVideoAd(const std::string& placement) = 0;
    virtual void ShowVideoAd(const std::string& placement) = 0;
    virtual int AddListener(OfferwallListener listener) = 0;
    virtual void RemoveListener(int id) = 0;
};

// Everything but Initialize and SetUserName fails until Initialize has been called, as the real service does.
class LocalOfferwall : public Offerwall, public LocalService {
public:
    LocalOfferwall();

    void Initialize() override;
    void SetUserName(const std::string& name) override;
    void QueryPublishState() override;
    void QueryPoints() override;
    void ShowOfferList() override;
    void PrepareInterstitial(const std::string& placement) override;
    void ShowInterstitial() override;
    bool HasVideoAd(const std::string& placement) override;
    void ShowVideoAd(const std::string& placement) override;
    int AddListener(OfferwallListener listener) override { return listeners.Add(std::move(listener)); }
    void RemoveListener(int id) override { listeners.Remove(id); }

    // How long the desktop's intro-video overlay runs before it can be finished.
    static constexpr double kVideoSeconds = 5.0;

    bool IsInitialized() const { return initialized; }
    const std::string& UserName() const { return userName; } // not journaled: it identifies the player
    const std::string& PreparedPlacement() const { return prepared; }

private:
    void Fail(const std::string& placement, ServiceStatus status, const ServiceOutcome& when);
    void ShowCovering(const std::string& placement, const ServiceOutcome& outcome, bool video);
    void CloseCovering(const std::string& placement, bool video, bool success);

    bool initialized = false;
    std::string userName;
    std::string preparing; // asked for, not yet loaded
    std::string prepared;  // loaded and ready to show
    ListenerList<OfferwallListener> listeners;
};

} // namespace cv
