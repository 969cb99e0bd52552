#pragma once
// On the desktop the covering adverts of the stand-ins are overlays a person answers: an interstitial is
// closed, a rewarded video is finished or skipped, the exit advert is left through or cancelled. The game's
// window installs the presenter; without one (headless) the outcome the scenario or the settings chose
// stands. A stand-in asks the presenter only for an outcome that would have shown the advert and closed it
// normally (success), so failures, never and delays still follow the settings.
#include <functional>
#include <string>

namespace cv {

struct AdvertScreen {
    enum Kind : int32_t { INTERSTITIAL, VIDEO, EXIT };
    Kind kind = INTERSTITIAL;
    std::string unit;      // the unit or placement, shown small on the overlay
    double seconds = 0;    // a video's length: its finish button waits for it
    bool rewarded = false; // a video that pays the player when finished
};

// DONE: closed, finished, or left through; SKIPPED: a video skipped, the exit advert cancelled.
enum class AdvertChoice : int32_t { DONE, SKIPPED };

class AdvertPresenter {
public:
    using Answer = std::function<void(AdvertChoice)>;
    using Present = std::function<void(const AdvertScreen&, Answer)>;

    static void Set(Present present); // {} takes it away
    static bool IsSet();
    // Shows the screen; answer runs once, when the person has chosen.
    static void Show(const AdvertScreen& screen, Answer answer);
};

} // namespace cv
