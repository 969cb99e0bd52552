/*
 * Plays the part of an advert service in memory: it keeps banners by unit, the interstitials that
 * are ready and how often each was shown. A request takes its outcome from Begin, checks its unit
 * against those given to Initialize, and hands the state change and the callback to Deliver
 * together. An interstitial must be requested successfully before each show, since showing uses it
 * up. While one is up, the game is told that it is covered, and told again when it is uncovered.
 */
#include "platform/services/Ads.h"

#include "platform/core/Log.h"

namespace cv {
namespace {

// Callbacks default to empty, and calling an empty std::function throws, so answers go through
// this check.
void Call(const StatusCallback& callback, ServiceStatus status) {
    if (callback)
        callback(status);
}

} // namespace

LocalAds::LocalAds() : LocalService("ads", "Ads") {}

// A second call replaces the known units but leaves existing banners and ready interstitials
// alone. Duplicate units collapse in the set.
void LocalAds::Initialize(const std::string& banner, const std::vector<std::string>& units) {
    std::string details = PrintableText(banner);
    for (const std::string& unit : units)
        details += " " + PrintableText(unit);
    Record("Initialize", details);
    initialized = true;
    bannerUnit = banner;
    interstitialUnits = std::set<std::string>(units.begin(), units.end());
}

// An empty unit is unknown even if Initialize was given one.
bool LocalAds::KnownInterstitial(const std::string& unit) const {
    return !unit.empty() && interstitialUnits.count(unit) > 0;
}

void LocalAds::CreateBanner(const std::string& unit, BannerPosition position, int width, int height,
                            StatusCallback loaded) {
    const ServiceOutcome outcome =
        Begin("CreateBanner", PrintableText(unit) +
                                  (position == BannerPosition::TOP_CENTER ? " top " : " bottom ") +
                                  std::to_string(width) + "x" + std::to_string(height));
    if (!initialized || unit.empty() || unit != bannerUnit) {
        Log::Warning("ads: a banner was asked for a unit that was not initialised");
        // A wrong unit answers BAD_INPUT whatever outcome Begin chose.
        DeliverNextFrame([loaded] { Call(loaded, ServiceStatus::BAD_INPUT); });
        return;
    }
    Banner& banner = banners[unit];
    // Creating a banner again for the same unit resets it in place: new position and size,
    // visible, not yet loaded.
    banner = Banner{position, width, height, true, false};
    // The banner is looked up again by unit because it may be erased before this runs; a captured
    // reference would then dangle. On failure the banner stays, visible but with loaded false.
    Deliver(outcome, [this, outcome, unit, loaded] {
        auto it = banners.find(unit);
        if (it == banners.end())
            return; // destroyed before its advert came
        it->second.loaded = outcome.kind == ServiceOutcome::SUCCESS;
        Call(loaded, outcome.Status());
    });
}

void LocalAds::ShowBanner(const std::string& unit) {
    Record("ShowBanner", PrintableText(unit));
    if (auto it = banners.find(unit); it != banners.end())
        it->second.visible = true;
}

void LocalAds::HideBanner(const std::string& unit) {
    Record("HideBanner", PrintableText(unit));
    if (auto it = banners.find(unit); it != banners.end())
        it->second.visible = false;
}

// Erasing the entry also silences a load still under way: its loaded callback is then not called.
void LocalAds::DestroyBanner(const std::string& unit) {
    Record("DestroyBanner", PrintableText(unit));
    banners.erase(unit);
}

void LocalAds::RequestInterstitial(const std::string& unit, const std::string& keywords,
                                   StatusCallback loaded) {
    const ServiceOutcome outcome = Begin(
        "RequestInterstitial", PrintableText(unit) + (keywords.empty() ? "" : " " + PrintableText(keywords)));
    if (!KnownInterstitial(unit)) {
        Log::Warning("ads: an interstitial was asked for a unit that was not initialised");
        DeliverNextFrame([loaded] { Call(loaded, ServiceStatus::BAD_INPUT); });
        return;
    }
    Deliver(outcome, [this, outcome, unit, loaded] {
        // ready is a set, so two successful requests for one unit still allow only one show.
        if (outcome.kind == ServiceOutcome::SUCCESS)
            ready.insert(unit);
        Call(loaded, outcome.Status());
    });
}

void LocalAds::ShowInterstitial(const std::string& unit, StatusCallback closed) {
    const ServiceOutcome outcome = Begin("ShowInterstitial", PrintableText(unit));
    // erase runs first, so the advert is used up even when the outcome is a failure or no answer.
    // An advert that was not ready answers FAILURE with a default outcome in place of the chosen
    // one.
    if (ready.erase(unit) == 0 || outcome.kind == ServiceOutcome::FAILURE) {
        Deliver(outcome.kind == ServiceOutcome::FAILURE ? outcome : ServiceOutcome{},
                [closed] { Call(closed, ServiceStatus::FAILURE); });
        return;
    }
    // closed is not called here, and the game is not marked as covered, since nothing would
    // uncover it again.
    if (outcome.kind == ServiceOutcome::NEVER)
        return;
    if (PresenterAnswers(outcome)) {
        DeliverNextFrame([this, unit, closed] {
            NotifyCovered(true);
            // The choice is ignored: however the person leaves an interstitial, it counts as shown
            // and closed.
            AskPresenter({AdvertScreen::INTERSTITIAL, unit, 0}, [this, unit, closed](AdvertChoice) {
                ++shown[unit];
                NotifyCovered(false);
                Call(closed, ServiceStatus::SUCCESS);
            });
        });
        return;
    }
    DeliverNextFrame([] { NotifyCovered(true); });
    Deliver(outcome, [this, outcome, unit, closed] {
        if (outcome.kind == ServiceOutcome::SUCCESS)
            ++shown[unit];
        // The count and the uncovering come before the callback, so closed already sees the new
        // total and an uncovered game.
        NotifyCovered(false);
        Call(closed, outcome.Status());
    });
}

bool LocalAds::HasSettingsName(std::string_view name) const {
    return name == "ads" || name == "banner" || name == "interstitial";
}

// Any call name other than CreateBanner falls into the interstitial group.
std::string_view LocalAds::SettingsGroupOf(std::string_view call) const {
    return call == "CreateBanner" ? "banner" : "interstitial";
}

// The pointer leads into the map: DestroyBanner for the unit ends it, while creating the banner
// again changes what it shows.
const LocalAds::Banner* LocalAds::FindBanner(const std::string& unit) const {
    auto it = banners.find(unit);
    return it == banners.end() ? nullptr : &it->second;
}

bool LocalAds::IsBannerVisible(const std::string& unit) const {
    const Banner* banner = FindBanner(unit);
    return banner && banner->visible;
}

// Looks up with find, so asking about a unit never shown gives 0 without adding an entry.
int LocalAds::InterstitialsShown(const std::string& unit) const {
    auto it = shown.find(unit);
    return it == shown.end() ? 0 : it->second;
}

} // namespace cv
