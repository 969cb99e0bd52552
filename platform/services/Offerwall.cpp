/*
 * Plays an offer wall with interstitials and video adverts, reporting to listeners through the
 * main-thread queue. Initialize() has to come first, otherwise requests fail on the next frame. An
 * interstitial takes two steps: PrepareInterstitial() moves a placement from preparing to
 * prepared, and ShowInterstitial() uses it up. Videos need no preparation, and both kinds then
 * share ShowCovering() and CloseCovering().
 */
#include "platform/services/Offerwall.h"

#include "platform/core/Settings.h"

namespace cv {

LocalOfferwall::LocalOfferwall() : LocalService("offerwall", "Offerwall") {}

void LocalOfferwall::Initialize() {
    Record("Initialize");
    initialized = true;
}

void LocalOfferwall::SetUserName(const std::string& name) {
    // The name itself is left out of the journal.
    Record("SetUserName");
    userName = name;
}

void LocalOfferwall::Fail(const std::string& placement, ServiceStatus status, const ServiceOutcome& when) {
    Deliver(when, [this, placement, status] {
        listeners.ForEach([&](const OfferwallListener& l) {
            if (l.interstitialFailed)
                l.interstitialFailed(placement, status);
        });
    });
}

void LocalOfferwall::QueryPublishState() {
    const ServiceOutcome outcome = Begin("QueryPublishState");
    const ServiceStatus status = initialized ? outcome.Status() : ServiceStatus::FAILURE;
    // Before Initialize() the chosen outcome is ignored, delay and NEVER included, so the failure
    // does arrive on the next frame.
    Deliver(initialized ? outcome : ServiceOutcome{}, [this, status] {
        listeners.ForEach([&](const OfferwallListener& l) {
            if (l.publishState)
                l.publishState(status, status == ServiceStatus::SUCCESS);
        });
    });
}

void LocalOfferwall::QueryPoints() {
    const ServiceOutcome outcome = Begin("QueryPoints");
    const ServiceStatus status = initialized ? outcome.Status() : ServiceStatus::FAILURE;
    Deliver(initialized ? outcome : ServiceOutcome{}, [this, status] {
        // The setting is read when the answer is delivered, so a change made during the delay
        // counts. A failed query reports 0 points.
        const int32_t points = status == ServiceStatus::SUCCESS ? Settings::GetInt("offerwall.points", 0) : 0;
        listeners.ForEach([&](const OfferwallListener& l) {
            if (l.points)
                l.points(status, points);
        });
    });
}

void LocalOfferwall::ShowOfferList() {
    const ServiceOutcome outcome = Begin("ShowOfferList");
    if (!initialized || outcome.kind == ServiceOutcome::FAILURE) {
        Deliver(initialized ? outcome : ServiceOutcome{}, [this] {
            listeners.ForEach([](const OfferwallListener& l) {
                if (l.offerListClosed)
                    l.offerListClosed(ServiceStatus::FAILURE);
            });
        });
        return;
    }
    // Returns before the cover notice is queued, since no later answer would take the cover away
    // again.
    if (outcome.kind == ServiceOutcome::NEVER)
        return;
    DeliverNextFrame([] { NotifyCovered(true); });
    Deliver(outcome, [this, status = outcome.Status()] {
        NotifyCovered(false);
        listeners.ForEach([&](const OfferwallListener& l) {
            if (l.offerListClosed)
                l.offerListClosed(status);
        });
    });
}

void LocalOfferwall::PrepareInterstitial(const std::string& placement) {
    const ServiceOutcome outcome = Begin("PrepareInterstitial", PrintableText(placement));
    if (!initialized || placement.empty()) {
        // An empty placement is bad input only after Initialize(); before it, the answer is a
        // plain failure.
        Fail(placement, initialized ? ServiceStatus::BAD_INPUT : ServiceStatus::FAILURE, {});
        return;
    }
    // NEVER comes this way too, and Deliver() then drops the report. A request already under way
    // keeps its place in preparing and can still load.
    if (outcome.kind != ServiceOutcome::SUCCESS) {
        Fail(placement, outcome.Status(), outcome);
        return;
    }
    preparing = placement;
    Deliver(outcome, [this, placement] {
        // Prepare "a" with a 5 second delay, then "b" with none: "b" loads and empties preparing,
        // so the late answer for "a" finds no match and is dropped without a report. Asking twice
        // for one placement likewise gives one report when both answers arrive after the second
        // request.
        if (preparing != placement)
            return; // a later request replaced this one
        // Both fields are settled before the listeners run, so one of them may show this placement
        // or prepare another straight away; clearing preparing afterwards would wipe that new
        // request.
        prepared = placement;
        preparing.clear();
        listeners.ForEach([&](const OfferwallListener& l) {
            if (l.interstitialLoaded)
                l.interstitialLoaded(placement);
        });
    });
}

void LocalOfferwall::ShowInterstitial() {
    const ServiceOutcome outcome = Begin("ShowInterstitial", PrintableText(prepared));
    const std::string placement = prepared;
    // The placement is spent even if the show then fails, so each attempt needs a new preparation.
    prepared.clear();
    if (!initialized || placement.empty()) {
        Fail(placement, ServiceStatus::FAILURE, {});
        return;
    }
    ShowCovering(placement, outcome, false);
}

// Answers at once, so a delayed success already counts as available. The question is journalled
// and uses up a queued outcome like any other call.
bool LocalOfferwall::HasVideoAd(const std::string& placement) {
    const ServiceOutcome outcome = Begin("HasVideoAd", PrintableText(placement));
    return initialized && !placement.empty() && outcome.kind == ServiceOutcome::SUCCESS;
}

void LocalOfferwall::ShowVideoAd(const std::string& placement) {
    const ServiceOutcome outcome = Begin("ShowVideoAd", PrintableText(placement));
    if (!initialized || placement.empty()) {
        Fail(placement, ServiceStatus::FAILURE, {});
        return;
    }
    ShowCovering(placement, outcome, true);
}

// success: an interstitial closed with the exit choice, a video watched to the end; cancel: closed early.
void LocalOfferwall::ShowCovering(const std::string& placement, const ServiceOutcome& outcome, bool video) {
    if (outcome.kind == ServiceOutcome::FAILURE) {
        Fail(placement, ServiceStatus::FAILURE, outcome);
        return;
    }
    if (outcome.kind == ServiceOutcome::NEVER)
        return;
    // Decided once and captured by value, so the callback and the test below agree and the advert
    // is closed by one course only: the person's choice or the scripted answer.
    const bool asked = PresenterAnswers(outcome);
    // Queued ahead of the closing answer; the overlay is requested only after the listeners have
    // heard that the advert is shown.
    DeliverNextFrame([this, placement, video, asked] {
        NotifyCovered(true);
        listeners.ForEach([&](const OfferwallListener& l) {
            if (l.interstitialShown)
                l.interstitialShown(placement);
        });
        if (asked)
            AskPresenter(
                {video ? AdvertScreen::VIDEO : AdvertScreen::EXIT, placement, video ? kVideoSeconds : 0.0},
                [this, placement, video](AdvertChoice choice) {
                    CloseCovering(placement, video, choice == AdvertChoice::DONE);
                });
    });
    if (asked)
        return;
    Deliver(outcome, [this, placement, video, success = outcome.kind == ServiceOutcome::SUCCESS] {
        CloseCovering(placement, video, success);
    });
}

// A finished video reports completion first and then closes with CLOSE; EXIT is kept for an
// interstitial that ended in success. An early end gives CLOSE for both kinds.
void LocalOfferwall::CloseCovering(const std::string& placement, bool video, bool success) {
    if (video && success) {
        listeners.ForEach([&](const OfferwallListener& l) {
            if (l.videoCompleted)
                l.videoCompleted(placement);
        });
    }
    const OfferwallCloseType how = !video && success ? OfferwallCloseType::EXIT : OfferwallCloseType::CLOSE;
    listeners.ForEach([&](const OfferwallListener& l) {
        if (l.interstitialClosed)
            l.interstitialClosed(placement, how);
    });
    // The game is uncovered after the listeners have run, the reverse of ShowOfferList().
    NotifyCovered(false);
}

} // namespace cv
