/*
 * Acts out a rewarded video, with the ServiceOutcome of each request deciding which listener calls
 * follow. Load sets the loaded flag when its answer is delivered, Show uses it up, and Finish ends
 * a video that was shown. Finish is reached by one of two routes, the presenter's answer or the
 * delivered outcome.
 */
#include "platform/services/RewardedVideo.h"

namespace cv {

LocalRewardedVideo::LocalRewardedVideo() : LocalService("rewardedVideo", "RewardedVideo") {}

void LocalRewardedVideo::Initialize(const std::string& id) {
    Record("Initialize", PrintableText(id));
    appId = id;
}

void LocalRewardedVideo::Load(const std::string& unit) {
    const ServiceOutcome outcome = Begin("Load", PrintableText(unit));
    if (unit.empty()) {
        // BAD_INPUT goes out whatever the outcome says, and a video loaded earlier stays loaded.
        DeliverNextFrame([this] {
            listeners.ForEach([](const RewardedVideoListener& l) {
                if (l.failedToLoad)
                    l.failedToLoad(ServiceStatus::BAD_INPUT);
            });
        });
        return;
    }
    Deliver(outcome, [this, outcome, unit] {
        if (outcome.kind == ServiceOutcome::SUCCESS) {
            loaded = true;
            loadedUnit = unit;
            listeners.ForEach([](const RewardedVideoListener& l) {
                if (l.loaded)
                    l.loaded();
            });
        } else {
            listeners.ForEach([status = outcome.Status()](const RewardedVideoListener& l) {
                if (l.failedToLoad)
                    l.failedToLoad(status);
            });
        }
    });
}

void LocalRewardedVideo::Show() {
    const ServiceOutcome outcome = Begin("Show");
    // Taken before the outcome is looked at: a second Show straight after finds no video, and a
    // failed or unanswered Show costs the video too.
    const bool hadVideo = loaded;
    loaded = false;
    if (!hadVideo || outcome.kind == ServiceOutcome::FAILURE) {
        // Without a video, a default outcome is delivered in place of this call's own; listeners
        // hear FAILURE either way.
        Deliver(hadVideo ? outcome : ServiceOutcome{}, [this] {
            listeners.ForEach([](const RewardedVideoListener& l) {
                if (l.failedToShow)
                    l.failedToShow(ServiceStatus::FAILURE);
            });
        });
        return;
    }
    if (outcome.kind == ServiceOutcome::NEVER)
        return;
    const bool asked = PresenterAnswers(outcome);
    // Covered is announced before opened, and Finish mirrors that by giving the screen back after
    // closed. Show clears only the flag, so loadedUnit can still be read here.
    DeliverNextFrame([this, asked] {
        NotifyCovered(true);
        listeners.ForEach([](const RewardedVideoListener& l) {
            if (l.opened)
                l.opened();
        });
        if (asked)
            AskPresenter({AdvertScreen::VIDEO, loadedUnit, kVideoSeconds, true},
                         [this](AdvertChoice choice) { Finish(choice == AdvertChoice::DONE); });
    });
    // The presenter's choice calls Finish; delivering the outcome as well would close the video
    // twice.
    if (asked)
        return;
    // success: watched to the end; cancel: closed early, no reward.
    Deliver(outcome, [this, watched = outcome.kind == ServiceOutcome::SUCCESS] { Finish(watched); });
}

void LocalRewardedVideo::Finish(bool watched) {
    if (watched) {
        listeners.ForEach([](const RewardedVideoListener& l) {
            if (l.rewarded)
                l.rewarded();
        });
    }
    listeners.ForEach([](const RewardedVideoListener& l) {
        if (l.closed)
            l.closed();
    });
    NotifyCovered(false);
}

} // namespace cv
