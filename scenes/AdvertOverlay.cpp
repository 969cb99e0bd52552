#include "scenes/AdvertOverlay.h"

#include <cmath>

#include "frontend/AdUnits.h"
#include "platform/core/Object.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/services/Services.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UISprite.h"
#include "scenes/MainSceneWidgets.h"

namespace corvane {

using namespace mainscene;

// The buttons built in Install call these methods by name, so a name changed here must change
// there too.
CV_DESCRIBE(AdvertOverlay) {
    using A = AdvertOverlay;
    t.Method("Close", &A::Close);
    t.Method("Finish", &A::Finish);
    t.Method("Skip", &A::Skip);
    t.Method("Exit", &A::Exit);
    t.Method("Cancel", &A::Cancel);
    t.Field("screenShown", [](A& a) { return a.IsScreenShown(); });
    t.Field("bannerShown", [](A& a) { return a.IsBannerShown(); });
    t.Field("secondsLeft", [](A& a) { return a.SecondsLeft(); });
}

namespace {

// Over every panel of every scene, the error notices included.
constexpr int kOverlayDepth = 200;
constexpr cv::Vec2 kBannerSize = {320, 50};

} // namespace

AdvertOverlay* AdvertOverlay::Install() {
    cv::Object* root = Node("AdvertOverlay", nullptr);
    cv::Object::DontDestroyOnLoad(root);
    SetLayer(root, cv::RenderLayer::INTERFACE);
    root->AddComponent<cv::UIPanel>()->depth = kOverlayDepth;
    auto* overlay = root->AddComponent<AdvertOverlay>();
    overlay->bannerUnit_ = AdUnits::FromSettings().banner;

    Refs r;
    // The strip's centre lies half its height above the canvas's bottom edge: -360 + 25 = -335.
    r.banner = Node("AdvertBanner", root, {0, -360 + kBannerSize.y / 2, 0});
    AddFrame(r.banner, "panel_light", kBannerSize, DEPTH_PLATE);
    FitInBox(AddLabel(Node("Label", r.banner, {0, 0, -1}), "AdvertBanner", 22), {296, 40},
             cv::TextFit::SHRINK)
        ->color = {0.2f, 0.15f, 0.1f, 1};
    r.banner->SetActive(false);

    r.screen = MakePanel("AdvertScreen", root, kOverlayDepth, true);
    AddFrame(Node("Background", r.screen), "dialog", {720, 440}, DEPTH_PLATE);
    r.title = FitInBox(AddLabel(Node("Title", r.screen, {0, 150, -1}), "AdvertTitle", 40), {640, 60},
                       cv::TextFit::SHRINK);
    r.unit = FitInBox(AddLabel(Node("Unit", r.screen, {0, 96, -1}), "", 20), {640, 30}, cv::TextFit::SHRINK);
    r.unit->color = {0.75f, 0.75f, 0.75f, 1};
    r.countdown = AddLabel(Node("Countdown", r.screen, {0, 10, -1}), "", 72);
    r.close =
        MakeTextButton("Close", r.screen, {0, -140}, "button", {240, 64}, root, "Close", "Close")->gameObject;
    // Finish and Exit share the left place, Skip and Cancel the right one. Present shows one pair
    // for a video and the other for an exit advert, so they do not overlap.
    r.finish = MakeTextButton("Finish", r.screen, {-140, -140}, "button_green", {240, 64}, root, "Finish",
                              "AdvertFinish")
                   ->gameObject;
    r.skip = MakeTextButton("Skip", r.screen, {140, -140}, "button", {240, 64}, root, "Skip", "AdvertSkip")
                 ->gameObject;
    r.exit = MakeTextButton("Exit", r.screen, {-140, -140}, "button_red", {240, 64}, root, "Exit", "Exit")
                 ->gameObject;
    r.cancel = MakeTextButton("Cancel", r.screen, {140, -140}, "button", {240, 64}, root, "Cancel", "Cancel")
                   ->gameObject;
    overlay->SetRefs(r);

    cv::AdvertPresenter::Set([overlay](const cv::AdvertScreen& screen, cv::AdvertPresenter::Answer answer) {
        overlay->Present(screen, std::move(answer));
    });
    return overlay;
}

void AdvertOverlay::Present(const cv::AdvertScreen& screen, cv::AdvertPresenter::Answer answer) {
    // One screen at a time: a second advert over the first closes the first as skipped.
    if (answer_)
        Answer(cv::AdvertChoice::SKIPPED);
    answer_ = std::move(answer);
    video_ = screen.kind == cv::AdvertScreen::VIDEO;
    finishAt_ = cv::Time::RealTime() + screen.seconds;
    const bool exit = screen.kind == cv::AdvertScreen::EXIT;
    // A rewarded advert takes the video title whatever its kind; the exit title comes second.
    refs_.title->SetLocalizationKey(screen.rewarded ? "AdvertVideo" : exit ? "AdvertExit" : "AdvertTitle");
    refs_.unit->text = screen.unit;
    refs_.close->SetActive(screen.kind == cv::AdvertScreen::INTERSTITIAL);
    refs_.skip->SetActive(video_);
    refs_.finish->SetActive(false);
    refs_.exit->SetActive(exit);
    refs_.cancel->SetActive(exit);
    refs_.countdown->gameObject->SetActive(video_);
    refs_.screen->SetActive(true);
    // Run at once so that the countdown and the covered banner are right from the start. The
    // screen must be active by now, because Update hides the banner by IsScreenShown.
    Update();
}

void AdvertOverlay::Finish() {
    // The count is checked here as well, since the method can be called by name while its button
    // is hidden.
    if (video_ && SecondsLeft() == 0)
        Answer(cv::AdvertChoice::DONE);
}

void AdvertOverlay::Answer(cv::AdvertChoice choice) {
    // Hidden before the callback runs: a callback that presents the next advert would otherwise
    // have its new screen switched off.
    refs_.screen->SetActive(false);
    video_ = false;
    if (auto answer = std::move(answer_)) {
        // Emptied before the call, so a second press finds nothing to answer, and an answer stored
        // by the callback through Present is kept.
        answer_ = {};
        answer(choice);
    }
}

bool AdvertOverlay::IsScreenShown() const { return refs_.screen && refs_.screen->activeSelf(); }
bool AdvertOverlay::IsBannerShown() const { return refs_.banner && refs_.banner->activeSelf(); }

int AdvertOverlay::SecondsLeft() const {
    if (!video_)
        return 0;
    // Rounded up, so 4.2 s left reads 5 and 0 appears only once the time is really over.
    return static_cast<int>(std::ceil(std::max(0.0, finishAt_ - cv::Time::RealTime())));
}

// Real time: the game is in the background (and paused) while the screen is up.
void AdvertOverlay::Update() {
    // With any other ad service the cast gives null and the banner stays hidden.
    const auto* ads = dynamic_cast<const cv::LocalAds*>(&cv::Services::GetAds());
    const cv::LocalAds::Banner* banner = ads ? ads->FindBanner(bannerUnit_) : nullptr;
    // A full-screen advert covers the banner, as on a phone.
    refs_.banner->SetActive(banner && banner->visible && banner->loaded && !IsScreenShown());
    if (!video_)
        return;
    const int left = SecondsLeft();
    refs_.countdown->text = std::to_string(left);
    refs_.finish->SetActive(left == 0);
}

void AdvertOverlay::OnDestroy() {
    // The presenter holds a bare pointer to this overlay, so it is cleared before the object goes.
    // A pending answer is dropped without being called.
    cv::AdvertPresenter::Set({});
    answer_ = {};
}

} // namespace corvane
