#pragma once
// The desktop's stand-in adverts, drawn over whichever scene is up: the banner as a 320 x 50 strip at the
// bottom centre of the canvas while the banner stand-in has it shown, and one screen at a time for a
// covering advert: an interstitial with its close button, a rewarded video with a countdown, "Finish" (once
// the countdown is over) and "Skip", and the exit advert with "Exit" and "Cancel". The person's choice is
// the stand-in's answer; the stand-in itself sends the game to the background and back around the screen.
// It lives on a persistent object, so that an advert shown as a scene closes (the title interstitial on the
// way to the menu) is still answered in the next.
#include <string>

#include "platform/core/Component.h"
#include "platform/services/AdvertPresenter.h"

namespace cv {
class Object;
class UILabel;
} // namespace cv

namespace corvane {

class AdvertOverlay : public cv::Component {
    CV_TYPE(AdvertOverlay)
public:
    struct Refs {
        cv::Object* banner = nullptr;
        cv::Object* screen = nullptr;
        cv::UILabel* title = nullptr;
        cv::UILabel* unit = nullptr;
        cv::UILabel* countdown = nullptr;
        cv::Object* close = nullptr;
        cv::Object* finish = nullptr;
        cv::Object* skip = nullptr;
        cv::Object* exit = nullptr;
        cv::Object* cancel = nullptr;
    };

    // Builds the overlay once, on a persistent object, and makes it the stand-ins' presenter.
    static AdvertOverlay* Install();

    void SetRefs(const Refs& refs) { refs_ = refs; }
    void Present(const cv::AdvertScreen& screen, cv::AdvertPresenter::Answer answer);

    // The screen's buttons.
    void Close() { Answer(cv::AdvertChoice::DONE); }
    void Finish();
    void Skip() { Answer(cv::AdvertChoice::SKIPPED); }
    void Exit() { Answer(cv::AdvertChoice::DONE); }
    void Cancel() { Answer(cv::AdvertChoice::SKIPPED); }

    bool IsScreenShown() const;
    bool IsBannerShown() const;
    int SecondsLeft() const;

    void Update() override;
    void OnDestroy() override;

private:
    void Answer(cv::AdvertChoice choice);

    Refs refs_;
    std::string bannerUnit_;
    cv::AdvertPresenter::Answer answer_;
    double finishAt_ = 0; // real time at which a video may be finished
    bool video_ = false;
};

} // namespace corvane
