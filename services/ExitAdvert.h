#pragma once
// The exit advert of the ad-supported edition, shown through the offerwall once the player has confirmed
// leaving: the intro video when the offerwall has one, then (or else) the prepared exit banner. The player
// leaves when they leave through the banner, when the advert fails, and when nothing has
// come up after kNoAnswerSeconds: having said yes to leaving, they are never kept in the game by an
// advert that does not come. Closing the banner without its exit choice stays in the game.
#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "ports/ExitAdvertPort.h"

namespace cv {
enum class OfferwallCloseType : int32_t;
}

namespace corvane {

class ExitAdvert : public cv::Component, public ExitAdvertPort {
    CV_TYPE(ExitAdvert)
public:
    static constexpr const char* kExitPlacement = "exit_full_banner";
    static constexpr const char* kVideoPlacement = "intro_video";
    static constexpr double kNoAnswerSeconds = 5.0;

    bool showInterstitial = true;

    void ShowExitAdvert() override;
    bool IsWaiting() const { return waiting_; }

    void OnDestroy() override;

private:
    void Listen();
    void Loaded(const std::string& placement);
    void Closed(const std::string& placement, cv::OfferwallCloseType how);
    void Leave(const char* why);
    cv::Routine GiveUpWithoutAnswer();

    int listener_ = 0;
    bool waiting_ = false; // asked, and no advert has come up yet
    bool shown_ = false;
};

} // namespace corvane
