#pragma once
// The parts of the game that are not built yet, one null class each: what the run sees of them until they
// come. Each keeps the behaviour the run has without the part (a price of 0, no tip
// opened, a log line where the game reports something). A part is built by writing its real class and
// handing that to the record in the scene builder instead of its null class here.
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "ports/AdvertPort.h"
#include "ports/OptionPort.h"
#include "ports/SharePort.h"
#include "ports/ShareTextPort.h"
#include "ports/TutorialPort.h"

namespace corvane {

// The log line of a request that reaches a part not built yet: "not built yet: " and what was asked.
void LogNotBuilt(std::string_view request);

// What a record nobody wired reaches of the adverts (the scenes hand theirs the real AdvertManager): no
// advert is requested or shown, and no video is ever loaded.
class NullAdverts : public AdvertPort {
public:
    void SubscribeRewardVideo() override {}
    void RequestRewardVideo() override {}
    void ReleaseRewardVideo() override {}
    void ShowBanner() override {}
    void HideBanner() override {}
    void LeaveRun() override {}
    bool IsRewardVideoLoaded() const override { return false; }
    void ShowVideoAds(int) override {}
    void ShowRetryInterstitialAd() override {}
};

// What a record nobody wired reaches of sharing (the run scene hands its own the real ShareManager): no
// picture is taken.
class NullShare : public SharePort {
public:
    void TakeSnapshot() override {}
    bool HasSnapshot() const override { return false; }
    void ReleaseSnapshot() override {}
    void ShareSnapshot() override {}
};

// Replaced by the share sheet. Until then sharing is a log line with the title.
class NullShareText : public ShareTextPort {
public:
    void ShareText(const std::string& title, const std::string&, const std::string&) override {
        LogNotBuilt("share \"" + title + "\"");
    }
};

} // namespace corvane
