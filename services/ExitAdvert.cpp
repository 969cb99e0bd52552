/*
 * Asks the offerwall for an exit advert and quits once it has failed, been left or stayed silent.
 * ShowExitAdvert registers the listener, sets waiting_ and starts a timer; the offerwall's answers
 * then drive Loaded, the shown callback and Closed. waiting_ ties the answers to the timer: while
 * it is set, the timer may still quit the game. Ways out of the game go through Leave.
 */
#include "services/ExitAdvert.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/services/Services.h"

namespace corvane {

CV_DESCRIBE(ExitAdvert) {
    t.Field("showInterstitial", &ExitAdvert::showInterstitial);
    t.Field("waiting", [](ExitAdvert& e) { return e.IsWaiting(); });
    t.Method("ShowExitAdvert", &ExitAdvert::ShowExitAdvert);
}

void ExitAdvert::ShowExitAdvert() {
    if (waiting_ || shown_)
        return;
    // The listener and waiting_ come before the request: Loaded ignores an answer that finds
    // waiting_ false, and without a listener it would not be heard at all.
    Listen();
    waiting_ = true;
    cv::Services::GetOfferwall().PrepareInterstitial(kExitPlacement);
    StartCoroutine(GiveUpWithoutAnswer());
}

// The listener is looked up through this object's id: an answer after the scene has gone finds nothing.
void ExitAdvert::Listen() {
    if (listener_)
        return;
    cv::OfferwallListener l;
    l.interstitialLoaded = [this](const std::string& placement) { Loaded(placement); };
    l.interstitialFailed = [this](const std::string& placement, cv::ServiceStatus) {
        if (placement == kExitPlacement || placement == kVideoPlacement)
            Leave("the exit advert failed");
    };
    // An advert on screen ends the wait, so the timer that wakes later does nothing. shown_ blocks
    // another request until the advert is closed.
    l.interstitialShown = [this](const std::string& placement) {
        cv::Log::Write("exit advert shown: " + placement);
        waiting_ = false;
        shown_ = true;
    };
    l.interstitialClosed = [this](const std::string& placement, cv::OfferwallCloseType how) {
        Closed(placement, how);
    };
    l.videoCompleted = [](const std::string& placement) {
        cv::Log::Write("exit video completed: " + placement);
    };
    listener_ = cv::Services::GetOfferwall().AddListener(std::move(l));
}

// An answer that comes after Leave has cleared waiting_ is dropped, so no advert opens over a game
// that is quitting.
void ExitAdvert::Loaded(const std::string& placement) {
    if (placement != kExitPlacement || !waiting_)
        return;
    cv::Offerwall& offerwall = cv::Services::GetOfferwall();
    if (offerwall.HasVideoAd(kVideoPlacement))
        offerwall.ShowVideoAd(kVideoPlacement);
    else if (showInterstitial)
        offerwall.ShowInterstitial();
    else
        Leave("no exit advert to show");
}

void ExitAdvert::Closed(const std::string& placement, cv::OfferwallCloseType how) {
    shown_ = false;
    if (placement == kVideoPlacement) {
        // The exit banner was prepared before the video came first: it is the player's way out now.
        if (showInterstitial) {
            waiting_ = true;
            cv::Services::GetOfferwall().ShowInterstitial();
            StartCoroutine(GiveUpWithoutAnswer());
        } else {
            Leave("the exit video is over");
        }
        return;
    }
    if (how == cv::OfferwallCloseType::EXIT) {
        Leave("left through the exit advert");
        return;
    }
    cv::Log::Write("exit advert closed: the player stays");
}

cv::Routine ExitAdvert::GiveUpWithoutAnswer() {
    co_await cv::WaitRealSeconds(kNoAnswerSeconds);
    if (waiting_)
        Leave("the exit advert did not answer");
}

// Clearing waiting_ keeps a timer still asleep from quitting a second time.
void ExitAdvert::Leave(const char* why) {
    cv::Log::Write(std::string("quit: ") + why);
    waiting_ = false;
    cv::Engine::RequestQuit();
}

void ExitAdvert::OnDestroy() {
    if (listener_)
        cv::Services::GetOfferwall().RemoveListener(listener_);
    listener_ = 0;
}

} // namespace corvane
